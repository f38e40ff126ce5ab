"""Outer faces, outlines and surface meshes of solid elements."""
import itertools
import math
import random

import pytest

from quorvane import _Glyphcore as G

import geometry_reference as ref
from geometry_reference import random_plates

CUBE = {1: (0, 0, 0), 2: (1, 0, 0), 3: (1, 1, 0), 4: (0, 1, 0), 5: (0, 0, 1), 6: (1, 0, 1), 7: (1, 1, 1), 8: (0, 1, 1)}
CUBE_FACES = [[1, 2, 3, 4], [1, 2, 5, 6], [1, 4, 5, 8], [2, 3, 6, 7], [3, 4, 7, 8], [5, 6, 7, 8]]
TET = {1: (0, 0, 0), 2: (1, 0, 0), 3: (0, 1, 0), 4: (0, 0, 1)}


def closed_cycle(outline, plate):
    """The outline visits every plate node once and returns to its start."""
    return outline[0] == outline[-1] and sorted(outline[:-1]) == sorted(plate)


def test_cube_faces_in_order():
    assert G._FindSidePlates(CUBE, [1, 2, 3, 4, 5, 6, 7, 8]) == CUBE_FACES
    assert G._FindSidePlates(NodeCoordDict=CUBE, elenodes=(1, 2, 3, 4, 5, 6, 7, 8)) == CUBE_FACES


def test_cube_outlines():
    outlines = [G._SortPremeterNodes(CUBE, face) for face in CUBE_FACES]
    assert outlines[1] == [1, 2, 6, 5, 1]  # from 1, nodes 2 and 5 are equally far: 2 comes first
    for face, outline in zip(CUBE_FACES, outlines):
        assert closed_cycle(outline, face)
        # consecutive outline nodes share an edge of the unit cube
        for a, b in zip(outline, outline[1:]):
            assert sum(abs(p - q) for p, q in zip(CUBE[a], CUBE[b])) == 1


def test_outline_walk_takes_the_nearest_unvisited_neighbour():
    # a square with node 3 halfway along the side from 1 to 2; tags chosen so
    # that a set of them yields 4's stand-in (8) first
    coords = {12: (0, 0, 0), 10: (1, 0, 0), 11: (0.5, 0, 0), 8: (0, 1, 0), 13: (1, 1, 0)}
    assert G._SortPremeterNodes(coords, [12, 10, 11, 8, 13]) == [8, 12, 11, 10, 13, 8]
    coords = {1: (0, 0, 0), 2: (1, 0, 0), 3: (0.5, 0, 0), 4: (0, 1, 0), 5: (1, 1, 0)}
    assert G._SortPremeterNodes(coords, [1, 2, 3, 4, 5]) == [1, 3, 2, 5, 4, 1]


def test_tetrahedron():
    assert G._FindSidePlates(TET, [1, 2, 3, 4]) == [[1, 2, 3], [1, 2, 4], [1, 3, 4], [2, 3, 4]]
    assert G._SortPremeterNodes(TET, [1, 2, 3]) == [1, 2, 3, 1]


def test_the_outline_starts_where_a_set_of_the_edge_nodes_starts():
    # the edge nodes in a set of ints: 8 comes before 1, 4 and 5
    assert G._SortPremeterNodes(CUBE, [1, 4, 5, 8])[0] == 8
    tags = {"a": (0, 0, 0), "b": (1, 0, 0), "c": (1, 1, 0), "d": (0, 1, 0)}
    outline = G._SortPremeterNodes(tags, ["a", "b", "c", "d"])
    # The set receives the edge nodes pair by pair (a-b, a-d, b-c, c-d), so
    # in the order a, b, d, c; with colliding hashes the order of insertion
    # decides which comes first.
    assert outline[0] == next(iter(set(["a", "b", "d", "c"])))


@pytest.mark.parametrize("plate, expected", [
    ([1, 2, 7, 8], False),
    ([1, 2, 3, 4], True),
    ([5, 6, 7, 8], True),
    ([1, 3, 6], False),
])
def test_outside_plate(plate, expected):
    assert G._isOutsidePlate(CUBE, [1, 2, 3, 4, 5, 6, 7, 8], plate) is expected
    assert G._isOutsidePlate(NodeCoordDict=CUBE, Elenodes=list(CUBE), PlateNodes=plate) is expected


