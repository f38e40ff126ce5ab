"""The model figure: options, style maps, drawing road, dressing and output."""
import base64
import html
import os

import pytest

from conftest import REPO, run_python

S = pytest.importorskip("quorvane.Scaffview")
from quorvane import _Badgefile, _Glyphcore  # noqa: E402

PRODUCT_ANCHOR = '<a href="https://quorvane.invalid/"> {}</a>'
MSG_NODE_COLOUR = "Length of Nodes_color_tag and Nodes_color are not equal, so defined colors are not considered"
MSG_ELE_COLOUR = "Length of Element_color_tag and Elements_color are not equal, so defined colors are not considered"
MSG_SIZE = "Length of Nodes_Size_tag and Nodes_Size are not equal, so defined sized are not considered"
DRAWING = ["_PlotQuivers", "_PlotFiberSection", "_PlotNodes", "_PlotZeroLengthElements", "_PlotTwoHeadElements",
           "_PlotShellElements", "_PlotVolumeElements", "_PlotIPoints", "_PlotLegend", "_PlotRigids"]

SMALL_MODEL = {1: [0.0, 0.0, 0.0], 2: [4.0, 0.0, 0.0], 3: [4.0, 0.0, 3.0], 4: [9.0, 9.0, 9.0]}


class Recorder:
    """Stands in for the module's drawing functions and output calls."""

    def __init__(self, monkeypatch, fail=()):
        self.calls = []
        for name in DRAWING:
            monkeypatch.setattr(S, name, self.make(name, name in fail))
        for name in ("_iplot", "_plot"):
            monkeypatch.setattr(S, name, self.make(name, False))

    def make(self, name, fail):
        def record(*args, **kwargs):
            self.calls.append((name, args, kwargs))
            if fail:
                raise RuntimeError(name + " failed")
        return record

    def names(self):
        return [c[0] for c in self.calls]

    def call(self, name):
        return next(c for c in self.calls if c[0] == name)


@pytest.fixture
def user_model():
    from quorvane.Meshbook import BaseData

    BaseData({t: list(c) for t, c in SMALL_MODEL.items()}, {1: [1, 2], 2: [2, 3]})


def test_load_binds_the_globals_in_order():
    names = [n for n in vars(S) if not n.startswith("__")]
    assert names == ["url", "_go", "_ops", "_iplot", "_plot", "_ospath", "_base64", "_post", "_kl", "_Logpath",
                     "_EventLink", "_Event", "_PlotNodes", "_PlotFiberSection", "_PlotQuivers", "_SetBoudaries",
                     "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements", "_PlotVolumeElements",
                     "_Setzoom", "_GetOpsData", "_SetKWarg", "_PlotIPoints", "_PlotLegend", "_PlotRigids",
                     "Scaffview"]
    assert S.url.endswith(".invalid/announcement") and S._kl is _Badgefile._KillData
    assert S._PlotNodes is _Glyphcore._PlotNodes and S._SetKWarg is _Glyphcore._SetKWarg
    # The test harness refuses every connection: the fallback texts.
    assert S._Event == "OpenSees Symposa" and S._EventLink == "https://quorvane.invalid/events/"


def test_logo_path_is_the_file_the_logo_writer_writes():
    assert S._Logpath == os.path.join(os.path.dirname(_Badgefile.__file__), "QuorvaneLogo.png")
    _Badgefile._KillData()
    with open(S._Logpath, "rb") as f:
        assert f.read()[:8] == b"\x89PNG\r\n\x1a\n"


