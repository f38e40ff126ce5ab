"""Displaced volume elements keep their own faces: each element's surface
triangles, outer faces and outlines are decided on its undeformed
coordinates, and a displaced drawing (deformed shape, animation frames, GIF,
live figure) puts the displaced nodes on them, so its outline has the same
points in the same order as the model figure's."""
import io
import math
import os
import sys

import numpy as np
import plotly.graph_objects as go
import pytest
from PIL import Image

from conftest import REPO
from drawing_checks import plain
from drawing_checks import surface_family_options as options
from quorvane import Liveview as L
from quorvane import Reelview, Scaffview, Tremorview, Warpview
from quorvane import _Glyphcore as G

ops = pytest.importorskip("openseespy.opensees")
sys.path.insert(0, os.path.join(REPO, "bench"))
import animation_pages as bench  # noqa: E402

BRICK = {1: (0.0, 0.0, 0.0), 2: (1.0, 0.0, 0.0), 3: (1.0, 1.0, 0.0), 4: (0.0, 1.0, 0.0), 5: (0.0, 0.0, 1.0),
         6: (1.0, 0.0, 1.0), 7: (1.0, 1.0, 1.0), 8: (0.0, 1.0, 1.0)}
# Node 7 lifted a little: the three faces through it are no longer plane.
WARPED = {**BRICK, 7: (1.0, 1.0, 1.02)}


def runs(values):
    """The runs of a column between its separators (None or NaN)."""
    out, run = [], []
    for v in values:
        if v is None or (isinstance(v, float) and math.isnan(v)):
            out.append(run)
            run = []
        else:
            run.append(v)
    assert run == []
    return out


def tags_of(trace, tag=int):
    """The node tag of every outline point, from the hover texts (None at the separators)."""
    return [None if t is None else tag(t.split("<br>")[0].split(": ")[1]) for t in trace.hovertext]


def one_brick(displaced=None):
    data = {"VolumeElements": [1], "EleTagNodes": {1: list(BRICK)},
            "NodeCoordDict": {n: list(c) for n, c in BRICK.items()}}
    if displaced is not None:
        data["NodeCoordDispDict"] = {n: list(c) for n, c in displaced.items()}
    return data


def draw(data):
    fig = go.Figure()
    G._PlotVolumeElements(fig, data, **options())
    return fig.data


def test_a_warped_brick_keeps_its_six_quadrilaterals():
    model_mesh, model_outline = draw(one_brick())
    mesh, outline = draw(one_brick(WARPED))
    assert [len(r) for r in runs(plain(outline.x))] == [5] * 6
    # The same points in the same order, each at its displaced place.
    assert tags_of(outline) == tags_of(model_outline)
    for axis, name in enumerate("xyz"):
        assert plain(getattr(outline, name)) == [None if t is None else WARPED[t][axis] for t in tags_of(outline)]
        assert plain(getattr(mesh, name)) == [WARPED[n][axis] for n in BRICK] + [None]
    # The surface mesh keeps the model figure's triangles.
    for name in "ijk":
        assert plain(getattr(mesh, name)) == plain(getattr(model_mesh, name))
    # Found anew on the warped coordinates, the faces would split into triangles.
    plates = G._FindSidePlates(one_brick(WARPED)["NodeCoordDispDict"], list(BRICK))
    assert sorted(len(p) for p in plates) != [4] * 6


def test_the_update_keeps_the_drawn_faces_in_frames_and_in_place():
    drawn_mesh, drawn_outline = draw(one_brick())
    data = one_brick(WARPED)
    names, (mesh, outline) = G._UpdateVolumeElements(None, data)
    assert names == ["FilledVolumeElements", "VolumeElements"]
    assert len(plain(outline.x)) == len(plain(drawn_outline.x)) == 36
    for name in "ijk":
        assert plain(getattr(mesh, name)) == plain(getattr(drawn_mesh, name))
    fig = go.Figure()
    G._PlotVolumeElements(fig, one_brick(), **options())
    G._UpdateVolumeElements(fig, data)
    assert plain(fig.data[1].x) == plain(outline.x) and plain(fig.data[1].z) == plain(outline.z)
    assert plain(fig.data[0].z) == plain(mesh.z)


