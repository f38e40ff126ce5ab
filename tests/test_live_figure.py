"""The live figure: the module's load and globals, and LiveviewObj."""
import os

import plotly.basedatatypes
import plotly.graph_objects as go
import pytest
from IPython.display import display

import live_models as M
from conftest import LIVE_GLOBALS as KEPT
from conftest import run_python
from quorvane import Liveview as L
from quorvane import _Badgefile, _Glyphcore

READ_FAILED = "Err: Error in reading data from OpenSees or TCL data file\n"
PRODUCT_ANCHOR = '<a href="https://quorvane.invalid/"> {}</a>'


class Outputs:
    """Stands in for the display function and the offline output calls."""

    def __init__(self, monkeypatch):
        self.calls = []
        for name in ("_disp", "_iplot", "_plot"):
            monkeypatch.setattr(L, name, self.make(name))
        monkeypatch.setattr(plotly.basedatatypes.BaseFigure, "show", self.make("show"))

    def make(self, name):
        def record(*args, **kwargs):
            self.calls.append((name, args, kwargs))
        return record

    def names(self):
        return [c[0] for c in self.calls]


@pytest.fixture
def frame(live_globals, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    return M.frame_with_link()


def kept():
    return {name: getattr(L, name, None) for name in KEPT}


def test_fresh_import_binds_the_globals_in_order():
    proc = run_python(
        """
        from quorvane import Liveview as L
        names = [n for n in vars(L) if not n.startswith("__")]
        print(names)
        print(L._figReal == [] and L._allData == [] and L._figReal is not L._allData, L.GVerticalAxis)
        print(hasattr(L, "Gnot_show_retained_list"))
        from IPython.display import display
        print(L._disp is display)
        L.LiveviewUpdate()
        print(L._figReal == [] and L._allData == [])
        """
    )
    lines = proc.stdout.splitlines()
    assert eval(lines[0]) == [
        "_go", "_ops", "_ospath", "_base64", "_iplot", "_plot", "_disp", "_kl", "_Logpath", "_SetBoudaries",
        "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements", "_PlotVolumeElements",
        "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_SetKWarg", "_PlotLegend", "_PlotRigids",
        "_UpdateZeroLengthElement", "_UpdateTwoHeadElements", "_UpdateShellElements", "_UpdateVolumeElements",
        "_GetOpsDisp", "_UpdatePlotRigids", "_figReal", "_allData", "GVerticalAxis", "LiveviewObj",
        "LiveviewUpdate"]
    # An update before any live figure fails its read, says so and changes nothing.
    assert lines[1:] == ["True 3", "False", "True", READ_FAILED.strip(), "True"]


def test_aliases_and_logo_path():
    import plotly.offline

    assert L._go is go and L._iplot is plotly.offline.iplot and L._plot is plotly.offline.plot
    assert L._disp is display and L._kl is _Badgefile._KillData and L._ospath is os.path
    assert L._UpdatePlotRigids is _Glyphcore._UpdatePlotRigids and L._GetOpsDisp is _Glyphcore._GetOpsDisp
    assert L._Logpath == os.path.join(os.path.dirname(_Badgefile.__file__), "QuorvaneLogo.png")


def test_defaults_keep_the_figure_the_model_and_the_options(frame, monkeypatch, capsys):
    out = Outputs(monkeypatch)
    retained = []
    assert L.LiveviewObj(not_show_retained_list=retained) is None
    assert out.names() == ["_disp"]
    (fig,), kwargs = out.calls[0][1:]
    assert kwargs == {} and fig is L._figReal and type(fig) is go.FigureWidget
    assert list(L._allData) == ["NodesTags", "NodeCoordDict", "EleTagNodes", "EleTags", "EleSectionLocations",
                                "EleFiberData", "EleAxis", "AllEleNodes", "ZeroElements", "TwoHeadElements",
                                "ShellElements", "VolumeElements", "DimNumb", "EleSectionTag", "EleIPWeights",
                                "RetainedNodes", "ConstrainedNodes"]
    assert L.GVerticalAxis == 3 and L.Gnot_show_retained_list is retained
    names = [t.name for t in fig.data]
    # The grey shadow first, then the families; no legend entries or links by default.
    assert names[:5] == ["ShadowNodes", "ShadowZero", "ShadowTwoHead", "TwoHeadElementsMiddleNodeTrace",
                         "ShadowShell"]
    assert names[5:] == ["ZeroElements", "TwoHeadElements", "TwoHeadElementsMiddleNodeTrace", "ShellElements",
                         "ShellElementsLinePoints"]
    layout = fig.layout
    assert layout.title.text == PRODUCT_ANCHOR.format("Quorvane Liveview")
    assert (layout.title.y, layout.title.font.size, layout.width, layout.height) == (0.99, 25, 1000, 800)
    assert layout.plot_bgcolor == "white" and len(layout.images) == 1 and len(layout.annotations) == 1
    assert layout.scene.xaxis.range is not None and layout.scene.camera.eye.z is not None
    assert capsys.readouterr().out == ""


def test_a_new_default_list_is_kept_on_every_call(frame, monkeypatch):
    Outputs(monkeypatch)
    L.LiveviewObj()
    first = L.Gnot_show_retained_list
    L.LiveviewObj()
    assert first == [] and L.Gnot_show_retained_list == [] and L.Gnot_show_retained_list is not first


@pytest.mark.parametrize(
    "plotmode, channel, widget",
    [(7, "_disp", True), (8, "_disp", False), (7.0, "_disp", True), (1, "show", True), (4, "show", False),
     (2, "_iplot", True), (5, "_iplot", False), (3, "_plot", True), (6.0, "_plot", False)],
)
def test_output_channel_by_plotmode(frame, monkeypatch, plotmode, channel, widget):
    out = Outputs(monkeypatch)
    L.LiveviewObj(plotmode, image_filename="live.final.png", image_type="svg", vertical_axis=2)
    assert out.names() == [channel]
    args, kwargs = out.calls[0][1:]
    fig = args[0]
    assert fig is L._figReal and (type(fig) is go.FigureWidget) == widget
    config = {"toImageButtonOptions": {"format": "svg", "filename": "live.final.png"}, "displaylogo": False}
    expected = {
        "_disp": {},
        "show": {"config": config},
        "_iplot": {"image": "svg", "filename": "live.final.png", "config": config},
        "_plot": {"image": "svg", "filename": "live.html", "config": config},
    }[channel]
    assert kwargs == expected and len(args) == 1
    assert L.GVerticalAxis == 2


def test_plotmode_3_writes_the_html_file_through_plotly(frame, monkeypatch, tmp_path):
    L.LiveviewObj(3, image_filename="frame")
    page = (tmp_path / "frame.html").read_text()
    assert "TwoHeadElements" in page and "Quorvane Liveview" in page


@pytest.mark.parametrize("plotmode", [0, 9, "7", None, 2.5, [7]])
def test_a_plotmode_outside_1_to_8_changes_nothing(frame, monkeypatch, plotmode):
    out = Outputs(monkeypatch)
    L.LiveviewObj(show_constrained=True)
    before, traces = kept(), len(L._figReal.data)
    logo = []
    monkeypatch.setattr(L, "_kl", lambda: logo.append(1))
    with pytest.raises(ValueError, match="1, 2, 3, 4, 5, 6, 7 or 8"):
        L.LiveviewObj(plotmode, vertical_axis=2, not_show_retained_list=[3])
    assert logo == [] and all(kept()[k] is before[k] for k in KEPT)
    assert len(L._figReal.data) == traces and len(L._figReal.layout.images) == 1 and out.names() == ["_disp"]


@pytest.mark.parametrize("args, kwargs, message", [
    ((7, 8), {}, "LiveviewObj() takes from 0 to 1 positional arguments but 2 were given"),
    ((7, 8, 1), {"title": "x"}, "LiveviewObj() takes from 0 to 1 positional arguments but 3 were given"),
    ((7,), {"plotmode": 8}, "LiveviewObj() got multiple values for argument 'plotmode'"),
])
def test_too_many_positions_are_refused_before_the_logo_is_written(frame, monkeypatch, args, kwargs, message):
    logo = []
    monkeypatch.setattr(L, "_kl", lambda: logo.append(1))
    with pytest.raises(TypeError) as caught:
        L.LiveviewObj(*args, **kwargs)
    assert str(caught.value) == message and logo == []


@pytest.mark.parametrize("args, kwargs, widget", [((), {}, True), ((), {"plotmode": 8}, False), ((8,), {}, False)])
def test_plotmode_by_position_or_keyword_is_no_option(frame, monkeypatch, args, kwargs, widget):
    out = Outputs(monkeypatch)
    seen = []
    monkeypatch.setattr(L, "_SetKWarg", lambda name, kw, defaults: seen.append(dict(kw)) or defaults[name])
    L.LiveviewObj(*args, title="T", **kwargs)
    assert out.names() == ["_disp"] and (type(L._figReal) is go.FigureWidget) == widget
    assert len(seen) == 22 and all(kw == {"title": "T"} for kw in seen)


def test_a_failed_read_prints_returns_and_changes_nothing(frame, monkeypatch, capsys):
    out = Outputs(monkeypatch)
    L.LiveviewObj(not_show_retained_list=[3])
    before = kept()

    def no_model(*args, **kwargs):
        raise RuntimeError("the interpreter has no model")

    monkeypatch.setattr(L, "_GetOpsData", no_model)
    assert L.LiveviewObj(8, vertical_axis=2, not_show_retained_list=[]) is None
    assert capsys.readouterr().out == READ_FAILED
    assert all(kept()[k] is before[k] for k in KEPT) and out.names() == ["_disp"]
    # The kept figure still follows the analysis with its own axis.
    monkeypatch.setattr(L, "_GetOpsData", _Glyphcore._GetOpsData)
    ops = M.frame_with_link()
    ops.setNodeDisp(3, 3, 0.25, "-commit")
    L.LiveviewUpdate()
    line = M.trace(L._figReal, "TwoHeadElements")
    assert M.nan_as_none(line.z)[3:6] == [3.0, 3.25, None]


def test_a_failed_read_before_any_figure_keeps_the_import_state(live_globals, monkeypatch, capsys):
    monkeypatch.setattr(L, "_figReal", [])
    monkeypatch.setattr(L, "_allData", [])
    monkeypatch.delattr(L, "Gnot_show_retained_list", raising=False)
    monkeypatch.setattr(L, "_GetOpsData", lambda *a, **k: {}["no model"])
    Outputs(monkeypatch)
    L.LiveviewObj(vertical_axis=1)
    assert capsys.readouterr().out == READ_FAILED
    assert L._figReal == [] and L._allData == [] and L.GVerticalAxis == 3
    assert not hasattr(L, "Gnot_show_retained_list")


class DrawingCalls:
    NAMES = ("_PlotWireShadow", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
             "_PlotVolumeElements", "_PlotLegend", "_PlotRigids")

    def __init__(self, monkeypatch, fail=()):
        self.calls = []
        for name in self.NAMES:
            monkeypatch.setattr(L, name, self.make(name, name in fail))

    def make(self, name, fail):
        def record(*args, **kwargs):
            self.calls.append((name, args, kwargs))
            if fail:
                raise RuntimeError(name)
        return record

    def names(self):
        return [c[0] for c in self.calls]


def test_drawing_calls_take_their_data_lists_by_keyword(frame, monkeypatch):
    Outputs(monkeypatch)
    rec = DrawingCalls(monkeypatch)
    retained = [3]
    L.LiveviewObj(plot_legends=True, show_constrained=True, not_show_retained_list=retained, Nodes_color="red",
                  Elements_width=5, draw_nodes=False, constrained_size=4)
    assert rec.names() == list(DrawingCalls.NAMES)
    fig, model = L._figReal, L._allData
    assert rec.calls[0][1] == (fig, model) and rec.calls[0][2] == {}
    data_lists = []
    for name, args, kwargs in rec.calls[1:5]:
        assert args == (fig, model, False, False, False)
        assert list(kwargs) == ["nodes_data_tag", "nodes_data", "elements_data_tag", "elements_data",
                                "onhover_message", "nodes_tag_color_dict", "ele_tag_color_dict",
                                "nodes_tag_size_dict"] + (["elements_width"] if name in (
                                    "_PlotZeroLengthElements", "_PlotTwoHeadElements") else []) + ["plotgray"]
        assert kwargs["plotgray"] is False and kwargs["nodes_tag_color_dict"] == {"default": "red"}
        assert kwargs.get("elements_width", 5) == 5
        data_lists += [kwargs[k] for k in ("nodes_data_tag", "nodes_data", "elements_data_tag", "elements_data")]
    assert all(d == [] for d in data_lists) and len({id(d) for d in data_lists}) == len(data_lists)
    assert rec.calls[5][1:] == ((fig, model), {"plot_integration_points": False, "plot_fibers": False})
    assert rec.calls[6][1:] == ((fig, model, 4, retained, False), {"plotgray": False})
    assert rec.calls[6][1][3] is retained


@pytest.mark.parametrize("value, drawn", [(True, True), (1, True), (1.0, True), ("yes", False), (0, False)])
def test_switches_compare_equal_to_true(frame, monkeypatch, value, drawn):
    Outputs(monkeypatch)
    rec = DrawingCalls(monkeypatch)
    L.LiveviewObj(draw_wire_shadow=value, plot_legends=value, show_constrained=value)
    for name in ("_PlotWireShadow", "_PlotLegend", "_PlotRigids"):
        assert (name in rec.names()) == drawn


def test_a_failing_drawing_step_prints_and_the_figure_is_still_output(frame, monkeypatch, capsys):
    out = Outputs(monkeypatch)
    rec = DrawingCalls(monkeypatch, fail=DrawingCalls.NAMES)
    L.LiveviewObj(plot_legends=True, show_constrained=True)
    assert rec.names() == list(DrawingCalls.NAMES) and out.names() == ["_disp"]
    assert capsys.readouterr().out.splitlines() == [
        "Error in Drawing Wire_Shadow model", "Error in Plotting ZeroLenght Elements",
        "Error in plotting Two Head Elements", "Error in plotting Shell elements",
        "Error in plotting Volume elements", "Error in plotting Legends",
        "Error in plotting constrained and retained nodes"]


def test_style_maps_print_their_length_messages(frame, monkeypatch, capsys):
    Outputs(monkeypatch)
    rec = DrawingCalls(monkeypatch)
    L.LiveviewObj(Nodes_color=["red"], Nodes_color_tag=[1, 2], Nodes_Size=4)
    assert capsys.readouterr().out == (
        "Length of Nodes_color_tag and Nodes_color are not equal, so defined colors are not considered\n")
    kwargs = rec.calls[1][2]
    assert (kwargs["nodes_tag_color_dict"], kwargs["nodes_tag_size_dict"]) == ({}, {"default": 4})


def test_a_second_call_replaces_the_figure(frame, monkeypatch):
    Outputs(monkeypatch)
    L.LiveviewObj()
    first = L._figReal
    before = [M.nan_as_none(t.x) if t.x is not None else None for t in first.data]
    L.LiveviewObj(8)
    assert type(L._figReal) is go.Figure and L._figReal is not first
    frame.setNodeDisp(3, 1, 1.0, "-commit")
    L.LiveviewUpdate()
    assert [M.nan_as_none(t.x) if t.x is not None else None for t in first.data] == before
    assert M.nan_as_none(M.trace(L._figReal, "TwoHeadElements").x)[3:5] == [0.0, 5.0]


@pytest.mark.parametrize("model, error", [
    ({"NodeCoordDict": {1: [0.0, 0.0]}}, IndexError),  # the ranges come before the model's dimension
    ({"NodeCoordDict": {1: [0.0, 0.0, 0.0]}}, KeyError),
])
def test_an_unguarded_step_after_the_read_reaches_the_caller(frame, monkeypatch, capsys, model, error):
    out = Outputs(monkeypatch)
    monkeypatch.setattr(L, "_GetOpsData", lambda *args, **kwargs: model)
    retained = []
    with pytest.raises(error):
        L.LiveviewObj(vertical_axis=2, not_show_retained_list=retained)
    # The read succeeded, so the kept state is this call's.
    assert L._allData is model and L.GVerticalAxis == 2 and L.Gnot_show_retained_list is retained
    assert L._figReal.data == () and out.names() == [] and capsys.readouterr().out == ""