def test_defaults_reach_the_drawing_steps(monkeypatch, user_model, in_tmp, capsys):
    rec = Recorder(monkeypatch)
    assert S.Scaffview() is None
    assert rec.names() == ["_PlotNodes", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
                           "_PlotVolumeElements", "_plot"]
    _, args, kwargs = rec.call("_PlotTwoHeadElements")
    assert kwargs == {"plotgray": False}
    (fig, model, show_ele, draw_nodes, show_nodes, nd_tag, nd, ed_tag, ed, hover, ncol, ecol, nsize, width) = args
    assert (show_ele, draw_nodes, show_nodes, hover, width) == (False, True, False, False, 3)
    assert (nd_tag, nd, ed_tag, ed, ncol, ecol, nsize) == ([], [], [], [], {}, {}, {})
    assert sorted(model["NodeCoordDict"]) == [1, 2, 3, 4]
    assert len(rec.call("_PlotShellElements")[1]) == 13
    fig = rec.call("_plot")[1][0]
    assert type(fig).__name__ == "FigureWidget"
    assert rec.call("_plot")[2] == {"image": None, "filename": "Quorvane.html",
                                    "config": {"toImageButtonOptions": {"format": None, "filename": "Quorvane"},
                                               "displaylogo": False}}
    assert fig.layout.title.text == PRODUCT_ANCHOR.format("Quorvane")
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize(
    "options, expected, printed",
    [
        ({}, ({}, {}, {}), []),
        ({"Nodes_color": "red", "Elements_color": "blue"}, ({"default": "red"}, {"default": "blue"}, {}), []),
        ({"Nodes_color": ["red", "blue"], "Nodes_color_tag": [1, 2]}, ({1: "red", 2: "blue"}, {}, {}), []),
        ({"Nodes_color": ["red"], "Nodes_color_tag": [1, 2]}, ({}, {}, {}), [MSG_NODE_COLOUR]),
        ({"Nodes_color": "red", "Nodes_color_tag": [1, 2]}, ({"default": "red"}, {}, {}), [MSG_NODE_COLOUR]),
        ({"Nodes_color": "red", "Nodes_color_tag": [1, 2, 3]}, ({"default": "red"}, {}, {}), [MSG_NODE_COLOUR]),
        ({"Nodes_color": "red", "Nodes_color_tag": [3]}, ({3: "red"}, {}, {}), []),
        ({"Nodes_color": ["red", "blue"]}, ({}, {}, {}), []),
        ({"Nodes_color": ["red", "blue"], "Nodes_color_tag": [4, 4]}, ({4: "blue"}, {}, {}), []),
        ({"Nodes_Size": 5}, ({}, {}, {"default": 5}), []),
        ({"Nodes_Size": 5.0}, ({}, {}, {}), []),
        ({"Nodes_Size": True}, ({}, {}, {}), []),
        ({"Nodes_Size": 5, "Nodes_Size_tag": [1, 2]}, ({}, {}, {"default": 5}), [MSG_SIZE]),
        ({"Nodes_Size": 5, "Nodes_Size_tag": [2]}, ({}, {}, {2: 5}), []),
        ({"Nodes_color": ["r"], "Nodes_color_tag": [1, 2], "Elements_color": ["b"], "Element_color_tag": [],
          "Nodes_Size": [1, 2], "Nodes_Size_tag": [1]}, ({}, {}, {}), [MSG_NODE_COLOUR, MSG_SIZE]),
        ({"Nodes_color": ["r"], "Nodes_color_tag": [1, 2], "Elements_color": ["b"], "Element_color_tag": [1, 2],
          "Nodes_Size": [1, 2], "Nodes_Size_tag": [1]}, ({}, {}, {}), [MSG_NODE_COLOUR, MSG_ELE_COLOUR, MSG_SIZE]),
    ],
)
def test_style_maps(monkeypatch, user_model, in_tmp, capsys, options, expected, printed):
    rec = Recorder(monkeypatch)
    S.Scaffview(6, **options)
    args = rec.call("_PlotTwoHeadElements")[1]
    assert (args[10], args[11], args[12]) == expected
    assert capsys.readouterr().out.splitlines() == printed


def test_a_tag_list_without_length_reaches_the_caller(monkeypatch, user_model, in_tmp):
    Recorder(monkeypatch)
    with pytest.raises(TypeError):
        S.Scaffview(6, Nodes_color_tag=None)


@pytest.mark.parametrize("title, text", [(None, "None"), (5, "5"), ("<b>Frame</b>", "<b>Frame</b>")])
def test_title_in_the_product_anchor(monkeypatch, user_model, in_tmp, title, text):
    rec = Recorder(monkeypatch)
    S.Scaffview(6, title=title)
    fig = rec.call("_plot")[1][0]
    assert fig.layout.title.text == PRODUCT_ANCHOR.format(text)


def test_hover_texts_are_filled_in_the_callers_lists(monkeypatch, user_model, in_tmp):
    rec = Recorder(monkeypatch)
    elements, nodes, longer, untouched = ["a"], [], ["x", "y", "z"], ["kept"]
    S.Scaffview(6, elements_data_tag=[1, 2, 3], elements_data=elements, nodes_data_tag=[1, 2], nodes_data=nodes)
    assert elements == ["a", "", ""] and nodes == ["", ""]
    args = rec.call("_PlotTwoHeadElements")[1]
    assert args[8] is elements and args[6] is nodes
    S.Scaffview(6, elements_data_tag=[1], elements_data=longer, nodes_data=untouched)
    assert longer == ["x", "y", "z"] and untouched == ["kept"]
    args = rec.calls[-2][1]
    assert args[8] is longer and args[6] == [] and args[6] is not untouched


