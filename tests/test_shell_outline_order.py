"""The outline of eight- and nine-node quadrilaterals walks their perimeter.

OpenSees lists the nodes of quad8n, quad9n and the nine-node shells as the
four corners, the four mid-sides and (nine nodes) the centre. Their outline
goes corner, mid-side, corner, ..., back to the first corner; a nine-node
element's centre stands alone after it, with its marker and hover text. The
mesh keeps the node order, and every figure, animation frame and in-place
move keeps the drawn trace's points."""
import math

import plotly.graph_objects as go
import pytest

import surface_reference as ref
from drawing_checks import assert_stored_as_plotly_checks_it, captured, plain, same_drawing
from drawing_checks import surface_family_options as options
from quorvane import _Glyphcore as G

ops = pytest.importorskip("openseespy.opensees")

PERIMETER = (0, 4, 1, 5, 2, 6, 3, 7)


# ---------------------------------------------------------------- models

def quad_strip(kind):
    """Two quad8n or quad9n elements side by side in a 2-D plane-stress model
    (a 4 x 2 wall, elements 2 x 2), its foot fixed, a lateral and a vertical
    load at the top, the static analysis objects set. Returns the element
    tags and their node lists in OpenSees order."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 2)
    tag = lambda i, j: 1 + i + 5 * j
    for j in range(3):
        for i in range(5):
            if kind == "quad8n" and i % 2 == 1 and j == 1:
                continue  # the quad8n elements have no centre node
            ops.node(tag(i, j), float(i), float(j))
    for i in range(5):
        ops.fix(tag(i, 0), 1, 1)
    ops.nDMaterial("ElasticIsotropic", 1, 1000.0, 0.25)
    for ele, i0 in ((1, 0), (2, 2)):
        nodes = [tag(i0, 0), tag(i0 + 2, 0), tag(i0 + 2, 2), tag(i0, 2),
                 tag(i0 + 1, 0), tag(i0 + 2, 1), tag(i0 + 1, 2), tag(i0, 1)]
        if kind == "quad9n":
            nodes.append(tag(i0 + 1, 1))
        ops.element(kind, ele, *nodes, 1.0, "PlaneStress", 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(tag(4, 2), 20.0, -10.0)
    static_analysis()
    return {e: list(ops.eleNodes(e)) for e in (1, 2)}


def nine_node_plate():
    """Two ShellMITC9 elements in a horizontal 3-D plate (4 x 2), one edge
    fixed, a vertical load at the far corner."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    tag = lambda i, j: 1 + i + 5 * j
    for j in range(3):
        for i in range(5):
            ops.node(tag(i, j), float(i), float(j), 1.0)
    for j in range(3):
        ops.fix(tag(0, j), 1, 1, 1, 1, 1, 1)
    ops.section("ElasticMembranePlateSection", 1, 3.0e4, 0.2, 0.2, 0.0)
    for ele, i0 in ((1, 0), (2, 2)):
        ops.element("ShellMITC9", ele, tag(i0, 0), tag(i0 + 2, 0), tag(i0 + 2, 2), tag(i0, 2),
                    tag(i0 + 1, 0), tag(i0 + 2, 1), tag(i0 + 1, 2), tag(i0, 1), tag(i0 + 1, 1), 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(tag(4, 2), 0.0, 0.0, -1.0, 0.0, 0.0, 0.0)
    static_analysis()
    return {e: list(ops.eleNodes(e)) for e in (1, 2)}


def static_analysis():
    ops.constraints("Plain")
    ops.numberer("RCM")
    ops.system("BandGeneral")
    ops.test("NormDispIncr", 1e-8, 10)
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 0.25)
    ops.analysis("Static")


MODELS = {"quad8n": lambda: quad_strip("quad8n"), "quad9n": lambda: quad_strip("quad9n"),
          "ShellMITC9": nine_node_plate}


@pytest.fixture(params=list(MODELS))
def model(request, tmp_path, monkeypatch):
    """A model of that kind built in the interpreter; the test runs in its own folder."""
    monkeypatch.chdir(tmp_path)
    elements = MODELS[request.param]()
    yield elements
    ops.wipe()