def test_a_twin_of_the_plates_first_node_counts_as_the_positive_side():
    coords = dict(CUBE)
    coords[9] = (0, 0, 0)
    # node 9 sits on node 1 (dot product exactly 0: side 1); node 5 lies on the
    # negative side of the normal (0, 0, -1) of [1, 2, 3, 4]
    assert G._isOutsidePlate(coords, [1, 2, 3, 4, 9], [1, 2, 3, 4]) is True
    assert G._isOutsidePlate(coords, [1, 2, 3, 4, 5, 9], [1, 2, 3, 4]) is False
    assert G._isOutsidePlate(coords, [1, 4, 5, 9], [1, 4, 5]) is True


def test_a_plate_holding_every_node_is_outside(capsys):
    assert G._isOutsidePlate(CUBE, [1, 2, 3, 4], [1, 2, 3, 4]) is True
    assert capsys.readouterr().out == ""
    # not planar: printed, and still True
    assert G._isOutsidePlate(CUBE, [1, 2, 3, 7], [1, 2, 3, 7]) is True
    assert capsys.readouterr().out == "[1, 2, 3, 7] [1, 2, 3, 7]\n"


def test_a_plate_that_is_not_planar_prints_and_fails(capsys):
    # the message list stands in for the normal: its string times an int
    # offset is a string, and its second item is missing
    with pytest.raises(IndexError):
        G._isOutsidePlate(CUBE, [1, 2, 3, 4, 5, 6, 7, 8], [1, 2, 3, 7])
    assert capsys.readouterr().out == "[1, 2, 3, 4, 5, 6, 7, 8] [1, 2, 3, 7]\n"


def test_coincident_nodes_found_no_plate():
    coords = {1: (0, 0, 0), 2: (0, 0, 0), 3: (1, 0, 0), 4: (0, 1, 0)}
    assert G._FindSidePlates(coords, [1, 2, 3, 4]) == [[1, 3, 4], [2, 3, 4]]


@pytest.mark.parametrize("nodes", [[1, 2, 3, 4, 4, 5, 6, 7, 8], [1, 1, 2, 3, 4, 5, 6, 7, 8, 8], (1, 2, 3, 4, 5, 6, 7, 8)])
def test_repeated_tags_in_an_element(nodes):
    faces = G._FindSidePlates(CUBE, nodes)
    assert faces == ref._FindSidePlates(CUBE, nodes)
    assert [G._SortPremeterNodes(CUBE, f) for f in faces] == [ref._SortPremeterNodes(CUBE, f) for f in faces]


@pytest.mark.parametrize("plate", [[1, 2, 3, 3, 4], [1, 1, 2, 3], (3, 1, 2, 3, 4, 4)])
def test_repeated_tags_in_a_plate(plate):
    assert G._SortPremeterNodes(CUBE, plate) == ref._SortPremeterNodes(CUBE, plate)


def test_fewer_than_three_nodes_have_no_plates():
    assert G._FindSidePlates(CUBE, [1, 2]) == []
    assert G._FindSidePlates({}, [1, 2]) == []


def test_triangle_outline_has_four_entries():
    assert G._SortPremeterNodes(CUBE, [1, 2, 3]) == [1, 2, 3, 1]


def test_missing_tag_raises_key_error():
    with pytest.raises(KeyError):
        G._FindSidePlates(CUBE, [1, 2, 3, 99])
    with pytest.raises(KeyError):
        G._SortPremeterNodes(CUBE, [1, 2, 99])
    with pytest.raises(KeyError):
        G._isOutsidePlate(CUBE, [1, 2, 3, 99], [1, 2, 3])


def test_a_plate_without_edges_raises_index_error():
    with pytest.raises(IndexError):
        G._SortPremeterNodes(CUBE, [1])


# ---- mends

def wedge_from_brick():
    """A brick degenerated to a wedge: its face 3-4-8-7 collapsed onto an
    edge, so nodes 3 and 4 and nodes 7 and 8 are at one place."""
    coords = dict(CUBE)
    coords[3] = coords[4] = (0.5, 1, 0)
    coords[7] = coords[8] = (0.5, 1, 1)
    return coords


