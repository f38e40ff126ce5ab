"""The shared compact-output steps on figures no entry function makes yet:
frames, figure dictionaries, figure subclasses, and the columns that must
stay columns for plotly.js to draw the same picture."""
import json
import os
import shutil

import numpy as np
import plotly.graph_objects as go
import plotly.io as pio
import pytest

from compact_pages import expanded_repeats, expanded_traces, plotted_figure
from conftest import REPO
from native_build import build_module

SOURCES = ["figures/shared/compact_figure.cpp", "figures/shared/compact_page.cpp",
           "figures/shared/figure_columns.cpp", "figures/shared/foldable_columns.cpp"]


@pytest.fixture(scope="module")
def check(tmp_path_factory):
    return build_module(tmp_path_factory.mktemp("compact_module"), "compact_figure_check",
                        os.path.join(REPO, "tests", "cpp", "compact_figure_module.cpp"), *SOURCES)


def segments(count, shift=0.0):
    """`count` two-point segments with separator points, as the drawings make them."""
    points = np.full((3 * count, 3), np.nan)
    for i in range(count):
        points[3 * i] = (i + shift, 0.0, 0.0)
        points[3 * i + 1] = (i + shift, 1.0, 0.5)
    return points


def segment_trace(count, shift=0.0, **changes):
    points = segments(count, shift)
    n = len(points)
    spec = dict(x=points[:, 0], y=points[:, 1], z=points[:, 2], mode="lines+markers+text", name="segments",
                line=dict(color=np.array(["black"] * n, dtype=object), width=3),
                marker=dict(color=np.array(["black"] * n, dtype=object), size=np.full(n, 5)),
                text=np.array([""] * n, dtype=object), textposition=["top left", "top left", "middle center"] * count,
                hovertext=[f"point {i}" for i in range(n)], hoverinfo="text",
                hoverlabel=dict(bgcolor="rgba(0, 0, 0, 1)"))
    spec.update(changes)
    return go.Scatter3d(**spec)


def animated_figure(count=40):
    fig = go.Figure(data=[segment_trace(count)],
                    frames=[go.Frame(data=[segment_trace(count, shift=0.1 * k)], name=str(k)) for k in range(3)])
    fig.update_layout(title="frames")
    return fig


def plotly_dict(fig):
    return json.loads(pio.to_json(fig, validate=False, remove_uids=False))


def test_the_figure_stays_and_its_columns_are_shared(check):
    fig = animated_figure()
    before = pio.to_json(fig)
    compact = check.compact_figure(fig)
    assert pio.to_json(fig) == before
    assert compact["data"][0]["x"] is fig.data[0]["x"]          # no copy of the number columns
    assert compact["data"][0]["line"]["color"] == "black" and compact["data"][0]["text"] == ""
    assert compact["data"][0] is not fig._data[0] and compact["layout"] is not fig._layout
    full = plotly_dict(fig)
    written = json.loads(pio.to_json(compact, validate=False, remove_uids=False))
    assert expanded_traces(written["data"], full["data"]) == full["data"]
    assert written["layout"] == full["layout"]
    assert len(written["frames"]) == 3
    for ours, theirs in zip(written["frames"], full["frames"]):
        assert expanded_traces(ours["data"], theirs["data"]) == theirs["data"]
        assert {k: v for k, v in ours.items() if k != "data"} == {k: v for k, v in theirs.items() if k != "data"}


def test_repeating_columns_expand_to_the_figures_columns(check):
    fig = animated_figure()
    compact = check.compact_figure(fig, True)
    trace = compact["data"][0]
    assert trace["textposition"] == {"__repeat__": ["top left", "top left", "middle center"], "length": 120}
    assert list(trace["marker"]["size"]["__repeat__"]) == [5] and trace["marker"]["size"]["length"] == 120
    assert isinstance(trace["hovertext"], list)  # every text differs: written whole
    full = plotly_dict(fig)
    written = json.loads(pio.to_json(compact, validate=False, remove_uids=False))
    assert expanded_traces(written["data"], full["data"]) == full["data"]
    for ours, theirs in zip(written["frames"], full["frames"]):
        assert expanded_traces(ours["data"], theirs["data"]) == theirs["data"]


def test_dictionaries_and_figures_with_their_own_dictionary(check):
    class Marked(go.Figure):
        def to_dict(self):
            d = super().to_dict()
            d["layout"]["title"] = {"text": "marked"}
            return d

    fig = Marked(data=[segment_trace(30)])
    assert check.compact_figure(fig)["layout"]["title"] == {"text": "marked"}
    as_dict = animated_figure().to_dict()
    compact = check.compact_figure(as_dict)
    assert compact["data"][0]["marker"]["color"] == "black" and len(compact["frames"]) == 3
    assert check.compact_traces([segment_trace(30)])[0]["text"] == ""