# ---------------------------------------------------------------- checks

def runs(trace):
    """The outline's runs of points between breaks, as (x, y, z) tuples."""
    out, run = [], []
    for p in zip(plain(trace.x), plain(trace.y), plain(trace.z)):
        if any(v is None or (isinstance(v, float) and math.isnan(v)) for v in p):
            out.append(run)
            run = []
        else:
            run.append(p)
    assert run == [], "the outline ends with a break"
    return out


def node_at(point, coords):
    """The one node whose coordinates are the point's."""
    near = [t for t, c in coords.items()
            if all(abs(a - b) <= 1e-9 * (1.0 + abs(b)) for a, b in zip(point, list(c)[:3]))]
    assert len(near) == 1, (point, near)
    return near[0]


def assert_walks_the_edges(trace, coords, elements):
    """Per element, in order: a closed run that steps from corner to adjacent
    mid-side to corner along every half edge, then, for nine nodes, the
    centre alone."""
    found = runs(trace)
    for nodes in elements.values():
        tags = [node_at(p, coords) for p in found.pop(0)]
        assert tags == [nodes[k] for k in PERIMETER] + [nodes[0]]
        edges = {frozenset((nodes[k], nodes[4 + k])) for k in range(4)}
        edges |= {frozenset((nodes[4 + k], nodes[(k + 1) % 4])) for k in range(4)}
        steps = {frozenset(pair) for pair in zip(tags, tags[1:])}
        assert steps == edges  # every step runs along an edge, and the walk covers them all
        if len(nodes) == 9:
            assert [node_at(p, coords) for p in found.pop(0)] == [nodes[8]]
    assert found == []


def point_count(trace):
    return len(trace.x)


def outline_of(fig, name="ShellElementsLinePoints"):
    found = [t for t in fig.data if t.name == name]
    assert len(found) == 1
    return found[0]




# ---------------------------------------------------------------- figures

def test_the_model_figure_outlines_along_the_edges(model, monkeypatch):
    from quorvane import Scaffview as S

    figures = captured(monkeypatch, S)
    data = G._GetOpsData("")
    assert data["ShellElements"] == [1, 2] and data["VolumeElements"] == []
    S.Scaffview(6, onhover_message=True, Nodes_color_tag=[7, 9], Nodes_color=["red", "blue"],
                Nodes_Size_tag=[7], Nodes_Size=[8])
    fig = figures[0]
    coords = data["NodeCoordDict"]
    outline = outline_of(fig)
    assert_walks_the_edges(outline, coords, model)
    count = point_count(outline)
    assert len(outline.marker.color) == len(outline.marker.size) == len(outline.hovertext) == count
    # Each centre node keeps its marker and hover text, alone between two breaks.
    texts, colours, sizes = list(outline.hovertext), list(outline.marker.color), list(outline.marker.size)
    for nodes in model.values():
        if len(nodes) == 9:
            centre = nodes[8]
            at = [k for k, text in enumerate(texts) if isinstance(text, str) and text.startswith(f"NodeTag: {centre}<")]
            assert len(at) == 1
            k = at[0]
            assert plain(outline.x)[k - 1] is None and plain(outline.x)[k + 1] is None
            assert colours[k] == {7: "red", 9: "blue"}.get(centre, "black") and sizes[k] == (8 if centre == 7 else 3)
    # The mesh holds every element's nodes in node order.
    mesh = [t for t in fig.data if t.name == "ShellElements"][0]
    assert plain(mesh.x) == [coords[n][0] for nodes in model.values() for n in nodes]
    assert plain(mesh.z) == [coords[n][2] for nodes in model.values() for n in nodes]


