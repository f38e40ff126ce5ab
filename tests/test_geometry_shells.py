"""The shell test and the shell triangulation of the drawing module."""
import math
import random

import pytest

from quorvane import _Glyphcore as G

import geometry_reference as ref
from geometry_reference import exact


ALONG = "Nodes are along each other and do not make a shell"
OFF_PLANE = "A node is not in the plane of the other nodes"


@pytest.mark.parametrize("x, y, z, expected", [
    ([0, 1, 1, 0], [0, 0, 1, 1], [0, 0, 0, 0], (True, (0, 0, -1))),
    ([0, 2, 0], [0, 0, 3], [0, 0, 0], (True, (0, 0, -6))),
    ([0.0, 1.0, 1.0, 0.0], [0.0, 0.0, 1.0, 1.0], [0.0, 0.0, 0.0, 0.5], (False, [OFF_PLANE])),
    ([0, 1], [0, 0], [0, 0], (False, [])),
    ([0, 1, 2], [0, 0], [0, 0, 0], (False, ["Nodes length are not equal!"])),
    ([1, 1, 1], [2, 2, 2], [3, 3, 3], (False, ["Nodes are all on each other"])),
    ([0, 1, 2], [0, 1, 2], [0, 1, 2], (False, [ALONG])),
    ([0, 0, 1, 1], [0, 0, 0, 1], [0, 0, 0, 0], (True, (0, 0, -1))),
    ([0, 1, 2, 1], [0, 0, 0, 1], [0, 0, 0, 0], (True, (0, 0, -1))),
    ((0.0, 1.0, 1.0), (0.0, 0.0, 1.0), (0.0, 0.0, 0.0), (True, (0.0, 0.0, -1.0))),
    ([0, 1.5, 0], [0, 0, 2], [1, 1, 1], (True, (0, 0.0, -3.0))),
])
def test_shell_test(x, y, z, expected):
    assert exact(G._isShell(x, y, z)) == exact(expected)
    assert exact(G._isShell(NodesX=x, NodesY=y, NodesZ=z)) == exact(expected)


def test_shell_test_without_lengths_raises_type_error():
    with pytest.raises(TypeError):
        G._isShell(1, [0], [0])


def frame(degrees, tilt=35.0):
    """Two orthonormal directions of an inclined plane, turned by `degrees`."""
    t, a = math.radians(degrees), math.radians(tilt)
    return (math.cos(t), math.sin(t), 0.0), (-math.sin(t) * math.cos(a), math.cos(t) * math.cos(a), math.sin(a))


FOUR = [(0, 0), (1, 0), (1, 0.8), (0, 0.8)]
NINE = FOUR + [(0.5, 0), (1, 0.4), (0.5, 0.8), (0, 0.4), (0.5, 0.4)]


def shell_points(uv, degrees, tilt=35.0, size=1000.0, origin=(12345.6, 2345.7, 3456.8)):
    e1, e2 = frame(degrees, tilt)
    return [tuple(origin[k] + size * (u * e1[k] + v * e2[k]) for k in range(3)) for u, v in uv]


@pytest.mark.parametrize("uv", [FOUR, NINE], ids=["4 nodes", "9 nodes"])
@pytest.mark.parametrize("tilt", [35.0, 90.0])
def test_flat_millimetre_shells_pass_at_every_angle(uv, tilt):
    failed = []
    for degrees in range(360):
        pts = shell_points(uv, degrees, tilt)
        shell, normal = G._isShell([p[0] for p in pts], [p[1] for p in pts], [p[2] for p in pts])
        if shell is not True:
            failed.append(degrees)
            continue
        triangles = G.ShellSimplices(pts)
        # a 3 x 3 grid: 8 triangles, or a sliver more where rounding bends an edge
        assert len(triangles) == 2 if len(uv) == 4 else len(triangles) >= 8
        assert sorted({i for t in triangles for i in t}) == list(range(len(uv)))
        assert all(type(i) is int for t in triangles for i in t)
    assert failed == []


def test_an_unflat_millimetre_shell_still_fails():
    pts = shell_points(FOUR, 17)
    x, y, z = ([p[k] for p in pts] for k in range(3))
    z[3] += 0.01  # a hundredth of a millimetre off a metre-wide plate
    assert G._isShell(x, y, z) == (False, [OFF_PLANE])


def test_vertical_wall_with_rounding_noise_is_projected_on_a_side_plane():
    # A wall in the plane x = y (normal along (1, -1, 0)) whose corners carry
    # rounding noise: the normal's z component is noise, so the wall is
    # projected on the y-z plane, never on x-y where it is nearly a line.
    for degrees in range(360):
        e = (math.cos(math.radians(degrees)), math.sin(math.radians(degrees)), 0.0)
        pts = [(1234.5 + 3000.0 * s * e[0], 678.9 + 3000.0 * s * e[1], 100.0 + 2500.0 * t)
               for s, t in [(0, 0), (1, 0), (1, 1), (0, 1)]]
        triangles = G.ShellSimplices(pts)
        assert len(triangles) == 2
        keep = ref.projection_axes(ref._VecProduct(ref._Vec(pts[0], pts[1]), ref._Vec(pts[0], pts[2])))
        assert 2 in keep  # the vertical coordinate is kept
        for t in triangles:  # no sliver triangles
            (a, b), (c, d), (e0, f) = ([pts[i][k] for k in keep] for i in t)
            assert abs((c - a) * (f - b) - (e0 - a) * (d - b)) > 1e5