def test_collapsed_brick_draws_its_faces_without_dividing_by_zero(capsys):
    coords = wedge_from_brick()
    nodes = [1, 2, 3, 4, 5, 6, 7, 8]
    faces = G._FindSidePlates(coords, nodes)
    outlines = [G._SortPremeterNodes(coords, f) for f in faces]
    assert capsys.readouterr().out == ""
    for face, outline in zip(faces, outlines):
        assert outline[0] == outline[-1]
        places = [tuple(coords[n]) for n in outline[:-1]]
        assert len(set(places)) == len(places)  # each place once: no edge runs from a twin
        assert set(places) == {tuple(coords[n]) for n in face}
    # the face holding both twins
    face = next(f for f in faces if 7 in f and 8 in f)
    assert len(G._SortPremeterNodes(coords, face)) == len(face)  # one twin fewer, the first again
    # the line test itself keeps its error
    with pytest.raises(ZeroDivisionError):
        G._isSideLine(coords, face, [7, 8])


def test_three_nodes_on_a_line_grow_no_plate(capsys):
    # a 20-node brick: corners and midside nodes; every edge holds three
    # nodes on one line
    corners = [(0, 0, 0), (2, 0, 0), (2, 2, 0), (0, 2, 0), (0, 0, 2), (2, 0, 2), (2, 2, 2), (0, 2, 2)]
    edges = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 5), (5, 6), (6, 7), (7, 4), (0, 4), (1, 5), (2, 6), (3, 7)]
    pts = corners + [tuple((a + b) / 2 for a, b in zip(corners[i], corners[j])) for i, j in edges]
    coords = {t: p for t, p in enumerate(pts, start=1)}
    faces = G._FindSidePlates(coords, list(coords))
    assert capsys.readouterr().out == ""
    assert len(faces) == 6 and all(len(f) == 8 for f in faces)
    for face in faces:
        outline = G._SortPremeterNodes(coords, face)
        assert closed_cycle(outline, face)
        steps = [math.dist(coords[a], coords[b]) for a, b in zip(outline, outline[1:])]
        assert steps == [1.0] * 8  # corner, midside, corner, ... around the face


def test_three_nodes_on_a_line_in_a_distorted_element():
    coords = {1: (0, 0, 0), 2: (1, 0, 0), 3: (2, 0, 0), 4: (0, 1, 0), 5: (0, 0, 1), 6: (2, 1, 1)}
    faces = G._FindSidePlates(coords, [1, 2, 3, 4, 5, 6])
    assert faces == ref._FindSidePlates(coords, [1, 2, 3, 4, 5, 6])
    assert [1, 2, 4, 3] in faces  # grown from 1, 2, 4: 1, 2, 3 lie on one line


# ---- the native route against the written-out steps

CORNERS = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
EDGES = [(0, 1), (1, 2), (2, 3), (3, 0), (4, 5), (5, 6), (6, 7), (7, 4), (0, 4), (1, 5), (2, 6), (3, 7)]


def random_element(rng):
    kind = rng.choice(["brick", "brick", "brick20", "tet", "wedge", "collapsed", "ints", "pyramid"])
    if kind == "tet":
        pts = [tuple(rng.uniform(0, 1) for _ in range(3)) for _ in range(4)]
    elif kind == "pyramid":
        pts = CORNERS[:4] + [(0.5, 0.5, 1)]
    elif kind == "wedge":
        pts = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (0, 1, 1)]
    else:
        pts = list(CORNERS)
        if kind == "brick20":
            pts += [tuple((a + b) / 2 for a, b in zip(CORNERS[i], CORNERS[j])) for i, j in EDGES]
    scale = rng.choice([1.0, 1000.0, 0.01])
    jiggle = rng.choice([0.0, 0.0, 0.05, 1e-9])
    turn = rng.uniform(0, 2 * math.pi) if rng.random() < 0.6 else 0.0
    c, s = math.cos(turn), math.sin(turn)
    out = []
    for x, y, z in pts:
        x, y, z = (v + jiggle * rng.uniform(-1, 1) for v in (x, y, z))
        x, y = c * x - s * y, s * x + c * y
        out.append([scale * x + 10.0, scale * y - 3.0, scale * z])
    if kind == "collapsed":
        out[6] = list(out[7])
        if rng.random() < 0.5:
            out[2] = list(out[3])
    if kind == "ints":
        out = [[round(v) for v in p] for p in pts]
        out = [[v * rng.randint(1, 3) for v in p] for p in out]
    tags = rng.choice([
        list(range(1, len(out) + 1)),
        rng.sample(range(-50, 10 ** 6), len(out)),
        [f"n{i}" for i in range(len(out))],
        [(i, "x") for i in range(len(out))],
        [2 ** 61 + i * 7 for i in range(len(out))],
    ])
    return {t: p for t, p in zip(tags, out)}, tags