def test_the_deformed_figure_and_its_shadow_outline_along_the_edges(model, monkeypatch):
    from quorvane import Warpview as W

    ops.analyze(1)
    figures = captured(monkeypatch, W)
    W.Warpview(6, scale_factor=5)
    fig = figures[0]
    data = G._GetOpsData("")
    moved = G._GetOpsDisp(data, 5)["NodeCoordDispDict"]
    assert any(moved[t] != data["NodeCoordDict"][t] for t in moved)
    assert_walks_the_edges(outline_of(fig), moved, model)
    assert_walks_the_edges(outline_of(fig, "ShadowShell"), data["NodeCoordDict"], model)
    assert point_count(outline_of(fig)) == point_count(outline_of(fig, "ShadowShell"))


@pytest.fixture
def shown(monkeypatch):
    figures = []
    monkeypatch.setattr(go.Figure, "show", lambda self, *a, **k: figures.append(self))
    return figures


def test_animation_frames_keep_the_drawn_outline(model, shown):
    from quorvane import Reelview as R

    R._AllDataDict = None
    R.RecorderReset()
    for _ in range(3):
        ops.analyze(1)
        R.Record()
    try:
        R.PlotAnime(1, scale_factor=5)
    finally:
        R._AllDataDict = None
    fig = shown[0]
    outline = outline_of(fig)
    at = list(fig.data).index(outline)
    mesh_at = [k for k, t in enumerate(fig.data) if t.name == "ShellElements"][0]
    data = G._GetOpsData("")
    assert_walks_the_edges(outline, data["NodeCoordDict"], model)
    assert len(fig.frames) == 3
    for frame in fig.frames:
        traces = list(frame.traces)
        assert point_count(frame.data[traces.index(at)]) == point_count(outline)
        assert len(frame.data[traces.index(mesh_at)].x) == len(fig.data[mesh_at].x)
    last = fig.frames[-1]
    moved = G._GetOpsDisp(data, 5)["NodeCoordDispDict"]
    assert_walks_the_edges(last.data[list(last.traces).index(at)], moved, model)


def test_live_moves_keep_the_drawn_outline(model, live_globals, monkeypatch):
    from quorvane import Liveview as L

    monkeypatch.setattr(L, "_disp", lambda fig: None)
    L.LiveviewObj(onhover_message=True)
    fig = L._figReal
    before = outline_of(fig)
    count, texts = point_count(before), list(before.hovertext)
    mesh_count = len(outline_of(fig, "ShellElements").x)
    ops.analyze(1)
    L.LiveviewUpdate(scale_factor=5)
    after = outline_of(fig)
    assert point_count(after) == count and list(after.hovertext) == texts
    assert len(outline_of(fig, "ShellElements").x) == mesh_count
    data = G._GetOpsData("")
    assert_walks_the_edges(after, G._GetOpsDisp(data, 5)["NodeCoordDispDict"], model)


# ---------------------------------------------------------------- the drawing functions

def square(size, nodes):
    """Node tag -> coordinates of an eight- or nine-node square of side `size`
    at the origin, tags `nodes` in OpenSees order."""
    h = size / 2
    at = [(0, 0), (size, 0), (size, size), (0, size), (h, 0), (size, h), (h, size), (0, h), (h, h)]
    return {n: [float(x), float(y), 0.0] for n, (x, y) in zip(nodes, at)}


def mixed(**extra):
    """A nine-node, an eight-node, a six-node and a four-node shell."""
    nine, eight = list(range(1, 10)), list(range(11, 19))
    coords = square(2.0, nine)
    coords.update({n: [c[0] + 3.0, c[1], 0.0] for n, c in square(2.0, eight).items()})
    six = [21, 22, 23, 24, 25, 26]
    coords.update({21: [0.0, 3.0, 0.0], 22: [2.0, 3.0, 0.0], 23: [0.0, 5.0, 0.0], 24: [1.0, 3.0, 0.0],
                   25: [1.0, 4.0, 0.0], 26: [0.0, 4.0, 0.0]})
    four = [31, 32, 33, 34]
    coords.update({31: [3.0, 3.0, 0.0], 32: [5.0, 3.0, 0.0], 33: [5.0, 5.0, 0.0], 34: [3.0, 5.0, 0.0]})
    data = {"ShellElements": [1, 2, 3, 4], "EleTagNodes": {1: nine, 2: eight, 3: six, 4: four},
            "NodeCoordDict": coords}
    data.update(extra)
    return data


