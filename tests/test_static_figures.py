"""The deformed-shape figure Warpview and the mode-shape figure Tremorview:
module loads, options, reads, drawing road, dressing and output, with the
model readers, the drawing functions and the output calls replaced by
recorders."""
import base64
import math
import os

import pytest

W = pytest.importorskip("quorvane.Warpview")
T = pytest.importorskip("quorvane.Tremorview")
from quorvane import _Badgefile, _Glyphcore  # noqa: E402

PRODUCT_ANCHOR = '<a href="https://quorvane.invalid/"> {}</a>'
MSG_NODE_COLOUR = "Length of Nodes_color_tag and Nodes_color are not equal, so defined colors are not considered"
MSG_ELE_COLOUR = "Length of Element_color_tag and Elements_color are not equal, so defined colors are not considered"
MSG_SIZE = "Length of Nodes_Size_tag and Nodes_Size are not equal, so defined sized are not considered"
READ_FAILED = "Err: Error in reading data from OpenSees or TCL data file"
FAMILIES = ["_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements", "_PlotVolumeElements"]
DRAWING = ["_PlotWireShadow"] + FAMILIES + ["_PlotLegend", "_PlotRigids"]
FAMILY_MESSAGES = {"_PlotZeroLengthElements": "Error in Plotting ZeroLenght Elements",
                   "_PlotTwoHeadElements": "Error in plotting Two Head Elements",
                   "_PlotShellElements": "Error in plotting Shell elements",
                   "_PlotVolumeElements": "Error in plotting Volume elements"}

# The model the recorders read: coordinates that span 0..4 by 0..0 by 0..3,
# displaced (and mode-shape) coordinates that reach x = 14.
MODEL = {"NodesTags": [1, 2, 3], "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [4.0, 0.0, 0.0], 3: [4.0, 0.0, 3.0]},
         "DimNumb": 3}
DISPLACED = {1: (0.0, 0.0, 0.0), 2: (14.0, 0.0, 0.0), 3: (4.0, 0.0, 3.0)}
EIGENVALUE = 4 * math.pi ** 2  # a period of 1 second

WARPVIEW_OPTIONS = [
    "vertical_axis", "fig_width", "fig_height", "scale_factor", "draw_wire_shadow", "draw_nodes", "show_nodes_tag",
    "show_elemens_tag", "onhover_message", "title", "nodes_data_tag", "nodes_data", "elements_data_tag",
    "elements_data", "TCL_datafile", "image_type", "image_filename", "plot_legends", "show_constrained",
    "not_show_retained_list", "constrained_size", "Nodes_color_tag", "Nodes_color", "Element_color_tag",
    "Elements_color", "Nodes_Size_tag", "Nodes_Size", "Elements_width"]
TREMORVIEW_OPTIONS = [
    "fig_width", "fig_height", "scale_factor", "mode_number", "round_digit", "draw_wire_shadow", "draw_nodes",
    "show_nodes_tag", "show_elemens_tag", "onhover_message", "title", "nodes_data_tag", "nodes_data",
    "elements_data_tag", "elements_data", "TCL_datafile", "image_type", "image_filename", "plot_legends",
    "vertical_axis", "show_constrained", "not_show_retained_list", "constrained_size", "Nodes_color_tag",
    "Nodes_color", "Element_color_tag", "Elements_color", "Nodes_Size_tag", "Nodes_Size", "Elements_width"]


class Figure:
    """What the two modules do differently, for the tests they share."""

    def __init__(self, module, entry, shape_reader, title, options):
        self.module, self.entry, self.shape_reader = module, module.__dict__[entry], shape_reader
        self.title, self.options = title, options

    def __repr__(self):
        return self.module.__name__.rsplit(".", 1)[1]


WARPVIEW = Figure(W, "Warpview", "_GetOpsDisp", "Quorvane Deformation", WARPVIEW_OPTIONS)
TREMORVIEW = Figure(T, "Tremorview", "_GetOpsEigens", "Quorvane ModeShape", TREMORVIEW_OPTIONS)
BOTH = pytest.mark.parametrize("figure", [WARPVIEW, TREMORVIEW], ids=repr)


