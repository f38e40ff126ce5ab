"""The in-place updates move a plotly figure's traces exactly as plotly's own
update_traces with the same columns would: same values, read-only float64
arrays of each trace's own, one change notice per trace, and nothing applied
before a batch the caller opened on the figure ends."""
import numpy as np
import plotly.graph_objects as go
import pytest

import live_models as M
from quorvane import Liveview as L

MOVED = ("TwoHeadElements", "TwoHeadElementsMiddleNodeTrace", "ShellElements", "ShellElementsLinePoints",
         "ZeroElements")


@pytest.fixture
def figure(live_globals, monkeypatch, tmp_path):
    """A live figure of the frame with a second trace under the two-node
    elements' name, after one step of the analysis."""
    monkeypatch.chdir(tmp_path)
    monkeypatch.setattr(L, "_disp", lambda fig: None)
    M.frame_with_link()
    L.LiveviewObj()
    fig = L._figReal
    line = next(t for t in fig.data if t.name == "TwoHeadElements")
    fig.add_trace(go.Scatter3d(name="TwoHeadElements", x=line.x, y=line.y, z=line.z, mode="lines"))
    M.transient()()
    return fig


def columns(fig):
    return [(t.name, {a: np.array(getattr(t, a), dtype=float) for a in "xyz"}) for t in fig.data]


def test_moves_match_plotlys_own_update(figure):
    twin = go.FigureWidget(figure)
    notices = {"ours": [], "plotly": []}
    for key, fig in (("ours", figure), ("plotly", twin)):
        for trace in fig.data:
            trace.on_change(lambda trace, *values, key=key: notices[key].append(trace.name), "x", "y", "z")

    L.LiveviewUpdate(scale_factor=40, auto_zoom=False)
    for index, ((name, got), (_, old)) in enumerate(zip(columns(figure), columns(twin))):
        if any(not np.array_equal(got[a], old[a], equal_nan=True) for a in "xyz"):
            twin.update_traces(**got, selector=index)
    assert sorted(notices["ours"]) == sorted(notices["plotly"])
    assert notices["ours"].count("TwoHeadElements") == 2

    assert set(MOVED) <= set(notices["ours"])
    for ours, theirs in zip(figure.data, twin.data):
        for axis in "xyz":
            got, want = getattr(ours, axis), getattr(theirs, axis)
            assert type(got) is type(want)
            if ours.name in MOVED:
                assert got.dtype == want.dtype and not got.flags.writeable and got.flags.c_contiguous
            np.testing.assert_array_equal(np.array(got, dtype=float), np.array(want, dtype=float))
            assert [type(v) for v in got] == [type(v) for v in want]
    first, second = (t for t in figure.data if t.name == "TwoHeadElements")
    assert first.x is not second.x
    np.testing.assert_array_equal(first.x, second.x)
    assert L._allData["NodeCoordDispDict"][3] != tuple(M.displaced(0)[3])


def test_a_batch_of_the_callers_own_holds_the_move_until_it_ends(figure):
    before = {name: cols["x"] for name, cols in columns(figure)}
    with figure.batch_update():
        L.LiveviewUpdate(scale_factor=40, auto_zoom=False)
        for name, cols in columns(figure):
            np.testing.assert_array_equal(cols["x"], before[name])
    after = dict(columns(figure))
    assert not np.array_equal(after["TwoHeadElements"]["x"], before["TwoHeadElements"], equal_nan=True)
    assert not np.array_equal(after["ShellElements"]["x"], before["ShellElements"], equal_nan=True)