def expected_outline(data, axis, coords=None):
    coords = coords or data["NodeCoordDict"]
    out = []
    for ele in data["ShellElements"]:
        nodes = data["EleTagNodes"][ele]
        walk = [nodes[k] for k in PERIMETER] if len(nodes) in (8, 9) else nodes
        out += [coords[n][axis] for n in walk] + [coords[nodes[0]][axis], None]
        out += [v for n in nodes[8:] for v in (coords[n][axis], None)]
    return out


def test_the_outline_walks_the_perimeter_and_the_mesh_keeps_the_node_order():
    data = mixed()
    fig = go.Figure()
    G._PlotShellElements(fig, data, **options(nodes_tag_color_dict={9: "red"}, nodes_tag_size_dict={9: 7}))
    mesh, outline = fig.data
    for axis, name in enumerate("xyz"):
        assert plain(getattr(outline, name)) == expected_outline(data, axis)
    coords = data["NodeCoordDict"]
    assert plain(mesh.x) == [coords[n][0] for e in data["ShellElements"] for n in data["EleTagNodes"][e]]
    # the six-node and four-node shells keep today's outline: their nodes in node order
    assert plain(outline.x)[22:] == [0.0, 2.0, 0.0, 1.0, 1.0, 0.0, 0.0, None, 3.0, 5.0, 5.0, 3.0, 3.0, None]
    texts = plain(outline.hovertext)
    assert texts[9:12] == [None, "NodeTag: 9<br>Coord: [1.0, 1.0, 0.0]<br><br>", None]
    assert list(outline.marker.color)[9:12] == ["black", "red", "black"]
    assert list(outline.marker.size)[9:12] == [3, 7, 3]
    # the triangles still index each shell's own nodes
    first = G.ShellSimplices([coords[n] for n in data["EleTagNodes"][1]])
    assert [list(t) for t in zip(plain(mesh.i), plain(mesh.j), plain(mesh.k))][:len(first)] == first


@pytest.mark.parametrize("changes", [{}, dict(plotgray=True), dict(onhover_message=False),
                                     dict(nodes_data_tag=[9, 13], nodes_data=["centre", "corner"])])
def test_same_as_the_steps_written_out(changes):
    fig = same_drawing(G._PlotShellElements, ref.plot_shells, mixed(), **changes)
    assert_stored_as_plotly_checks_it(fig)


@pytest.mark.parametrize("coordinates", ["floats", "ints"])
def test_moves_in_place_and_frames_hold_the_drawn_points(coordinates):
    data = mixed()
    if coordinates == "ints":  # the general route of the in-place move
        data["NodeCoordDict"] = {n: [int(v) for v in c] for n, c in data["NodeCoordDict"].items()}
    fig = go.Figure()
    G._PlotShellElements(fig, data, **options())
    counts = [len(t.x) for t in fig.data]
    moved = {n: [c[0] + 0.5, c[1] * 2, c[2] + 0.25 * c[0]] for n, c in data["NodeCoordDict"].items()}
    data["NodeCoordDispDict"] = moved
    names, (mesh, outline) = G._UpdateShellElements(None, data)
    assert [len(mesh.x), len(outline.x)] == counts
    ref_names, (ref_mesh, ref_outline) = ref.update_shells(None, data)
    assert names == ref_names
    for name in "xyz":
        assert plain(getattr(outline, name)) == plain(getattr(ref_outline, name))
        assert plain(getattr(mesh, name)) == plain(getattr(ref_mesh, name))
    assert plain(outline.x) == expected_outline(data, 0, moved)
    assert G._UpdateShellElements(fig, data) is None
    assert [len(t.x) for t in fig.data] == counts
    for name in "xyz":
        assert plain(getattr(fig.data[1], name)) == plain(getattr(outline, name))
        assert plain(getattr(fig.data[0], name)) == plain(getattr(mesh, name))