class Recorder:
    """Stands in for a module's model readers, drawing functions and output
    calls; `fail` names functions that raise after being recorded, `shape`
    replaces what the displacement or mode-shape reader returns."""

    def __init__(self, monkeypatch, figure, fail=(), shape=None, eigenvalues=(EIGENVALUE,)):
        self.calls = []
        self.fail = set(fail)
        module = figure.module
        for name in DRAWING + ["_iplot", "_plot"]:
            monkeypatch.setattr(module, name, self.make(name, lambda *a, **k: None))
        monkeypatch.setattr(module, "_GetOpsData", self.make("_GetOpsData", lambda *a, **k: {
            key: (dict(value) if isinstance(value, dict) else value) for key, value in MODEL.items()}))
        if shape is None:
            if figure is WARPVIEW:
                shape = lambda *a, **k: {"NodeDispDict": {}, "NodeCoordDispDict": dict(DISPLACED), "DofNumb": 6}
            else:
                shape = lambda *a, **k: {"NodesEigenDict": {}, "NodeCoordDispDict": dict(DISPLACED),
                                         "nodes_data_tag": [1, 2, 3], "nodes_data": ["a", "b", "c"],
                                         "EigenValues": list(eigenvalues)}
        monkeypatch.setattr(module, figure.shape_reader, self.make(figure.shape_reader, shape))

    def make(self, name, answer):
        def record(*args, **kwargs):
            self.calls.append((name, args, kwargs))
            if name in self.fail:
                raise RuntimeError(name + " failed")
            return answer(*args, **kwargs)
        return record

    def names(self):
        return [c[0] for c in self.calls]

    def call(self, name):
        return next(c for c in self.calls if c[0] == name)

    def figure(self):
        return self.call("_plot")[1][0]


class LongerThanItsItems(list):
    """A value list whose length promises more items than it holds."""

    def __len__(self):
        return 3


class RaisingEquality:
    """A switch value whose comparison with True fails."""

    def __eq__(self, other):
        raise ValueError("no truth here")


# --- module loads -----------------------------------------------------------

@pytest.mark.parametrize("module, globals_in_order", [
    (W, ["_go", "_ops", "_iplot", "_plot", "_ospath", "_base64", "_kl", "_Logpath", "_SetBoudaries",
         "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements", "_PlotVolumeElements",
         "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsDisp", "_SetKWarg", "_PlotLegend", "_PlotRigids",
         "Warpview"]),
    (T, ["_go", "_math", "_iplot", "_plot", "_ospath", "_base64", "_kl", "_Logpath", "_SetBoudaries",
         "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements", "_PlotVolumeElements",
         "_PlotWireShadow", "_Setzoom", "_GetOpsData", "_GetOpsEigens", "_SetKWarg", "_PlotLegend", "_PlotRigids",
         "Tremorview"]),
], ids=["Warpview", "Tremorview"])
def test_load_binds_the_globals_in_order(module, globals_in_order):
    import plotly.graph_objects
    import plotly.offline

    assert [n for n in vars(module) if not n.startswith("__")] == globals_in_order
    assert module._go is plotly.graph_objects and module._plot is plotly.offline.plot
    assert module._kl is _Badgefile._KillData and module._ospath is os.path
    for name in globals_in_order[8:-1]:
        assert getattr(module, name) is getattr(_Glyphcore, name), name
    assert module._Logpath == os.path.join(os.path.dirname(_Badgefile.__file__), "QuorvaneLogo.png")


def test_the_mode_shape_module_loads_without_opensees():
    from conftest import run_python

    proc = run_python("""
        import sys
        class NoOpenSees:
            def find_spec(self, name, path=None, target=None):
                if name.startswith("openseespy"):
                    raise ImportError("no OpenSees here")
        sys.meta_path.insert(0, NoOpenSees())
        from quorvane import Tremorview
        print(Tremorview._math.pi, "openseespy.opensees" in sys.modules)
        try:
            from quorvane import Warpview
        except ImportError as err:
            print("Warpview:", type(err.__cause__ or err).__name__, err.__cause__ or err)
    """)
    assert proc.stdout.splitlines() == [f"{math.pi} False", "Warpview: ImportError no OpenSees here"]