def test_faces_and_outlines_match_the_written_out_steps(capsys, monkeypatch):
    rng = random.Random(31)
    elements = [random_element(rng) for _ in range(70)]

    def run(module):
        results = []
        for coords, tags in elements:
            faces = module._FindSidePlates(coords, tags)
            results.append((faces, [module._SortPremeterNodes(coords, f) for f in faces]))
        return results, capsys.readouterr().out

    native = run(G)
    assert native == run(ref)
    shell, side = G._isShell, G._isSideLine
    monkeypatch.setattr(G, "_isShell", lambda NodesX, NodesY, NodesZ: shell(NodesX, NodesY, NodesZ))
    monkeypatch.setattr(G, "_isSideLine", lambda NodeCoordDict, PlateNodes, TwoLineNodes:
                        side(NodeCoordDict, PlateNodes, TwoLineNodes))
    assert native == run(G)


def test_outline_start_follows_the_sets_order_for_many_edge_nodes():
    # convex polygons: every node is an edge node, so the walk opens at the
    # node a set of all of them yields first (the set grows its table at 5 and
    # at 20 nodes; -1 hashes as -2)
    rng = random.Random(34)
    for k in [3, 4, 5, 6, 7, 9, 12, 19, 20, 21, 33]:
        for tags in (rng.sample(range(-10 ** 9, 10 ** 9), k), rng.sample(range(64), k),
                     [f"t{rng.random()}" for _ in range(k)], [-1] + list(range(-k, -1))):
            coords = {t: (math.cos(2 * math.pi * i / k), math.sin(2 * math.pi * i / k), 0.0)
                      for i, t in enumerate(tags)}
            assert G._SortPremeterNodes(coords, tags) == ref._SortPremeterNodes(coords, tags)


def test_outline_of_any_plate_matches_the_written_out_steps(capsys, monkeypatch):
    cases = list(random_plates(random.Random(32), 600))

    def run(module):
        out = []
        for coords, plate in cases:
            try:
                out.append(module._SortPremeterNodes(coords, plate))
            except IndexError:
                out.append("IndexError")
        return out, capsys.readouterr().out

    native = run(G)
    assert native == run(ref)
    side = G._isSideLine
    monkeypatch.setattr(G, "_isSideLine", lambda NodeCoordDict, PlateNodes, TwoLineNodes:
                        side(NodeCoordDict, PlateNodes, TwoLineNodes))
    assert native == run(G)


def test_outside_plate_matches_the_written_out_steps(capsys):
    rng = random.Random(33)
    for _ in range(100):
        coords, tags = random_element(rng)
        for plate in itertools.islice(itertools.combinations(tags, 3), 30):
            plate = list(plate)
            try:
                expected = ref._isOutsidePlate(coords, tags, plate)
            except (TypeError, IndexError) as err:
                expected = type(err)
            ref_out = capsys.readouterr().out
            try:
                got = G._isOutsidePlate(coords, tags, plate)
            except (TypeError, IndexError) as err:
                got = type(err)
            assert (got, capsys.readouterr().out) == (expected, ref_out)


def test_the_walk_passes_the_line_nodes_by_keyword(monkeypatch):
    seen = []
    side = G._isSideLine

    def keyword_only(NodeCoordDict, PlateNodes, *, TwoLineNodes):
        seen.append(list(TwoLineNodes))
        return side(NodeCoordDict, PlateNodes, TwoLineNodes)

    monkeypatch.setattr(G, "_isSideLine", keyword_only)
    assert G._SortPremeterNodes(TET, [1, 2, 3]) == [1, 2, 3, 1]
    assert [1, 2] in seen