@pytest.mark.parametrize(
    "name, written",
    [("model", "model.html"), ("model.png", "model.html"), ("results.final.data", "results.html"),
     ("./model", os.path.join(".", "model.html")), ("run.d/model", os.path.join("run.d", "model.html")),
     ("./out/model", os.path.join("./out", "model.html"))],
)
def test_html_file_names(monkeypatch, user_model, in_tmp, name, written):
    rec = Recorder(monkeypatch)
    S.Scaffview(3, image_filename=name, image_type="svg")
    _, args, kwargs = rec.call("_plot")
    assert kwargs["filename"] == written
    assert kwargs["config"]["toImageButtonOptions"] == {"format": "svg", "filename": name}


def test_a_filename_that_is_not_text_fails_for_html(monkeypatch, user_model, in_tmp):
    Recorder(monkeypatch)
    with pytest.raises(TypeError):
        S.Scaffview(6, image_filename=7)


@pytest.mark.parametrize(
    "plotmode, channel, widget",
    [(1, "show", True), (4, "show", False), (2, "_iplot", True), (5.0, "_iplot", False), (True, "show", True),
     (3, "_plot", True), (6, "_plot", False)],
)
def test_output_channel_by_plotmode(monkeypatch, user_model, in_tmp, plotmode, channel, widget):
    rec = Recorder(monkeypatch)
    shown = []
    import plotly.basedatatypes
    monkeypatch.setattr(plotly.basedatatypes.BaseFigure, "show", lambda self, *a, **k: shown.append((self, k)))
    S.Scaffview(plotmode, image_filename="plan.final.png")
    outputs = [c for c in rec.calls if c[0] in ("_iplot", "_plot")]
    if channel == "show":
        assert outputs == [] and len(shown) == 1
        fig, kwargs = shown[0]
        assert set(kwargs) == {"config"}
    else:
        assert len(outputs) == 1 and shown == []
        fig, kwargs = outputs[0][1][0], outputs[0][2]
        expected = "plan.final.png" if channel == "_iplot" else "plan.html"
        assert kwargs["filename"] == expected and kwargs["image"] is None
    assert (type(fig).__name__ == "FigureWidget") == widget


@pytest.mark.parametrize("plotmode", [0, 7, "1", None, 2.5])
def test_a_plotmode_outside_the_list_is_refused_before_any_work(monkeypatch, plotmode):
    read = []
    monkeypatch.setattr(S, "_kl", lambda: read.append("logo"))
    monkeypatch.setattr(S, "_SetKWarg", lambda *a: read.append("option"))
    with pytest.raises(ValueError, match="1, 2, 3, 4, 5 or 6"):
        S.Scaffview(plotmode)
    assert read == []


def test_plotmode_by_keyword_and_too_many_positions(monkeypatch, user_model, in_tmp):
    rec = Recorder(monkeypatch)
    S.Scaffview(plotmode=5, title="t")
    assert rec.names()[-1] == "_iplot"
    with pytest.raises(TypeError):
        S.Scaffview(3, 4)


def test_the_widget_library_missing_falls_back_to_a_figure(monkeypatch, user_model, in_tmp):
    import types

    import plotly.graph_objects as go

    def no_widgets():
        raise ImportError("Please install ipywidgets>=7.0.0 to use the FigureWidget class")

    rec = Recorder(monkeypatch)
    monkeypatch.setattr(S, "_go", types.SimpleNamespace(Figure=go.Figure, FigureWidget=no_widgets, layout=go.layout))
    S.Scaffview(3)
    assert type(rec.call("_plot")[1][0]) is go.Figure


def test_a_failing_step_prints_its_message_and_later_steps_run(monkeypatch, user_model, in_tmp, capsys):
    rec = Recorder(monkeypatch, fail=("_PlotTwoHeadElements", "_PlotNodes", "_PlotLegend"))
    S.Scaffview(6, plot_legends=True, show_constrained=1, plot_fibers=True, plot_integration_points=True,
                quivers_size=0)
    assert rec.names() == DRAWING + ["_plot"]
    assert capsys.readouterr().out.splitlines() == [
        "Error in plotting Nodes", "Error in plotting Two Head Elements", "Error in plotting Legends"]