def test_an_element_without_undeformed_coordinates_is_shaped_where_it_is_drawn():
    data = one_brick(WARPED)
    del data["NodeCoordDict"]
    _, (mesh, outline) = G._UpdateVolumeElements(None, data)
    expected = [G._SortPremeterNodes(data["NodeCoordDispDict"], p)
                for p in G._FindSidePlates(data["NodeCoordDispDict"], list(BRICK))]
    assert [len(r) for r in runs(plain(outline.x))] == [len(o) for o in expected]
    # The same when the undeformed coordinates lack one of its nodes.
    data["NodeCoordDict"] = {n: list(c) for n, c in BRICK.items() if n != 7}
    _, (mesh2, outline2) = G._UpdateVolumeElements(None, data)
    assert plain(outline2.x) == plain(outline.x) and plain(mesh2.i) == plain(mesh.i)


def test_replaced_helpers_are_asked_on_the_undeformed_coordinates(monkeypatch):
    seen = []
    real_find, real_sort, real_mesh = G._FindSidePlates, G._SortPremeterNodes, G._meshv

    def find(coords, elenodes):
        seen.append(coords[7][2])
        return real_find(coords, elenodes)

    def sort(coords, plate):
        seen.append(coords[7][2])
        return real_sort(coords, plate)

    def mesh(pts, lasttag):
        seen.append(pts[6][2])
        return real_mesh(pts, lasttag)

    expected = draw(one_brick(WARPED))  # drawn once by the module's own helpers
    monkeypatch.setattr(G, "_FindSidePlates", find)
    monkeypatch.setattr(G, "_SortPremeterNodes", sort)
    monkeypatch.setattr(G, "_meshv", mesh)
    mesh_trace, outline = draw(one_brick(WARPED))
    # One mesh, one face search and six outlines, all on the undeformed coordinates.
    assert seen == [1.0] * 8 and [len(r) for r in runs(plain(outline.x))] == [5] * 6
    assert plain(outline.x) == plain(expected[1].x) and plain(mesh_trace.i) == plain(expected[0].i)
    assert max(v for v in plain(outline.z) if v is not None) == 1.02


def test_the_kept_shapes_follow_a_change_of_the_undeformed_coordinates():
    data = one_brick(WARPED)
    first = draw(data)[1]
    # The same element, now undeformed as the warped brick: its faces are found anew.
    data["NodeCoordDict"] = {n: list(c) for n, c in WARPED.items()}
    second = draw(data)[1]
    assert len(runs(plain(second.x))) == len(G._FindSidePlates(data["NodeCoordDict"], list(BRICK))) != 6
    data["NodeCoordDict"] = {n: list(c) for n, c in BRICK.items()}
    assert plain(draw(data)[1].x) == plain(first.x)


@pytest.mark.parametrize("tags", [[11, 12, 13, 14, 15, 16, 17, 18], ["h", "g", "f", "e", "d", "c", "b", "a"],
                                  [1, 2, 3, 4, 5, 6, 7, 8]])
def test_the_kept_shapes_follow_new_node_tags_at_the_same_places(tags):
    draw(one_brick(WARPED))
    relabelled = {"VolumeElements": [1], "EleTagNodes": {1: list(tags)},
                  "NodeCoordDict": {t: list(BRICK[n]) for t, n in zip(tags, BRICK)},
                  "NodeCoordDispDict": {t: list(WARPED[n]) for t, n in zip(tags, BRICK)}}
    outline = draw(relabelled)[1]
    shape = relabelled["NodeCoordDict"]
    expected = [G._SortPremeterNodes(shape, p) for p in G._FindSidePlates(shape, list(tags))]
    assert tags_of(outline, str) == [None if t is None else str(t) for o in expected for t in list(o) + [None]]


# ---- a stdBrick block in openseespy after a static analysis

NX, NY, NZ = 4, 4, 3


def tag(i, j, k):
    return (k * (NY + 1) + j) * (NX + 1) + i + 1