def test_a_walk_that_stops_short_prints_and_closes_what_it_has(capsys, monkeypatch):
    # every pair is an edge except those from node 3: the walk from the
    # first node goes 1 -> 2 (nearest) -> 4, then stops with 3 unvisited
    coords = {1: (0, 0, 0), 2: (1, 0, 0), 3: (0, 1, 0), 4: (1, 1, 0)}
    monkeypatch.setattr(G, "_isSideLine", lambda NodeCoordDict, PlateNodes, TwoLineNodes:
                        TwoLineNodes[0] != 3 and TwoLineNodes != [2, 3] and TwoLineNodes != [4, 3]
                        and TwoLineNodes != [1, 3] or TwoLineNodes == [1, 3])
    out = G._SortPremeterNodes(coords, [1, 2, 3, 4])
    assert out == [1, 2, 4, 1]
    assert capsys.readouterr().out == "error for dis=[]! [1, 2, 3, 4]\n"


# ---- the surface mesh

def triangles(result):
    return sorted(zip(result[3], result[4], result[5]))


def test_mesh_of_a_tetrahedron():
    pts = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
    x, y, z, i, j, k, nxt = G._meshv(pts)
    assert (x, y, z) == ([0.0, 1.0, 0.0, 0.0], [0.0, 0.0, 1.0, 0.0], [0.0, 0.0, 0.0, 1.0])
    assert all(type(v) is float for v in x + y + z)
    assert len(i) == len(j) == len(k) == 3 and nxt == 5
    assert all(type(v) is int and 0 <= v <= 3 for v in i + j + k)
    shifted = G._meshv(pts=pts, lasttag=9)
    assert triangles(shifted) == [(a + 9, b + 9, c + 9) for a, b, c in triangles((x, y, z, i, j, k))]
    assert shifted[6] == 14


def test_mesh_of_a_cube_and_consecutive_calls():
    cube = list(CUBE.values())
    scipy_mesh = G._Delaunay(cube)
    x, y, z, i, j, k, nxt = G._meshv(cube)
    assert len(x) == 8 and nxt == 9
    expected = {(s[a], s[(a + 1)], s[(a + 2) % 4]) for s in scipy_mesh.simplices.tolist() for a in range(3)}
    assert set(zip(i, j, k)) == expected and len(i) == len(expected)
    first = G._meshv([(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)], 0)
    second = G._meshv(cube, first[6])
    assert first[6] == 5 and second[6] == 14
    assert all(5 <= v <= 12 for v in second[3] + second[4] + second[5])


def test_mesh_keeps_a_repeated_point_in_the_count():
    pts = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 0, 1)]
    x, y, z, i, j, k, nxt = G._meshv(pts)
    assert len(x) == 5 and nxt == 6


def test_mesh_of_flat_points_raises_the_triangulation_error():
    with pytest.raises(Exception) as info:
        G._meshv([(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0)])
    assert "Qhull" in type(info.value).__name__ or "qhull" in str(info.value).lower()


@pytest.mark.parametrize("size", [60000, 65536, 70000, 10 ** 9])
def test_large_int_coordinates_give_the_interpreters_answers(size, capsys):
    # ints near and past the size up to which doubles hold every product
    # exactly; faces nudged by one unit off their plane
    rng = random.Random(size)
    for _ in range(20):
        coords = {t: [rng.choice([-size, size - rng.randint(0, 2)]) * (1 if c else -1) for c in corner]
                  for t, corner in enumerate(CORNERS, start=1)}
        tags = list(coords)
        faces = G._FindSidePlates(coords, tags)
        assert faces == ref._FindSidePlates(coords, tags)
        assert [G._SortPremeterNodes(coords, f) for f in faces] == [ref._SortPremeterNodes(coords, f) for f in faces]
        for plate in itertools.islice(itertools.combinations(tags, 4), 20):
            # a plate off its plane fails on the message standing in for its
            # normal (a string times an offset)
            try:
                expected = ref._isOutsidePlate(coords, tags, list(plate))
            except (IndexError, MemoryError, OverflowError) as err:
                expected = type(err)
            try:
                got = G._isOutsidePlate(coords, tags, list(plate))
            except (IndexError, MemoryError, OverflowError) as err:
                got = type(err)
            assert got == expected
    capsys.readouterr()
