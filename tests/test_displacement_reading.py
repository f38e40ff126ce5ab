"""Reading displacements with _GetOpsDisp."""
import gc

import pytest

import reader_models as rm
from reader_models import same
from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData, DispData


def model(dim, coords):
    """A model dictionary as the model reader gives it, in figure axes."""
    return {"NodesTags": list(coords), "NodeCoordDict": {t: list(c) for t, c in coords.items()}, "DimNumb": dim}


def disp_of(tmp_path, dim, values, **kw):
    """_GetOpsDisp on one node 1 at [1.0, 0.0, 2.0] with the given values, read from a model data file."""
    path = tmp_path / "disp.txt"
    path.write_text("%NodeDisp% 1: " + " ".join(map(repr, values)) + "\n")
    return G._GetOpsDisp(model(dim, {1: [1.0, 0.0, 2.0]}), dataFile=str(path), **kw)


def test_worked_example_through_meshbook():
    user_disp = [0.5, -0.25, 0.01]
    BaseData({1: [1.0, 2.0]}, {})
    DispData({1: user_disp})
    d = G._GetOpsData("")
    assert d["NodeCoordDict"] == {1: [1.0, 0.0, 2.0]}
    r = G._GetOpsDisp(d, 10)
    assert list(r) == ["NodeDispDict", "NodeCoordDispDict", "DofNumb"]
    assert same(r["NodeDispDict"], {1: [0.5, 0, -0.25, 0, 0.01, 0]})
    assert same(r["NodeCoordDispDict"], {1: (6.0, 0.0, -0.5)})
    assert same(r["DofNumb"], 3)
    # The user's own list is completed in place, and a second read agrees.
    assert same(user_disp, [0.5, -0.25, 0, 0, 0, 0.01])
    again = G._GetOpsDisp(d, 10)
    assert same(again["NodeDispDict"], r["NodeDispDict"]) and same(again["NodeCoordDispDict"], r["NodeCoordDispDict"])


@pytest.mark.parametrize("vertical, expected", [
    (3, (1.0, 2.0, 3.0, 0, 0, 0)), (2, (1.0, 3.0, 2.0, 0, 0, 0)), (1, (3.0, 2.0, 1.0, 0, 0, 0)),
])
def test_3d_node_with_three_values(tmp_path, vertical, expected):
    r = disp_of(tmp_path, 3, [1.0, 2.0, 3.0], VerticalAxis=vertical)
    assert same(r["NodeDispDict"][1], expected) and r["DofNumb"] == 3


@pytest.mark.parametrize("vertical, expected", [
    (3, (1.0, 2.0, 3.0, 4.0, 5.0, 6.0)), (2, (1.0, 3.0, 2.0, 4.0, 6.0, 5.0)), (1, (3.0, 2.0, 1.0, 6.0, 5.0, 4.0)),
])
def test_rotations_follow_the_vertical_axis(tmp_path, vertical, expected):
    assert same(disp_of(tmp_path, 3, [1.0, 2.0, 3.0, 4.0, 5.0, 6.0], VerticalAxis=vertical)["NodeDispDict"][1], expected)


def test_seven_values_keep_the_first_six(tmp_path):
    r = disp_of(tmp_path, 3, [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0])
    assert same(r["NodeDispDict"][1], (1.0, 2.0, 3.0, 4.0, 5.0, 6.0)) and r["DofNumb"] == 7


@pytest.mark.parametrize("dim, values, vertical, expected", [
    (2, [0.5, -0.25], 3, [0.5, 0, -0.25, 0, 0, 0]),
    (2, [0.5, -0.25, 0.01], 3, [0.5, 0, -0.25, 0, 0.01, 0]),
    (2, [0.5, -0.25, 0.01], 2, [0.5, -0.25, 0, 0, 0, 0.01]),
    (2, [0.5, -0.25, 0.01], 1, [0, 0.5, -0.25, 0.01, 0, 0]),
    (1, [0.5], 3, (0.5, 0, 0, 0, 0, 0)),
    (1, [0.5], 1, (0, 0, 0.5, 0, 0, 0)),
])
def test_planar_and_line_models(tmp_path, dim, values, vertical, expected):
    assert same(disp_of(tmp_path, dim, values, VerticalAxis=vertical)["NodeDispDict"][1], expected)


def test_a_line_model_with_two_values_is_an_index_error(tmp_path):
    with pytest.raises(IndexError):
        disp_of(tmp_path, 1, [0.5, 0.1])


