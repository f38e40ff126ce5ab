"""LiveviewUpdate: the kept figure follows a running openseespy analysis."""
import math

import numpy as np
import plotly.graph_objects as go
import pytest

import live_models as M
from quorvane import Liveview as L
from quorvane import _Glyphcore as G

READ_FAILED = "Err: Error in reading data from OpenSees or TCL data file\n"
PRODUCT_ANCHOR = '<a href="https://quorvane.invalid/"> {}</a>'


@pytest.fixture
def kept(live_globals, monkeypatch, tmp_path):
    """The kept globals restored after the test; figures go to a list."""
    monkeypatch.chdir(tmp_path)
    shown = []
    monkeypatch.setattr(L, "_disp", shown.append)
    return shown


@pytest.fixture
def live(kept):
    """A live figure of the frame (shadow, legend entries, links)."""
    shown = kept
    M.frame_with_link()
    L.LiveviewObj(plot_legends=True, show_constrained=True, title="Frame")
    assert shown == [L._figReal]
    return L._figReal


def close(got, want):
    got = np.array([math.nan if v is None else v for v in got], dtype=float)
    want = np.array([math.nan if v is None else v for v in want], dtype=float)
    return got.shape == want.shape and np.allclose(got, want, rtol=1e-12, atol=1e-12, equal_nan=True)


def assert_follows(fig, scale):
    """Every moving trace sits at coordinate + scale x nodeDisp."""
    at = M.displaced(scale)
    model = L._allData
    ends = [model["EleTagNodes"][e][:2] for e in model["TwoHeadElements"]]
    line = M.trace(fig, "TwoHeadElements")
    for axis, name in enumerate("xyz"):
        expected = M.segments(ends, at, axis)
        assert close(getattr(line, name), expected)
        mids = [(at[i][axis] + at[j][axis]) / 2 for i, j in ends]
        for mid in (t for t in fig.data if t.name == "TwoHeadElementsMiddleNodeTrace"):
            assert close(getattr(mid, name), mids)
        links = M.trace(fig, "Constrained", showlegend=False)
        assert close(getattr(links, name), M.segments([(3, 6)], at, axis))
        zero = M.trace(fig, "ZeroElements")
        assert close(getattr(zero, name), M.segments([(4, 5)], at, axis))
        outline = M.trace(fig, "ShellElementsLinePoints")
        assert close(getattr(outline, name), [at[n][axis] for n in (2, 7, 8, 3, 2)] + [None])
        mesh = M.trace(fig, "ShellElements")
        assert close(getattr(mesh, name), [at[n][axis] for n in (2, 7, 8, 3)])


def ranges(fig):
    scene = fig.layout.scene
    return [tuple(scene.xaxis.range), tuple(scene.yaxis.range), tuple(scene.zaxis.range)]


def test_a_transient_analysis_moves_the_traces_step_by_step(live, capsys):
    fig = live
    shadow = {t.name: M.nan_as_none(t.x) for t in fig.data if t.name.startswith("Shadow")}
    legend_entry = M.trace(fig, "Constrained", showlegend=True)
    step = M.transient()
    seen = []
    for k in range(25):
        step()
        assert L.LiveviewUpdate(scale_factor=40) is None
        assert_follows(fig, 40)
        seen.append(M.nan_as_none(M.trace(fig, "TwoHeadElements").x)[4])
    assert len(set(seen)) > 20  # the beam's end swings
    # The grey shadow stays where the model was drawn; the legend entry is not a link.
    assert {t.name: M.nan_as_none(t.x) for t in fig.data if t.name.startswith("Shadow")} == shadow
    assert legend_entry.x == (None,) and legend_entry.y == (None,)
    assert fig.layout.title.text == PRODUCT_ANCHOR.format("Quorvane Liveview")
    assert capsys.readouterr().out == ""
    # The kept model is the union: the model's entries and this step's displacements.
    import openseespy.opensees as ops

    assert list(L._allData)[-3:] == ["NodeDispDict", "NodeCoordDispDict", "DofNumb"]
    assert L._allData["NodeDispDict"][3] == tuple(ops.nodeDisp(3)) and L._allData["DofNumb"] == 6