# --- options ----------------------------------------------------------------

@BOTH
def test_options_are_read_in_order_after_the_logo_and_named_in_the_docstring(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    events = []
    set_kwarg = figure.module._SetKWarg
    monkeypatch.setattr(figure.module, "_kl", lambda: events.append("logo"))

    def read_option(name, kwargs, defaults):
        events.append(name)
        assert list(defaults) == figure.options
        return set_kwarg(name, kwargs, defaults)

    monkeypatch.setattr(figure.module, "_SetKWarg", read_option)
    figure.entry(6)
    assert events == ["logo"] + figure.options
    doc = figure.entry.__doc__
    assert "plotmode" in doc
    positions = [doc.index("\n" + name + ": ") for name in figure.options]
    assert positions == sorted(positions)
    assert rec.names()[-1] == "_plot"


@BOTH
def test_defaults_reach_the_readers_and_the_drawing_steps(monkeypatch, in_tmp, capsys, figure):
    rec = Recorder(monkeypatch, figure)
    assert figure.entry() is None
    assert capsys.readouterr().out == ""
    assert rec.names() == ["_GetOpsData", figure.shape_reader] + DRAWING[:5] + ["_plot"]
    assert rec.call("_GetOpsData")[1:] == (("",), {"VerticalAxis": 3})
    _, shape_args, shape_kwargs = rec.call(figure.shape_reader)
    assert shape_args[0] == MODEL
    if figure is WARPVIEW:
        assert shape_args[1:] == (1, 3, "") and shape_kwargs == {}
    else:
        assert shape_args[1:] == (1, 4, 1) and shape_kwargs == {"VerticalAxis": 3, "dataFile": ""}
    fig = rec.figure()
    assert type(fig).__name__ == "FigureWidget"
    shadow = rec.call("_PlotWireShadow")
    assert shadow[1][0] is fig and shadow[2] == {}
    model = shadow[1][1]
    assert list(model)[:3] == list(MODEL) and model["NodeCoordDispDict"] == DISPLACED
    for name in FAMILIES:
        _, args, kwargs = rec.call(name)
        assert args[0] is fig and args[1] is model and kwargs == {"plotgray": False}
        assert args[2:10] == (False, True, False, [], [], [], [], False)
        assert args[10:13] == ({}, {}, {})
        assert args[13:] == ((3,) if name in FAMILIES[:2] else ())
    assert rec.call("_plot")[2] == {
        "image": None, "filename": "Quorvane.html",
        "config": {"toImageButtonOptions": {"format": None, "filename": "Quorvane"}, "displaylogo": False}}


@BOTH
@pytest.mark.parametrize("options, where, expected", [
    ({"vertical_axis": 2, "TCL_datafile": ""}, ("_GetOpsData", None), (("",), {"VerticalAxis": 2})),
    ({"Elements_width": 7, "draw_nodes": None, "show_elemens_tag": 1},
     ("_PlotTwoHeadElements", (2, 3, 13)), (1, None, 7)),
    ({"show_nodes_tag": "yes", "onhover_message": True}, ("_PlotShellElements", (4, 9)), ("yes", True)),
    ({"show_constrained": True, "constrained_size": 2, "not_show_retained_list": [5], "draw_nodes": False},
     ("_PlotRigids", None), ((2, [5], False), {"plotgray": False})),
    ({"plot_legends": 1.0}, ("_PlotLegend", None), ((), {"plot_integration_points": False, "plot_fibers": False})),
    ({"nodes_data_tag": [1, 2], "nodes_data": ["n"]}, ("_PlotVolumeElements", (5, 6)), ([1, 2], ["n"])),
    ({"no_such_option": 1, "plot_fibers": True}, ("_PlotZeroLengthElements", (2,)), (False,)),
])
def test_options_reach_their_calls(monkeypatch, in_tmp, figure, options, where, expected):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, **options)
    name, positions = where
    _, args, kwargs = rec.call(name)
    if name == "_GetOpsData":
        assert (args, kwargs) == expected
    elif positions is None:
        assert (args[2:], kwargs) == expected
    else:
        assert tuple(args[p] for p in positions) == expected
    assert "_PlotFiberSection" not in rec.names()