def brick_block(steps=1):
    """A 4 x 4 x 3 block of stdBrick elements fixed at its base, pushed
    sideways and down at its top; a static analysis in `steps` steps."""
    bench.brick_block(NX, NY, NZ, height=0.8, material=(2000.0, 0.25), push=lambda i, j: (3.0 + i, 1.0, -2.0 - j))
    bench.static_analysis(steps, system="BandGen")


def analysed_block():
    brick_block()
    assert ops.analyze(1) == 0


@pytest.fixture
def in_tmp(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    Reelview._AllDataDict = None
    yield tmp_path
    Reelview._AllDataDict = None


def captured(monkeypatch, module):
    """The figures handed to the module's HTML writer (no file is written)."""
    figures = []
    monkeypatch.setattr(module, "_plot", lambda fig, **kwargs: figures.append(fig))
    return figures


def trace(fig, name):
    (found,) = [t for t in fig.data if t.name == name]
    return found


def at_displaced(scale):
    return {t: [c + scale * d for c, d in zip(ops.nodeCoord(t), ops.nodeDisp(t)[:3])] for t in ops.getNodeTags()}


def tags_at(model_outline):
    """The node tag of every point of a model figure's outline (None at the separators)."""
    where = {tuple(ops.nodeCoord(t)): t for t in ops.getNodeTags()}
    points = zip(*(np.asarray(getattr(model_outline, name), dtype=float) for name in "xyz"))
    return [None if math.isnan(p[0]) else where[tuple(float(v) for v in p)] for p in points]


def assert_on_displaced_nodes(outline, model_outline, at):
    """The outline has the model figure's points in its order, each node at `at`."""
    tags = tags_at(model_outline)
    assert len(outline.x) == len(tags)
    for axis, name in enumerate("xyz"):
        expected = np.array([math.nan if t is None else at[t][axis] for t in tags])
        np.testing.assert_allclose(np.asarray(getattr(outline, name), dtype=float), expected, rtol=1e-12,
                                   atol=1e-12)


@pytest.mark.parametrize("scale", [1, 25])
def test_warpview_draws_the_model_figures_outline_displaced(in_tmp, monkeypatch, scale):
    analysed_block()
    model_figures = captured(monkeypatch, Scaffview)
    Scaffview.Scaffview(3)
    deformed = captured(monkeypatch, Warpview)
    Warpview.Warpview(3, scale_factor=scale)
    model_outline = trace(model_figures[0], "VolumeElements")
    outline = trace(deformed[0], "VolumeElements")
    assert len(model_outline.x) == 48 * 6 * 6
    assert_on_displaced_nodes(outline, model_outline, at_displaced(scale))
    assert list(outline.marker.color) == list(model_outline.marker.color)
    model_mesh, mesh = trace(model_figures[0], "FilledVolumeElements"), trace(deformed[0], "FilledVolumeElements")
    for name in "ijk":
        np.testing.assert_array_equal(getattr(mesh, name), getattr(model_mesh, name))
    # Found anew on the displaced coordinates, the faces would not be the model's.
    model = Warpview._GetOpsData("")
    moved = Warpview._GetOpsDisp(model, scale, 3, "")["NodeCoordDispDict"]
    found = sum(len(G._FindSidePlates(moved, model["EleTagNodes"][e])) for e in model["VolumeElements"])
    assert found != 48 * 6


def test_tremorview_draws_the_model_figures_outline_in_the_mode_shape(in_tmp, monkeypatch):
    brick_block()
    for t in ops.getNodeTags():
        if ops.nodeCoord(t)[2] > 0:
            ops.mass(t, 1.0, 1.0, 1.0)
    model_figures = captured(monkeypatch, Scaffview)
    Scaffview.Scaffview(3)
    mode_shapes = captured(monkeypatch, Tremorview)
    Tremorview.Tremorview(3, mode_number=2, scale_factor=40)
    model_outline = trace(model_figures[0], "VolumeElements")
    outline = trace(mode_shapes[0], "VolumeElements")
    assert len(outline.x) == len(model_outline.x) == 48 * 6 * 6
    assert not np.allclose(np.asarray(outline.x, dtype=float), np.asarray(model_outline.x, dtype=float),
                           equal_nan=True)
    model_mesh, mesh = trace(model_figures[0], "FilledVolumeElements"), trace(mode_shapes[0], "FilledVolumeElements")
    for name in "ijk":
        np.testing.assert_array_equal(getattr(mesh, name), getattr(model_mesh, name))


def record_block(steps=3):
    brick_block(steps)
    Reelview.RecorderReset()
    for _ in range(steps):
        assert ops.analyze(1) == 0
        Reelview.Record()
    return Reelview._RecorderReadStepListAll()


def test_every_animation_frame_keeps_each_traces_point_count(in_tmp, monkeypatch):
    steps = record_block(3)
    shown = []
    monkeypatch.setattr(go.Figure, "show", lambda self, *a, **k: shown.append(self))
    Reelview.PlotAnime(1, scale_factor=20)
    (fig,) = shown
    assert len(fig.frames) == 3
    for frame in fig.frames:
        for at, new in zip(frame.traces, frame.data):
            drawn = fig.data[at]
            assert new.type == drawn.type
            for name in ("x", "y", "z", "i", "j", "k") if new.type == "mesh3d" else "xyz":
                assert len(getattr(new, name)) == len(getattr(drawn, name)), (drawn.name, name)
    last = fig.frames[-1]
    outline = last.data[list(last.traces).index(next(k for k, t in enumerate(fig.data) if t.name == "VolumeElements"))]
    coords = Reelview._GetOpsData("")["NodeCoordDict"]
    at = {t: [c + 20 * d for c, d in zip(coords[t], steps[-1][t][:3])] for t in coords}
    assert_on_displaced_nodes(outline, trace(fig, "VolumeElements"), at)


def counts_of(fig):
    return {t.name: (len(t.x), len(t.i) if t.type == "mesh3d" else None) for t in fig.data}


def test_every_gif_image_keeps_each_traces_point_count(in_tmp, monkeypatch):
    steps = record_block(2)
    states = []

    def image(fig, format=None):
        states.append((counts_of(fig), go.Scatter3d(trace(fig, "VolumeElements"))))
        buffer = io.BytesIO()
        Image.new("RGB", (8, 8), (0, 0, 0)).save(buffer, format="PNG")
        return buffer.getvalue()

    monkeypatch.setattr(go.Figure, "to_image", lambda self, **k: image(self, **k))
    Reelview.PlotAnimeGif(scale_factor=20)
    assert len(states) == 3  # the drawn model, then each step
    assert states[0][0]["VolumeElements"][0] == 48 * 6 * 6
    assert all(counts == states[0][0] for counts, _ in states)
    coords = Reelview._GetOpsData("")["NodeCoordDict"]
    at = {t: [c + 20 * d for c, d in zip(coords[t], steps[-1][t][:3])] for t in coords}
    assert_on_displaced_nodes(states[-1][1], states[0][1], at)


def test_every_live_move_keeps_each_traces_point_count(live_globals, in_tmp, monkeypatch):
    monkeypatch.setattr(L, "_disp", lambda fig: None)
    brick_block(3)
    L.LiveviewObj()
    fig = L._figReal
    counts = counts_of(fig)
    model_outline = go.Scatter3d(trace(fig, "VolumeElements"))
    for scale in (1, 30, 30):
        assert ops.analyze(1) == 0
        L.LiveviewUpdate(scale_factor=scale)
        assert counts_of(fig) == counts
        assert_on_displaced_nodes(trace(fig, "VolumeElements"), model_outline, at_displaced(scale))
        mesh = trace(fig, "FilledVolumeElements")
        at = at_displaced(scale)
        for axis, name in enumerate("xyz"):
            xs = np.asarray(getattr(mesh, name), dtype=float)
            expected = [v for e in L._allData["VolumeElements"]
                        for v in [at[n][axis] for n in L._allData["EleTagNodes"][e]] + [math.nan]]
            np.testing.assert_allclose(xs, expected, rtol=1e-12, atol=1e-12)