def test_displacements_do_not_add_up_and_zero_scale_is_the_model(live):
    ops = M.frame_with_link()
    ops.setNodeDisp(3, 1, 0.5, "-commit")
    L.LiveviewUpdate(scale_factor=2)
    L.LiveviewUpdate(scale_factor=2)
    assert M.nan_as_none(M.trace(live, "TwoHeadElements").x)[3:5] == [0.0, 5.0]
    L.LiveviewUpdate(scale_factor=0)
    assert M.nan_as_none(M.trace(live, "TwoHeadElements").x)[3:5] == [0.0, 4.0]


def test_auto_zoom_only_widens_the_scene(live):
    ops = M.frame_with_link()
    drawn = ranges(live)
    ops.setNodeDisp(3, 1, 3.0, "-commit")
    L.LiveviewUpdate(auto_zoom=False)
    assert ranges(live) == drawn
    L.LiveviewUpdate()
    wide = ranges(live)
    assert wide[0][1] > drawn[0][1] + 3.0 and wide != drawn
    assert all(w[0] <= d[0] and w[1] >= d[1] for w, d in zip(wide, drawn))
    ops.setNodeDisp(3, 1, 0.1, "-commit")
    L.LiveviewUpdate()
    assert ranges(live) == wide  # a smaller displacement never narrows the view
    ops.setNodeDisp(3, 1, -9.0, "-commit")
    L.LiveviewUpdate(auto_zoom=1)
    wider = ranges(live)
    assert wider[0][0] < wide[0][0] - 4.0
    assert all(w[0] <= d[0] and w[1] >= d[1] for w, d in zip(wider, wide))


@pytest.mark.parametrize("auto_zoom", [False, 0, None, "yes"])
def test_auto_zoom_off_leaves_the_scene(live, auto_zoom):
    ops = M.frame_with_link()
    drawn, camera = ranges(live), live.layout.scene.camera.eye
    ops.setNodeDisp(3, 1, 30.0, "-commit")
    L.LiveviewUpdate(auto_zoom=auto_zoom)
    assert ranges(live) == drawn and live.layout.scene.camera.eye == camera
    assert M.nan_as_none(M.trace(live, "TwoHeadElements").x)[4] == 34.0


@pytest.mark.parametrize("title, text", [(None, "Quorvane Liveview"), (7, "7"), ("Step 3", "Step 3")])
def test_the_title_text_is_set_and_its_look_stays(live, title, text):
    kwargs = {} if title is None else {"title": title}
    assert live.layout.title.text == PRODUCT_ANCHOR.format("Frame")
    L.LiveviewUpdate(plotmode=4, vertical_axis=2, **kwargs)
    assert live.layout.title.text == PRODUCT_ANCHOR.format(text)
    assert (live.layout.title.y, live.layout.title.x, live.layout.title.font.size) == (0.99, 0.0, 25)
    assert L.GVerticalAxis == 3


@pytest.mark.parametrize("args, message", [
    ((None,), "LiveviewUpdate() takes 0 positional arguments but 1 was given"),
    ((1, 2), "LiveviewUpdate() takes 0 positional arguments but 2 were given"),
])
def test_positional_arguments_are_refused_before_any_step(live, capsys, args, message):
    before = L._allData
    with pytest.raises(TypeError) as caught:
        L.LiveviewUpdate(*args, title="changed")
    assert str(caught.value) == message
    assert L._allData is before and capsys.readouterr().out == ""


@pytest.mark.parametrize("scale_factor", [None, "2", [2]])
def test_a_failed_read_prints_and_changes_nothing(live, capsys, scale_factor):
    before = L._allData
    title = live.layout.title.text
    assert L.LiveviewUpdate(scale_factor=scale_factor, title="changed") is None
    assert capsys.readouterr().out == READ_FAILED
    assert L._allData is before and live.layout.title.text == title