N = 90  # points of segment_trace(30)


@pytest.mark.parametrize(
    "changes, path, stays",
    [
        # one line colour other than the markers' would outline the markers in it
        (dict(marker=dict(color=np.array(["red"] * N, dtype=object), size=np.full(N, 5))), ("line", "color"), True),
        (dict(marker=dict(color=np.array(["red"] * N, dtype=object), size=np.full(N, 5))), ("marker", "color"), False),
        # ...unless the markers' outline colour is set, or no markers are drawn
        (dict(marker=dict(color=["red"] * N, size=np.full(N, 5), line=dict(color="blue"))), ("line", "color"), False),
        (dict(mode="lines", marker=dict(color=["red"] * N)), ("line", "color"), False),
        # with no hover label colour plotly.js takes the trace's colour for it
        (dict(hoverlabel=None), ("line", "color"), True),
        (dict(hoverlabel=None, hoverinfo="none"), ("line", "color"), False),
        # numbers are never folded: a colour scale, bubble sizes
        (dict(marker=dict(color=np.full(N, 2.0), size=np.full(N, 5))), ("marker", "color"), True),
        (dict(marker=dict(size=[5] * N)), ("marker", "size"), True),
        # columns that do not give every point its value, or hold other than texts
        (dict(text=["a"] * (N - 1)), ("text",), True),
        (dict(text=["a"] * (N - 1) + [None]), ("text",), True),
        (dict(text=["a"] * N), ("text",), False),
        (dict(error_z=dict(array=[0.1] * N)), ("line", "color"), True),
    ],
)
def test_columns_folded_only_where_plotly_draws_the_same(check, changes, path, stays):
    trace = check.compact_traces([segment_trace(30, **changes)])[0]
    value = trace
    for key in path:
        value = value[key]
    assert isinstance(value, (list, np.ndarray)) == stays, value


CHROMIUM = shutil.which("chromium")


@pytest.mark.skipif(CHROMIUM is None, reason="headless Chromium is installed by tools/setup")
def test_a_page_with_frames_hands_plotly_the_full_columns(check, tmp_path):
    import sys

    sys.path.insert(0, os.path.join(REPO, "bench"))
    from first_frame import Browser

    fig = animated_figure()
    page = tmp_path / "frames.html"
    check.write_compact_page(fig, str(page), {"auto_play": False}, False)
    text = page.read_text()
    frames_at = text.index("Plotly.addFrames(")
    frames, _ = json.JSONDecoder().raw_decode(text, text.index("[", frames_at))
    full = plotly_dict(fig)
    for ours, theirs in zip(expanded_repeats(frames), full["frames"]):
        assert expanded_traces(ours["data"], theirs["data"]) == theirs["data"]
    assert expanded_traces(plotted_figure(page)[0], full["data"]) == full["data"]
    with Browser() as browser:
        browser.load(str(page))
        seen = browser.evaluate(
            "(function(){var gd=document.querySelector('.js-plotly-plot');"
            "var frame=gd._transitionData._frames[2].data[0];"
            "return [gd.data[0].textposition.length, gd.data[0].marker.size.length,"
            " frame.textposition.length, frame.textposition[2], frame.marker.size[7]];})()")
    assert seen == [120, 120, 120, "middle center", 5]


# Two texts in no repeating order (the Thue-Morse sequence).
IRREGULAR = ["top center" if bin(i).count("1") % 2 else "middle right" for i in range(90)]


@pytest.mark.parametrize(
    "column, written",
    [
        (["top left", "top left", "middle center"] * 30, ("__repeat__", ["top left", "top left", "middle center"])),
        ([5] * 90, ("__repeat__", [5])),
        ([1.5, 2.5] * 45, ("__repeat__", [1.5, 2.5])),
        ([0.0, -0.0] * 45, ("__repeat__", [0.0, -0.0])),   # written apart, so kept apart
        ([1, 1.0] * 45, ("__repeat__", [1, 1.0])),         # an int and a float are written apart
        (IRREGULAR, ("__pick__", ["middle right", "top center"])),
        ([str(i % 17) for i in range(90)], None),           # too many distinct texts to pick from
        (["a"] * 63, None),                                 # too short to be worth it
        ([i % 9 for i in range(90)], None),                 # a pattern longer than eight entries
        ([None] * 90, None),
    ],
)
def test_repeating_and_picked_columns(check, column, written):
    n = len(column)
    trace = check.compact_traces([go.Scatter3d(x=list(range(n)), y=[0] * n, z=[0] * n, customdata=column)])[0]
    found = check.compact_figure({"data": [trace]}, True)["data"][0]["customdata"]
    if written is None:
        assert isinstance(found, list)
        return
    key, values = written
    assert list(found[key]) == values
    assert [repr(v) for v in expanded_repeats(found)] == [repr(v) for v in column]