@BOTH
def test_scale_factor_and_the_file_reach_the_shape_reader(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, scale_factor=10, TCL_datafile="model.txt", vertical_axis=1, mode_number=3, round_digit=2)
    _, args, kwargs = rec.call(figure.shape_reader)
    if figure is WARPVIEW:
        assert args[1:] == (10, 1, "model.txt") and kwargs == {}
    else:
        assert args[1:] == (3, 2, 10) and kwargs == {"VerticalAxis": 1, "dataFile": "model.txt"}
    assert rec.call("_GetOpsData")[1:] == (("model.txt",), {"VerticalAxis": 1})


@BOTH
@pytest.mark.parametrize("options, expected, printed", [
    ({"Nodes_color": "red", "Elements_color": "blue"}, ({"default": "red"}, {"default": "blue"}, {}), []),
    ({"Nodes_color": ["red", "blue"], "Nodes_color_tag": [1, 2]}, ({1: "red", 2: "blue"}, {}, {}), []),
    ({"Nodes_Size": 5, "Nodes_Size_tag": [1, 2]}, ({}, {}, {"default": 5}), [MSG_SIZE]),
    ({"Nodes_color": ["r"], "Nodes_color_tag": [1, 2], "Elements_color": ["b"], "Element_color_tag": [1, 2],
      "Nodes_Size": [1, 2], "Nodes_Size_tag": [1]}, ({}, {}, {}), [MSG_NODE_COLOUR, MSG_ELE_COLOUR, MSG_SIZE]),
    ({"Nodes_color": LongerThanItsItems(["red"]), "Nodes_color_tag": [1, 2, 3],
      "Nodes_Size": LongerThanItsItems([4, 5]), "Nodes_Size_tag": [1, 2, 3]}, ({1: "red"}, {}, {1: 4, 2: 5}), []),
])
def test_style_maps(monkeypatch, in_tmp, capsys, figure, options, expected, printed):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, **options)
    for name in FAMILIES:
        assert rec.call(name)[1][10:13] == expected
    assert capsys.readouterr().out.splitlines() == printed


@BOTH
def test_element_texts_are_filled_and_node_texts_left_alone(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    elements, nodes = ["a"], ["n"]
    figure.entry(6, elements_data_tag=[1, 2, 3], elements_data=elements, nodes_data_tag=[1, 2, 3], nodes_data=nodes)
    assert elements == ["a", "", ""] and nodes == ["n"]
    args = rec.call("_PlotTwoHeadElements")[1]
    assert args[8] is elements and args[6] is nodes
    kept, untouched = ["kept"], ["x"]
    figure.entry(6, elements_data=kept, nodes_data=untouched)
    args = [c for c in rec.calls if c[0] == "_PlotShellElements"][-1][1]
    assert kept == ["kept"] and args[8] == [] and args[8] is not kept and args[6] is untouched


@BOTH
@pytest.mark.parametrize("title, text", [(None, "None"), (5, "5"), ("", "")])
def test_title_in_the_product_anchor(monkeypatch, in_tmp, figure, title, text):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, title=title)
    shown = rec.figure().layout.title.text
    assert shown.startswith(PRODUCT_ANCHOR.format(text))
    assert shown == PRODUCT_ANCHOR.format(text) + ("" if figure is WARPVIEW else "<br> Mode Number 1<br> Tn=1.0 Sec")


# --- drawing road -----------------------------------------------------------