def test_a_failing_family_prints_its_message_and_the_others_move(live, capsys):
    ops = M.frame_with_link()
    ops.setNodeDisp(3, 1, 0.5, "-commit")
    shell_before = M.nan_as_none(M.trace(live, "ShellElementsLinePoints").x)
    del L._allData["EleTagNodes"][6]  # the shell lost its nodes
    L.LiveviewUpdate()
    assert capsys.readouterr().out == "Error in Updating Shell elements\n"
    assert M.nan_as_none(M.trace(live, "ShellElementsLinePoints").x) == shell_before
    assert M.nan_as_none(M.trace(live, "TwoHeadElements").x)[3:5] == [0.0, 4.5]
    assert M.nan_as_none(M.trace(live, "Constrained", showlegend=False).x)[:2] == [4.5, 4.0]


@pytest.mark.parametrize(
    "failing, message",
    [("_UpdateZeroLengthElement", "Error in Updating ZeroLenght Elements"),
     ("_UpdatePlotRigids", "Error in Updating Constrained Elements"),
     ("_UpdateTwoHeadElements", "Error in Updating Two Head Elements"),
     ("_UpdateShellElements", "Error in Updating Shell elements"),
     ("_UpdateVolumeElements", "Error in Updating Volume elements")],
)
def test_each_update_step_has_its_own_catch_all(live, monkeypatch, capsys, failing, message):
    calls = []
    for name in ("_UpdateZeroLengthElement", "_UpdatePlotRigids", "_UpdateTwoHeadElements",
                 "_UpdateShellElements", "_UpdateVolumeElements"):
        def record(*args, _name=name, **kwargs):
            calls.append((_name, args, kwargs))
            if _name == failing:
                raise KeyError("missing")
        monkeypatch.setattr(L, name, record)
    L.LiveviewUpdate(tresholdslist=[[0.1]])
    assert capsys.readouterr().out == message + "\n"
    fig, model = L._figReal, L._allData
    assert calls == [("_UpdateZeroLengthElement", (fig, model, [[0.1]]), {}),
                     ("_UpdatePlotRigids", (fig, model), {"RetainedNotPlot": L.Gnot_show_retained_list}),
                     ("_UpdateTwoHeadElements", (fig, model), {}), ("_UpdateShellElements", (fig, model), {}),
                     ("_UpdateVolumeElements", (fig, model), {})]


def test_a_keyboard_interrupt_is_not_swallowed(live, monkeypatch):
    def interrupted(*args, **kwargs):
        raise KeyboardInterrupt

    monkeypatch.setattr(L, "_UpdateTwoHeadElements", interrupted)
    with pytest.raises(KeyboardInterrupt):
        L.LiveviewUpdate()


def test_the_links_update_leaves_out_the_callers_retained_nodes(kept):
    ops = M.frame_with_link()
    ops.node(9, 0.0, 2.0, 3.0)
    ops.rigidLink("beam", 2, 9)
    hidden = [2]
    L.LiveviewObj(show_constrained=True, not_show_retained_list=hidden)
    assert L.Gnot_show_retained_list is hidden
    links = M.trace(L._figReal, "Constrained")
    assert M.nan_as_none(links.y) == [0.0, 2.0, None]
    ops.setNodeDisp(6, 2, 0.5, "-commit")
    ops.setNodeDisp(9, 2, 0.25, "-commit")
    L.LiveviewUpdate()
    assert M.nan_as_none(links.y) == [0.0, 2.5, None]
    hidden.clear()  # the caller's own list: the next update sees the change
    L.LiveviewUpdate()
    assert M.nan_as_none(links.y) == [0.0, 2.25, None, 0.0, 2.5, None]


def test_links_in_the_legend_only_are_never_moved(kept):
    ops = M.frame_with_link()
    L.LiveviewObj(plot_legends=True)
    entry = M.trace(L._figReal, "Constrained")
    assert entry.showlegend is True
    ops.setNodeDisp(6, 2, 0.5, "-commit")
    L.LiveviewUpdate()
    assert entry.x == (None,) and entry.y == (None,) and entry.z == (None,)