@pytest.mark.parametrize("points, keep", [
    ([(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)], (0, 2)),
    ([(0, 0, 0), (0, 1, 0), (0, 1, 1), (0, 0, 1)], (1, 2)),
    ([(0, 0, 0), (1, 1, 0), (1, 1, 1)], (1, 2)),
    ([(0, 0, 0), (1, 0, 0), (0, 1, 1)], (0, 1)),
])
def test_projection_plane(points, keep, monkeypatch):
    seen = []
    delaunay = G._Delaunay

    def record(pts):
        seen.append(pts)
        return delaunay(pts)

    monkeypatch.setattr(G, "_Delaunay", record)
    triangles = G.ShellSimplices(points)
    assert seen == [[(p[keep[0]], p[keep[1]]) for p in points]]
    assert len(triangles) == len(points) - 2


def test_three_points_give_one_triangle_and_a_square_two():
    assert sorted(G.ShellSimplices([(0, 0, 0), (1, 0, 0), (0, 1, 0)])[0]) == [0, 1, 2]
    assert len(G.ShellSimplices(Points3D=[[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]])) == 2


@pytest.mark.parametrize("points, lines", [
    ([(1, 1, 1)] * 3, ["Error: all shell points are located on each other"]),
    ([(1, 1, 1)], ["Error: all shell points are located on each other", "Error: all shell points are in a line"]),
    ([(0, 0, 0), (1, 1, 1), (2, 2, 2)], ["Error: all shell points are in a line"]),
])
def test_triangulation_of_no_plane_prints_and_raises(points, lines, capsys):
    with pytest.raises(TypeError):
        G.ShellSimplices(points)
    assert capsys.readouterr().out.splitlines() == lines


def test_empty_triangulation_raises_index_error():
    with pytest.raises(IndexError):
        G.ShellSimplices([])


def random_polygons(rng, count):
    for _ in range(count):
        n = rng.randint(3, 7)
        scale = rng.choice([1.0, 1000.0, 1e-3])
        origin = [rng.uniform(-5, 5) * scale for _ in range(3)]
        e1, e2 = frame(rng.uniform(0, 360), rng.choice([0, 35, 90, rng.uniform(0, 90)]))
        pts = [[origin[k] + scale * (u * e1[k] + v * e2[k]) for k in range(3)]
               for u, v in ((rng.uniform(0, 1), rng.uniform(0, 1)) for _ in range(n))]
        kind = rng.random()
        if kind < 0.15:  # off the plane
            pts[-1][2] += rng.choice([1e-9, 1e-6, 1e-3]) * scale
        elif kind < 0.25:  # a repeated first node
            pts[1] = list(pts[0])
        elif kind < 0.35:  # on a line
            pts = [[origin[k] + scale * t * e1[k] for k in range(3)] for t in (rng.uniform(0, 1) for _ in range(n))]
        elif kind < 0.45:  # small ints
            pts = [[round(c) % 50 for c in p] for p in pts]
        yield [p[0] for p in pts], [p[1] for p in pts], [p[2] for p in pts]


def test_shell_test_matches_the_written_out_steps(monkeypatch):
    cases = list(random_polygons(random.Random(21), 3000))
    native = [exact(G._isShell(*c)) for c in cases]
    assert native == [exact(ref._isShell(*c)) for c in cases]
    product = G._VecProduct
    monkeypatch.setattr(G, "_VecProduct", lambda V1, V2: product(V1, V2))
    assert native == [exact(G._isShell(*c)) for c in cases]


def test_shell_test_calls_the_parallel_test_through_the_module(monkeypatch):
    seen = []
    parallel = G._isParallel

    def spy(V1, V2):
        seen.append((V1, V2))
        return parallel(V1, V2)

    monkeypatch.setattr(G, "_isParallel", spy)
    assert G._isShell([0, 1, 1], [0, 0, 1], [0, 0, 0]) == (True, (0, 0, -1))
    assert seen[:2] == [([1, 0, 0], [1, 0, 0]), ([1, 0, 0], [1, 1, 0])]
    assert seen[-1] == ((0, 0, -1), (0, 0, -1))
    monkeypatch.setattr(G, "_isParallel", lambda V1, V2: True)
    assert G._isShell([0, 1, 1], [0, 0, 1], [0, 0, 0]) == (False, [ALONG])
    monkeypatch.setattr(G, "_isParallel", lambda V1, V2: False)
    assert G._isShell([0, 1, 1], [0, 0, 1], [0, 0, 0]) == (False, [OFF_PLANE])
