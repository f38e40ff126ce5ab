"""The module's own triangulation of shells (ShellSimplices) and solids
(_meshv) runs Qhull without the interpreter while `_Delaunay` is scipy's own;
it must give exactly what scipy's Delaunay gives: the same triangles and
tetrahedra, in the same order, corners in the same order, and the same
errors."""
import pytest
import scipy.spatial
from scipy.spatial import QhullError

import delaunay_cases as dc
from quorvane import _Glyphcore as G


class ThroughScipy:
    """Stands in for `_Delaunay`: the same scipy Delaunay, but no longer the
    module's own global, so the module goes the interpreter's way."""

    def __init__(self):
        self.calls = 0

    def __call__(self, points):
        self.calls += 1
        return scipy.spatial.Delaunay(points)


def outcome(fn, *args):
    try:
        return "ok", fn(*args)
    except Exception as error:  # the same error type either way
        return "error", type(error)


def compare(fn, points_list, monkeypatch, *extra):
    native = [outcome(fn, p, *extra) for p in points_list]
    through = ThroughScipy()
    monkeypatch.setattr(G, "_Delaunay", through)
    expected = [outcome(fn, p, *extra) for p in points_list]
    monkeypatch.undo()
    assert through.calls >= sum(kind == "ok" for kind, _ in native)
    for points, got, want in zip(points_list, native, expected):
        assert got == want, points
    return native


def test_shell_triangles_are_scipys(monkeypatch, capsys):
    shells = dc.cases(11, 3000, dc.shell_points)
    results = compare(G.ShellSimplices, shells, monkeypatch)
    assert sum(kind == "ok" for kind, _ in results) > 2500
    capsys.readouterr()


def test_solid_meshes_are_scipys(monkeypatch):
    solids = dc.cases(12, 1500, dc.solid_points)
    results = compare(G._meshv, solids, monkeypatch, 5)
    kinds = [kind for kind, _ in results]
    assert kinds.count("ok") > 1000 and kinds.count("error") > 50
    assert {value for kind, value in results if kind == "error"} == {QhullError}


@pytest.mark.parametrize("points", [
    [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 1.0, 0.0], [0.0, 1.0, 0.0]],
    [[0, 0, 0], [2, 0, 0], [0, 3, 0]],
    [(0.0, 0.0, 0.0), (1.0, 0.0, 1.0), (1.0, 1.0, 1.0), (0.0, 1.0, 0.0)],
])
def test_known_shells(points, monkeypatch):
    native = G.ShellSimplices(points)
    monkeypatch.setattr(G, "_Delaunay", ThroughScipy())
    assert native == G.ShellSimplices(points)
    assert all(type(t) is list and all(type(v) is int for v in t) for t in native)


def test_unit_cube_mesh(monkeypatch):
    cube = [[float(v) for v in c] for c in dc.CUBE]
    native = G._meshv(cube, 0)
    monkeypatch.setattr(G, "_Delaunay", ThroughScipy())
    assert native == G._meshv(cube, 0)
    assert native[6] == 9 and all(type(v) is float for v in native[0])


def test_a_replaced_delaunay_is_called(monkeypatch):
    through = ThroughScipy()
    monkeypatch.setattr(G, "_Delaunay", through)
    G.ShellSimplices([[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [0.0, 1.0, 0.0]])
    G._meshv([[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]], 0)
    assert through.calls == 2


@pytest.mark.parametrize("name", ["_ar", "_asr"])
def test_a_replaced_array_function_is_called_by_meshv(name, monkeypatch):
    calls = []
    real = getattr(G, name)

    def spy(*args):
        calls.append(1)
        return real(*args)

    monkeypatch.setattr(G, name, spy)
    G._meshv([[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]], 0.5 if name == "_asr" else 0)
    assert calls


def test_flat_solid_raises_qhull_error_natively():
    with pytest.raises(QhullError):
        G._meshv([[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [1.0, 1.0, 0.0]], 0)


def test_nearly_collinear_shell_raises_scipys_error(monkeypatch):
    points = [[0.0, 0.0, 0.0], [1.0, 1e-13, 0.0], [2.0, 0.0, 0.0]]
    native = outcome(G.ShellSimplices, points)
    monkeypatch.setattr(G, "_Delaunay", ThroughScipy())
    assert native == outcome(G.ShellSimplices, points)