@BOTH
@pytest.mark.parametrize("value, drawn", [(True, True), (1, True), (1.0, True), ("yes", False), (False, False),
                                          (0, False), (None, False)])
def test_switches_compare_equal_to_true(monkeypatch, in_tmp, figure, value, drawn):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, draw_wire_shadow=value, plot_legends=value, show_constrained=value)
    for name in ("_PlotWireShadow", "_PlotLegend", "_PlotRigids"):
        assert (name in rec.names()) == drawn, name
    assert all(name in rec.names() for name in FAMILIES)


def test_the_shadow_switch_stands_outside_the_deformed_shapes_catch_all(monkeypatch, in_tmp):
    rec = Recorder(monkeypatch, WARPVIEW)
    with pytest.raises(ValueError, match="no truth here"):
        W.Warpview(6, draw_wire_shadow=RaisingEquality())
    assert "_PlotZeroLengthElements" not in rec.names() and "_plot" not in rec.names()


def test_the_shadow_switch_stands_inside_the_mode_shapes_catch_all(monkeypatch, in_tmp, capsys):
    rec = Recorder(monkeypatch, TREMORVIEW)
    T.Tremorview(6, draw_wire_shadow=RaisingEquality(), plot_legends=True)
    assert capsys.readouterr().out == "Error in ModeShape Plotting\n"
    assert rec.names()[2:] == ["_PlotLegend", "_plot"]


@BOTH
def test_legend_and_link_switches_stand_inside_their_catch_alls(monkeypatch, in_tmp, capsys, figure):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, plot_legends=RaisingEquality(), show_constrained=RaisingEquality())
    assert capsys.readouterr().out.splitlines() == [
        "Error in plotting Legends", "Error in plotting constrained and retained nodes"]
    assert rec.names()[-1] == "_plot"


@pytest.mark.parametrize("failing", ["_PlotWireShadow"] + FAMILIES)
def test_each_deformed_shape_step_fails_alone(monkeypatch, in_tmp, capsys, failing):
    rec = Recorder(monkeypatch, WARPVIEW, fail=(failing,))
    W.Warpview(6, plot_legends=True, show_constrained=True)
    message = FAMILY_MESSAGES.get(failing, "Error in Drawing Wire_Shadow model")
    assert capsys.readouterr().out == message + "\n"
    assert rec.names() == ["_GetOpsData", "_GetOpsDisp"] + DRAWING + ["_plot"]


@pytest.mark.parametrize("failing, drawn", [
    ("_PlotWireShadow", []), ("_PlotZeroLengthElements", []), ("_PlotTwoHeadElements", FAMILIES[:1]),
    ("_PlotShellElements", FAMILIES[:2]), ("_PlotVolumeElements", FAMILIES[:3]),
])
def test_a_failing_mode_shape_step_skips_the_later_families(monkeypatch, in_tmp, capsys, failing, drawn):
    rec = Recorder(monkeypatch, TREMORVIEW, fail=(failing,))
    T.Tremorview(6, plot_legends=True, show_constrained=True)
    assert capsys.readouterr().out == "Error in ModeShape Plotting\n"
    assert rec.names() == (["_GetOpsData", "_GetOpsEigens", "_PlotWireShadow"] + drawn +
                           ([failing] if failing != "_PlotWireShadow" else []) + ["_PlotLegend", "_PlotRigids", "_plot"])


@BOTH
def test_legend_and_link_failures_print_and_the_figure_is_written(monkeypatch, in_tmp, capsys, figure):
    rec = Recorder(monkeypatch, figure, fail=("_PlotLegend", "_PlotRigids"))
    figure.entry(6, plot_legends=True, show_constrained=True)
    assert capsys.readouterr().out.splitlines() == [
        "Error in plotting Legends", "Error in plotting constrained and retained nodes"]
    assert rec.names()[-1] == "_plot"