@pytest.mark.parametrize(
    "options, drawn",
    [({"quivers_size": True}, False), ({"quivers_size": "5"}, False), ({"quivers_size": 0}, True),
     ({"quivers_size": 1.5}, True)],
)
def test_quivers_need_a_plain_number(monkeypatch, user_model, in_tmp, options, drawn):
    rec = Recorder(monkeypatch)
    S.Scaffview(6, **options)
    assert ("_PlotQuivers" in rec.names()) == drawn


@pytest.mark.parametrize("value, drawn", [(True, True), (1, True), ("yes", False), (False, False)])
def test_switches_compare_equal_to_true(monkeypatch, user_model, in_tmp, value, drawn):
    rec = Recorder(monkeypatch)
    S.Scaffview(6, plot_fibers=value, show_constrained=value)
    assert ("_PlotFiberSection" in rec.names()) == drawn and ("_PlotRigids" in rec.names()) == drawn


def test_the_solid_step_error_reaches_the_caller(monkeypatch, user_model, in_tmp):
    rec = Recorder(monkeypatch, fail=("_PlotVolumeElements",))
    with pytest.raises(RuntimeError, match="_PlotVolumeElements failed"):
        S.Scaffview(6, plot_legends=True)
    assert "_PlotLegend" not in rec.names() and "_plot" not in rec.names()


def test_a_model_read_failure_prints_and_returns(monkeypatch, in_tmp, capsys):
    rec = Recorder(monkeypatch)
    assert S.Scaffview(6, TCL_datafile="no-such-file.txt") is None
    assert capsys.readouterr().out == "Err: Error in reading data from OpenSees or TCL data file\n"
    assert rec.calls == []


def test_a_file_descriptor_as_model_file_name_leaves_the_callers_file_open(monkeypatch, in_tmp, capsys):
    rec = Recorder(monkeypatch)
    model = in_tmp / "model.txt"
    model.write_text("%NodeCoord% 1: 0.0 0.0 0.0\n")
    with open(model, "rb") as f:
        assert S.Scaffview(6, TCL_datafile=f.fileno()) is None
        assert f.read() == model.read_bytes()
    assert capsys.readouterr().out == "Err: Error in reading data from OpenSees or TCL data file\n"
    assert rec.calls == []


def test_dressing_and_event_annotation(monkeypatch, user_model, in_tmp):
    rec = Recorder(monkeypatch)
    monkeypatch.setattr(S, "_Event", "<b>Big</b> & 'bold'")
    monkeypatch.setattr(S, "_EventLink", "https://x.invalid/?a=1&b='2'")
    S.Scaffview(6, fig_width=640, fig_height=480)
    fig = rec.call("_plot")[1][0]
    layout = fig.layout
    assert (layout.width, layout.height, layout.plot_bgcolor) == (640, 480, "white")
    assert (layout.title.x, layout.title.y, layout.title.font.size) == (0.0, 0.99, 25)
    assert layout.showlegend is True and (layout.legend.x, layout.legend.y) == (0.8, 0.95)
    assert (layout.margin.r, layout.margin.t, layout.margin.l, layout.margin.b) == (0, 0, 0, 0)
    assert layout.scene.xaxis.title.text == "X" and layout.scene.zaxis.showticklabels is False
    (image,) = layout.images
    with open(S._Logpath, "rb") as f:
        assert image.source == "data:image/png;base64," + base64.b64encode(f.read()).decode()
    assert (image.x, image.y, image.sizex, image.sizey) == (0.01, 0.91, 0.08, 0.08)
    link, event = layout.annotations
    assert link.text == "<a href='https://quorvane.invalid/' style='opacity:0'>lllllllll</a>"
    assert event.text == ("<a href='" + html.escape("https://x.invalid/?a=1&b='2'") +
                          "' style='opacity:1'>Current Event: " + html.escape("<b>Big</b> & 'bold'") + "</a>")
    assert "<b>" not in event.text and (event.x, event.y, event.font.size) == (0.0, 0.0, 10)


def test_an_empty_model_draws_an_empty_scene(monkeypatch, in_tmp):
    monkeypatch.setattr(S, "_GetOpsData", lambda *a, **k: {"NodeCoordDict": {}, "DimNumb": 3})
    rec = Recorder(monkeypatch)
    S.Scaffview(6)
    fig = rec.call("_plot")[1][0]
    assert len(fig.layout.scene.xaxis.range) == 2 and fig.layout.scene.camera.eye.x > 0