def test_a_blank_model_moves_nothing_and_prints_nothing(kept, capsys):
    import openseespy.opensees as ops

    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0)
    ops.node(2, 1.0, 0.0, 0.0)
    L.LiveviewObj()
    ops.setNodeDisp(2, 3, 0.5, "-commit")
    L.LiveviewUpdate()
    assert capsys.readouterr().out == ""
    assert [t.name for t in L._figReal.data] == ["ShadowNodes"]


def test_the_vertical_axis_of_the_figure_is_used(kept):
    ops = M.frame_with_link()
    L.LiveviewObj(vertical_axis=2)
    ops.setNodeDisp(3, 3, 0.5, "-commit")  # along the model's Z, the figure's Y
    L.LiveviewUpdate()
    line = M.trace(L._figReal, "TwoHeadElements")
    assert M.nan_as_none(line.y)[3:5] == [3.0, 3.5] and M.nan_as_none(line.z)[3:5] == [0.0, 0.0]


# The update functions read plain float coordinates without the interpreter;
# any other coordinates take the general route. Both give the same traces.

def two_node_model(coords):
    return {"TwoHeadElements": [1, 2], "EleTagNodes": {1: [1, 2], 2: (2, 3)}, "NodeCoordDict": coords,
            "DimNumb": 3}


class Number(float):
    pass


def assert_in_place_matches_a_frame(update, fig, model):
    """The figure's traces after the update in place hold the coordinates of
    the frame's traces; returns the figure's traces by name."""
    names, frame = update(None, model)
    assert update(fig, model) is None
    by_name = {t.name: t for t in fig.data}
    for name, new in zip(names, frame):
        for axis in "xyz":
            got, want = np.asarray(getattr(by_name[name], axis), dtype=float), getattr(new, axis)
            assert np.array_equal(got, np.asarray(want, dtype=float), equal_nan=True)
    return {name: by_name[name] for name in names}


@pytest.mark.parametrize("coords", [
    {1: [0.0, 0.0, 0.0], 2: [1.0, 2.0, 3.0], 3: (4.0, -1.0, 0.5)},
    {1: [0, 0, 0], 2: [1, 2, 3], 3: [4, -1, 1]},
    {1: [0.0, 0.0, 0.0], 2: [Number(1.0), 2.0, 3.0], 3: [4.0, -1.0, 0.5, 9.0]},
])
@pytest.mark.parametrize("figure_class", [go.Figure, go.FigureWidget])
def test_two_node_update_in_place_matches_a_frame(coords, figure_class):
    model = two_node_model({1: [9.0, 9.0, 9.0], 2: [8.0, 8.0, 8.0], 3: [7.0, 7.0, 7.0]})
    fig = figure_class()
    G._PlotTwoHeadElements(fig, model, False, True, False, [], [], [], [], False, {}, {}, {}, 3, False)
    moved = dict(model, NodeCoordDispDict=coords)
    by_name = assert_in_place_matches_a_frame(G._UpdateTwoHeadElements, fig, moved)
    assert all(by_name[n][a].dtype == np.float64 for n in by_name for a in "xyz")
    assert M.nan_as_none(by_name["TwoHeadElementsMiddleNodeTrace"].x) == [
        (float(coords[1][0]) + float(coords[2][0])) / 2, (float(coords[2][0]) + float(coords[3][0])) / 2]


@pytest.mark.parametrize("broken, error", [
    ({"NodeCoordDispDict": {1: [0.0, 0.0, 0.0], 2: [1.0, 2.0]}}, IndexError),
    ({"NodeCoordDispDict": {1: [0.0, 0.0, 0.0]}}, KeyError),
    ({"EleTagNodes": {1: [1]}}, IndexError),
])
def test_two_node_update_errors_are_the_interpreters(broken, error):
    model = dict(two_node_model({}), TwoHeadElements=[1], EleTagNodes={1: [1, 2]},
                 NodeCoordDispDict={1: [0.0, 0.0, 0.0], 2: [1.0, 1.0, 1.0]})
    model.update(broken)
    fig = go.Figure()
    with pytest.raises(error):
        G._UpdateTwoHeadElements(fig, model)
    assert fig.data == ()