def test_an_interrupt_is_not_swallowed_by_a_drawing_step(monkeypatch, in_tmp):
    Recorder(monkeypatch, WARPVIEW)

    def interrupted(*args, **kwargs):
        raise KeyboardInterrupt

    monkeypatch.setattr(W, "_PlotShellElements", interrupted)
    with pytest.raises(KeyboardInterrupt):
        W.Warpview(6)


# --- reads ------------------------------------------------------------------

@pytest.mark.parametrize("failing", ["_GetOpsData", "_GetOpsDisp"])
def test_a_failed_deformed_shape_read_prints_and_returns(monkeypatch, in_tmp, capsys, failing):
    rec = Recorder(monkeypatch, WARPVIEW, fail=(failing,))
    assert W.Warpview(6) is None
    assert capsys.readouterr().out == READ_FAILED + "\n"
    assert rec.names()[-1] == failing and list(in_tmp.iterdir()) == []


def test_a_missing_model_file_ends_the_deformed_shape_with_its_message(in_tmp, capsys):
    assert W.Warpview(6, TCL_datafile="no-such-file.txt") is None
    assert capsys.readouterr().out == READ_FAILED + "\n"
    assert list(in_tmp.iterdir()) == []


@pytest.mark.parametrize("failing", ["_GetOpsData", "_GetOpsEigens"])
def test_a_failed_mode_shape_read_reaches_the_caller(monkeypatch, in_tmp, capsys, failing):
    rec = Recorder(monkeypatch, TREMORVIEW, fail=(failing,))
    with pytest.raises(RuntimeError, match=failing):
        T.Tremorview(6)
    assert capsys.readouterr().out == "" and rec.names()[-1] == failing


def test_no_mode_shape_from_the_reader_ends_the_call_after_its_message(monkeypatch, in_tmp, capsys):
    def no_shape(*args, **kwargs):
        print("EigenValues Results Error for Entered mode Number (40)!")

    rec = Recorder(monkeypatch, TREMORVIEW, shape=no_shape)
    assert T.Tremorview(6, mode_number=40) is None
    assert capsys.readouterr().out == "EigenValues Results Error for Entered mode Number (40)!\n"
    assert rec.names() == ["_GetOpsData", "_GetOpsEigens"]


@pytest.mark.parametrize("eigenvalues, message", [
    ([], "No mode shape is drawn: no eigenvalue was read"),
    ([4.0, 0.0], "No mode shape is drawn: the eigenvalue 0.0 is not positive"),
    ([0], "No mode shape is drawn: the eigenvalue 0 is not positive"),
    ([9.0, -4.0], "No mode shape is drawn: the eigenvalue -4.0 is not positive"),
    ([float("nan")], "No mode shape is drawn: the eigenvalue nan is not positive"),
    ([6.9e-310], "No mode shape is drawn: the eigenvalue 6.9e-310 comes from a failed eigen solve"),
    ([4.0, float("inf")], "No mode shape is drawn: the eigenvalue inf comes from a failed eigen solve"),
    ([1.7976931348623157e308], "No mode shape is drawn: the eigenvalue 1.7976931348623157e+308 comes from a failed "
                               "eigen solve"),
])
def test_eigenvalues_without_a_period_end_the_call_with_one_line(monkeypatch, in_tmp, capsys, eigenvalues, message):
    rec = Recorder(monkeypatch, TREMORVIEW, eigenvalues=eigenvalues)
    elements = ["a"]
    assert T.Tremorview(6, elements_data_tag=[1, 2], elements_data=elements) is None
    assert capsys.readouterr().out == message + "\n"
    assert rec.names() == ["_GetOpsData", "_GetOpsEigens"] and elements == ["a"]