@pytest.mark.parametrize("scale, expected", [(0, (1.0, 0.0, 2.0)), (-2, (0.0, -0.5, 2.5)), (1, (1.5, 0.25, 1.75))])
def test_scale_factor(tmp_path, scale, expected):
    r = disp_of(tmp_path, 3, [0.5, 0.25, -0.25], scale_factor=scale)
    assert same(r["NodeCoordDispDict"][1], expected)
    assert same(r["NodeDispDict"][1], (0.5, 0.25, -0.25, 0, 0, 0))  # never scaled


def test_file_lines(tmp_path):
    path = tmp_path / "disp.txt"
    path.write_text("%NodeDisp% 1: 1 1 1\n%NodeDisp% 9: 5 5 5\n%NodeDisp% 1: 2 2 2\n")
    r = G._GetOpsDisp(model(3, {1: [0.0, 0.0, 0.0]}), 1, 3, str(path))
    assert same(r["NodeDispDict"], {1: (2.0, 2.0, 2.0, 0, 0, 0)})  # the later line; node 9 ignored
    with pytest.raises(KeyError):
        G._GetOpsDisp(model(3, {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0]}), dataFile=str(path))


def test_empty_model_and_missing_keys():
    r = G._GetOpsDisp({"NodesTags": [], "NodeCoordDict": {}, "DimNumb": 3})
    assert r["NodeDispDict"] == {} and r["NodeCoordDispDict"] == {}
    for key in ["NodesTags", "NodeCoordDict", "DimNumb"]:
        broken = model(3, {})
        del broken[key]
        with pytest.raises(KeyError):
            G._GetOpsDisp(broken)


def test_meshbook_ints_stay_ints():
    BaseData({1: [1, 2, 3]}, {})
    DispData({1: [1, 0, -1]})
    r = G._GetOpsDisp(G._GetOpsData(""), 2)
    assert same(r["NodeDispDict"][1], (1, 0, -1, 0, 0, 0))
    assert same(r["NodeCoordDispDict"][1], (3, 2, 1))
    r = G._GetOpsDisp(G._GetOpsData(""), 0.5)
    assert same(r["NodeCoordDispDict"][1], (1.5, 2.0, 2.5))


def test_meshbook_node_without_displacement():
    BaseData({1: [1.0, 2.0, 3.0], 2: [0.0, 0.0, 0.0]}, {})
    with pytest.raises(TypeError):
        G._GetOpsDisp(G._GetOpsData(""))
    DispData({1: [0.0, 0.0, 0.0]})
    with pytest.raises(KeyError):
        G._GetOpsDisp(G._GetOpsData(""))


def test_3d_frame_from_opensees():
    ops = rm.frame_3d()
    rm.load_and_analyse_3d()
    d = G._GetOpsData("")
    r = G._GetOpsDisp(d, 100)
    for tag in d["NodesTags"]:
        u = ops.nodeDisp(tag)
        assert same(r["NodeDispDict"][tag], tuple(u))
        x, y, z = d["NodeCoordDict"][tag]
        assert same(r["NodeCoordDispDict"][tag], (x + 100 * u[0], y + 100 * u[1], z + 100 * u[2]))
        # Tuples of numbers only: nothing for the garbage collector to follow,
        # however many steps a live figure or a recording reads.
        assert not gc.is_tracked(r["NodeDispDict"][tag]) and not gc.is_tracked(r["NodeCoordDispDict"][tag])
    assert r["DofNumb"] == 6
    r2 = G._GetOpsDisp(G._GetOpsData("", 2), VerticalAxis=2)
    u = ops.nodeDisp(3)
    assert same(r2["NodeDispDict"][3], (u[0], u[2], u[1], u[3], u[5], u[4]))


def test_2d_frame_from_opensees():
    ops = rm.frame_2d()
    rm.analyse_2d()
    d = G._GetOpsData("")
    r = G._GetOpsDisp(d, 10)
    ux, uy, rz = ops.nodeDisp(2)
    assert same(r["NodeDispDict"][2], [ux, 0, uy, 0, rz, 0])
    assert same(r["NodeCoordDispDict"][2], (0.0 + 10 * ux, 0.0 + 10 * 0, 3.0 + 10 * uy))
    assert r["DofNumb"] == 3
    assert ops.nodeDisp(2) == [ux, uy, rz]