def test_plain_scene_ranges_match_the_interpreters_walk(live):
    # Ties keep the first value met; ints and floats compare as the interpreter does.
    for coords in ({1: [1.0, -0.0, 2.0], 2: [1.0, 0.0, 2.0], 3: [-1.0, 5.0, math.inf]},
                   {1: [1, 0.5, 2], 2: [1.0, 0.0, 2.0]}):
        L._allData = dict(L._allData)
        L._allData["NodeCoordDispDict"] = coords
        expected = [[f(c[k] for c in coords.values()) for f in (min, max)] for k in range(3)]
        calls = []
        original = L._SetBoudaries
        try:
            L._SetBoudaries = lambda fig, x, y, z, dim: calls.append([x, y, z])
            L._GetOpsDisp = lambda model, sf, VerticalAxis: {"NodeCoordDispDict": coords}
            L.LiveviewUpdate()
        finally:
            L._SetBoudaries = original
            L._GetOpsDisp = G._GetOpsDisp
        assert calls == [expected]
        assert all(type(a) is type(b) for got, want in zip(calls[0], expected) for a, b in zip(got, want))


def shell_model(coords):
    return {"ShellElements": [1, 2], "EleTagNodes": {1: [1, 2, 3, 4], 2: (2, 5, 6, 3)},
            "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [1.0, 1.0, 0.0], 4: [0.0, 1.0, 0.0],
                              5: [2.0, 0.0, 0.0], 6: [2.0, 1.0, 0.0]}, "DimNumb": 3,
            "NodeCoordDispDict": coords}


@pytest.mark.parametrize("coords", [
    {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.1], 3: [1.0, 1.0, 0.0], 4: (0.0, 1.0, 0.0), 5: [2.0, 0.0, 0.0],
     6: [2.0, 1.0, 0.2]},
    {1: [0, 0, 0], 2: [1, 0, 0], 3: [1, 1, 0], 4: [0, 1, 0], 5: [2, 0, 0], 6: [2, 1, 0]},
    {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.1], 3: [1.0, 1.0, 0.0], 4: [0.0, 1.0, Number(0.0)], 5: [2.0, 0.0, 0.0],
     6: [2.0, 1.0, 0.2, 7.0]},
])
@pytest.mark.parametrize("figure_class", [go.Figure, go.FigureWidget])
def test_shell_update_in_place_matches_a_frame(coords, figure_class):
    model = shell_model(coords)
    drawn = {k: v for k, v in model.items() if k != "NodeCoordDispDict"}
    fig = figure_class()
    G._PlotShellElements(fig, drawn, False, True, False, [], [], [], [], False, {}, {}, {}, False)
    assert_in_place_matches_a_frame(G._UpdateShellElements, fig, model)


def test_a_shell_without_nodes_fails_its_update_in_place():
    # The shell before it is sound: a collapsed one would raise first, where
    # it is triangulated.
    model = shell_model({n: [c + 0.5 for c in xyz] for n, xyz in shell_model({})["NodeCoordDict"].items()})
    model["EleTagNodes"] = {1: [1, 2, 3, 4], 2: []}
    fig = go.Figure()
    with pytest.raises(IndexError):
        G._UpdateShellElements(fig, model)
    assert fig.data == ()


def test_docstrings_name_the_options():
    assert all(name in L.LiveviewUpdate.__doc__ for name in ("scale_factor", "title", "auto_zoom", "tresholdslist"))
    assert "not_show_retained_list" in L.LiveviewObj.__doc__ and "plotmode" in L.LiveviewObj.__doc__


def test_a_repeated_update_leaves_the_figure_as_one_update_does(live, capsys):
    ops = M.frame_with_link()
    ops.setNodeDisp(3, 1, 2.5, "-commit")
    ops.setNodeDisp(8, 3, -0.5, "-commit")
    L.LiveviewUpdate(scale_factor=3, tresholdslist=[[0.1]], title="Same")
    once = live.to_plotly_json()
    L.LiveviewUpdate(scale_factor=3, tresholdslist=[[0.1]], title="Same")
    twice = live.to_plotly_json()
    assert [t.name for t in live.data] == [t["name"] for t in once["data"]]
    assert repr(twice) == repr(once) and capsys.readouterr().out == ""