@pytest.mark.parametrize("eigenvalues, options, period", [
    ([EIGENVALUE], {}, "1.0"),
    ([EIGENVALUE], {"round_digit": None}, "1"),
    ([1.0, EIGENVALUE / 4], {}, "2.0"),
    ([100.0], {}, str(round(2 * math.pi / 100.0 ** 0.5, 4))),
    ([100.0], {"round_digit": 2}, "0.63"),
    ([100], {"round_digit": 0}, "1.0"),
])
def test_the_title_carries_the_mode_and_its_period(monkeypatch, in_tmp, eigenvalues, options, period):
    rec = Recorder(monkeypatch, TREMORVIEW, eigenvalues=eigenvalues)
    T.Tremorview(6, mode_number=len(eigenvalues), **options)
    assert rec.figure().layout.title.text == (PRODUCT_ANCHOR.format("Quorvane ModeShape") + "<br> Mode Number " +
                                              str(len(eigenvalues)) + "<br> Tn=" + period + " Sec")


def test_pi_is_taken_from_the_modules_math(monkeypatch, in_tmp):
    import types

    rec = Recorder(monkeypatch, TREMORVIEW)
    monkeypatch.setattr(T, "_math", types.SimpleNamespace(pi=math.pi * 3))
    T.Tremorview(6)
    assert rec.figure().layout.title.text.endswith("<br> Tn=3.0 Sec")


# --- scene, dressing and output ---------------------------------------------

@BOTH
def test_the_scene_fits_the_displaced_coordinates(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6)
    scene = rec.figure().layout.scene
    # x spans 0..14 (the displaced node), widened by a tenth of the largest extent
    assert scene.xaxis.range == pytest.approx((-1.4, 15.4)) and scene.zaxis.range == pytest.approx((-1.4, 4.4))
    assert scene.camera.eye.x > 0


@pytest.mark.parametrize("figure, title_y, title_size, logo_y", [(WARPVIEW, 0.99, 25, 0.91),
                                                                  (TREMORVIEW, 0.97, 15, 0.86)], ids=repr)
def test_dressing(monkeypatch, in_tmp, figure, title_y, title_size, logo_y):
    rec = Recorder(monkeypatch, figure)
    figure.entry(6, fig_width=640, fig_height=480)
    layout = rec.figure().layout
    assert (layout.width, layout.height, layout.plot_bgcolor) == (640, 480, "white")
    assert (layout.title.x, layout.title.y, layout.title.font.size, layout.title.font.color) == (
        0.0, title_y, title_size, "black")
    assert layout.showlegend is True and (layout.legend.x, layout.legend.y) == (0.8, 0.95)
    assert (layout.margin.r, layout.margin.t, layout.margin.l, layout.margin.b) == (0, 0, 0, 0)
    assert layout.scene.yaxis.title.text == "Y" and layout.scene.zaxis.showticklabels is False
    (image,) = layout.images
    with open(figure.module._Logpath, "rb") as f:
        assert image.source == "data:image/png;base64," + base64.b64encode(f.read()).decode()
    assert (image.x, image.y, image.sizex, image.sizey) == (0.01, logo_y, 0.08, 0.08)
    (link,) = layout.annotations
    assert link.text == "<a href='https://quorvane.invalid/' style='opacity:0'>lllllllll</a>"
    assert (link.x, link.y) == (0.01, 0.91)


@BOTH
@pytest.mark.parametrize("plotmode, channel, widget", [
    (1, "show", True), (4, "show", False), (2, "_iplot", True), (5.0, "_iplot", False), (3, "_plot", True),
    (6, "_plot", False), (True, "show", True),
])
def test_output_channel_by_plotmode(monkeypatch, in_tmp, figure, plotmode, channel, widget):
    rec = Recorder(monkeypatch, figure)
    shown = []
    import plotly.basedatatypes
    monkeypatch.setattr(plotly.basedatatypes.BaseFigure, "show", lambda self, *a, **k: shown.append((self, k)))
    assert figure.entry(plotmode, image_filename="plan.final.png", image_type="svg") is None
    outputs = [c for c in rec.calls if c[0] in ("_iplot", "_plot")]
    config = {"toImageButtonOptions": {"format": "svg", "filename": "plan.final.png"}, "displaylogo": False}
    if channel == "show":
        assert outputs == [] and len(shown) == 1
        fig, kwargs = shown[0]
        assert kwargs == {"config": config}
    else:
        (output,) = outputs
        assert output[0] == channel and len(output[1]) == 1 and shown == []
        fig, kwargs = output[1][0], output[2]
        name = "plan.final.png" if channel == "_iplot" else "plan.html"
        assert kwargs == {"image": "svg", "filename": name, "config": config}
    assert (type(fig).__name__ == "FigureWidget") == widget


@BOTH
@pytest.mark.parametrize("plotmode", [0, 7, "1", None, 2.5])
def test_a_plotmode_outside_the_list_is_refused_before_any_work(monkeypatch, figure, plotmode):
    rec = Recorder(monkeypatch, figure)
    monkeypatch.setattr(figure.module, "_kl", lambda: rec.calls.append(("_kl", (), {})))
    monkeypatch.setattr(figure.module, "_SetKWarg", lambda *a: rec.calls.append(("_SetKWarg", a, {})))
    with pytest.raises(ValueError, match="1, 2, 3, 4, 5 or 6"):
        figure.entry(plotmode)
    assert rec.calls == []


@BOTH
def test_plotmode_by_keyword_and_too_many_positions(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    monkeypatch.setattr(figure.module, "_kl", lambda: rec.calls.append(("_kl", (), {})))
    figure.entry(plotmode=5)
    assert rec.names()[0] == "_kl" and rec.names()[-1] == "_iplot"
    rec.calls.clear()
    with pytest.raises(TypeError):
        figure.entry(3, 4)
    assert rec.calls == []


@BOTH
@pytest.mark.parametrize("plotmode", [1, 4])
def test_a_show_of_the_figures_own_is_called(monkeypatch, in_tmp, figure, plotmode):
    import types

    import plotly.graph_objects as go

    shown = []

    def with_own_show(cls):
        def make():
            fig = cls()
            fig.show = lambda *args, **kwargs: shown.append((fig, args, kwargs))
            return fig
        return make

    Recorder(monkeypatch, figure)
    monkeypatch.setattr(figure.module, "_go", types.SimpleNamespace(
        Figure=with_own_show(go.Figure), FigureWidget=with_own_show(go.FigureWidget), layout=go.layout))
    figure.entry(plotmode, image_filename="own")
    ((fig, args, kwargs),) = shown
    assert args == () and kwargs == {"config": {"toImageButtonOptions": {"format": None, "filename": "own"},
                                                "displaylogo": False}}
    assert (type(fig) is go.FigureWidget) == (plotmode == 1)


@BOTH
def test_the_widget_library_missing_falls_back_to_a_figure(monkeypatch, in_tmp, figure):
    import types

    import plotly.graph_objects as go

    def no_widgets():
        raise ImportError("Please install ipywidgets>=7.0.0 to use the FigureWidget class")

    rec = Recorder(monkeypatch, figure)
    monkeypatch.setattr(figure.module, "_go",
                        types.SimpleNamespace(Figure=go.Figure, FigureWidget=no_widgets, layout=go.layout))
    figure.entry(3)
    assert type(rec.figure()) is go.Figure


@BOTH
def test_the_html_file_name_keeps_its_folder(monkeypatch, in_tmp, figure):
    rec = Recorder(monkeypatch, figure)
    figure.entry(3, image_filename="run.d/shape.v2")
    assert rec.call("_plot")[2]["filename"] == os.path.join("run.d", "shape.html")


@BOTH
@pytest.mark.parametrize("displaced", [{}, {1: (2.0, 2.0, 2.0), 2: (2.0, 2.0, 2.0)}], ids=["no nodes", "one point"])
def test_a_scene_without_extent_is_still_drawn(monkeypatch, in_tmp, figure, displaced):
    def shape(*args, **kwargs):
        return {"NodeDispDict": {}, "NodeCoordDispDict": dict(displaced), "DofNumb": 0, "EigenValues": [1.0]}

    rec = Recorder(monkeypatch, figure, shape=shape)
    figure.entry(6)
    scene = rec.figure().layout.scene
    low, high = scene.xaxis.range
    assert low < high and scene.camera.eye.z > 0
