"""Element local axes: five traces of arrows at the two-node element midpoints."""
import math
import struct

import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it
from quorvane import _Glyphcore as G

UNIT = [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]]


def model(**changes):
    """Element 1 of length 10 along x, element 2 of length 4 along z."""
    data = {
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [10.0, 0.0, 0.0], 3: [0.0, 0.0, 4.0]},
        "EleTagNodes": {1: [1, 2], 2: [1, 3]},
        "EleAxis": {1: UNIT, 2: [[0.0, 0.0, 1.0], [0.0, 1.0, 0.0], [-1.0, 0.0, 0.0]]},
        "TwoHeadElements": [1, 2],
        "DimNumb": 3,
    }
    data.update(changes)
    return data


def quivers(data, size=1.5):
    fig = go.Figure()
    assert G._PlotQuivers(fig, data, size) is None
    return fig


def test_five_traces_of_the_worked_lengths():
    fig = quivers(model())
    assert [t.type for t in fig.data] == ["scatter3d", "scatter3d", "cone", "cone", "cone"]
    xy, z, xc, yc, zc = fig.data
    # L = 0.02 * 10 = 0.2 on both elements
    assert xy.x == (5.0, 5.2, None, 5.0, 5.0, None, 0.0, 0.0, None, 0.0, 0.0, None)
    assert xy.y == (0.0, 0.0, None, 0.0, 0.2, None, 0.0, 0.0, None, 0.0, 0.2, None)
    assert xy.z == (0.0, 0.0, None, 0.0, 0.0, None, 2.0, 2.2, None, 2.0, 2.0, None)
    assert z.x == (5.0, 5.0, None, 0.0, -0.2, None)
    assert z.z == (0.0, 0.2, None, 2.0, 2.0, None)
    assert (xc.x, xc.y, xc.z) == ((5.2, None, 0.0, None), (0.0, None, 0.0, None), (0.0, None, 2.2, None))
    assert (xc.u, xc.v, xc.w) == ((1.0, None, 0.0, None), (0.0, None, 0.0, None), (0.0, None, 1.0, None))
    assert (yc.y, yc.v) == ((0.2, None, 0.2, None), (1.0, None, 1.0, None))
    assert (zc.x, zc.u) == ((5.0, None, -0.2, None), (0.0, None, -1.0, None))
    for trace in (xy, z):
        assert trace.mode == "lines" and trace.text == "" and trace.hoverinfo == "none"
        assert trace.showlegend is False and trace.legendgroup == "Quivers" and trace.name is None
    assert (xy.line.color, z.line.color) == ("blue", "red")
    for cone, color in zip((xc, yc, zc), ("green", "blue", "red")):
        assert cone.sizemode == "absolute" and cone.anchor == "tip" and cone.showscale is False
        assert cone.sizeref == 1.5 * (0.02 * 10.0)
        assert cone.colorscale == ((0.0, color), (1.0, color))
        assert cone.showlegend is False and cone.legendgroup == "Quivers" and cone.name is None
    assert (xc.hoverinfo, yc.hoverinfo, zc.hoverinfo) == ("none", "none", "text")
    assert (xc.text, zc.text) == (None, "Section Local Z Axis")
    assert_stored_as_plotly_checks_it(fig)


@pytest.mark.parametrize("changes", [{"TwoHeadElements": []}, {"TwoHeadElements": [], "DimNumb": 2},
                                     {"DimNumb": 2}, {"DimNumb": 1}])
def test_nothing_without_two_node_elements_or_in_two_dimensions(changes):
    assert quivers(model(**changes)).data == ()


def test_dimension_three_as_a_float():
    assert len(quivers(model(DimNumb=3.0)).data) == 5


@pytest.mark.parametrize("axes", [[[], [], []], [[1.0, 0.0, 0.0], [], [0.0, 0.0, 1.0]]])
def test_every_element_without_axes_still_gives_five_empty_traces(axes):
    fig = quivers(model(EleAxis={1: axes, 2: axes}))
    assert len(fig.data) == 5
    for trace in fig.data:
        assert trace.x == () and trace.y == () and trace.z == ()


@pytest.mark.parametrize("axes_of_the_long_element", [
    [[], [], []],
    "missing",
    None,
    [[1.0, 0.0, 0.0]],                    # vertical axis 1 or 2 leaves empty axes out
    [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0]],
])
def test_an_element_left_out_still_sets_the_arrow_length(axes_of_the_long_element):
    data = model()
    if axes_of_the_long_element == "missing":
        del data["EleAxis"][1]
    else:
        data["EleAxis"][1] = axes_of_the_long_element
    xy, z, xc, yc, zc = quivers(data).data
    assert xy.x == (0.0, 0.0, None, 0.0, 0.0, None)
    assert xy.z == (2.0, 2.2, None, 2.0, 2.0, None)
    assert xc.sizeref == 1.5 * 0.2


def test_an_empty_axis_dictionary_draws_no_arrow():
    xy, *_ = quivers(model(EleAxis={})).data
    assert xy.x == ()


def test_axis_vectors_are_not_normalised_and_ints_stay():
    data = model(EleAxis={1: [[2, 0, 0], [0, 3, 0], [0, 0, 1]], 2: UNIT})
    xy, z, xc, yc, zc = quivers(data).data
    assert xy.x[:2] == (5.0, 5.4) and xy.y[3:5] == (0.0, 0.6000000000000001)
    assert xc.u[0] == 2 and type(xc.u[0]) is int


@pytest.mark.parametrize("size, ref", [(0, 0), (2, 0.4), (0.5, 0.1)])
def test_quivers_size_scales_the_cones(size, ref):
    cones = quivers(model(), size).data[2:]
    for cone in cones:
        assert cone.sizeref == pytest.approx(ref)
    assert cones[0].sizeref == size * (0.02 * 10.0)


def test_more_than_two_nodes_use_the_first_two():
    data = model(EleTagNodes={1: [1, 2, 3], 2: [1, 3]})
    xy, *_ = quivers(data).data
    assert xy.x[0] == 5.0


def test_integer_coordinates():
    data = model(NodeCoordDict={1: [0, 0, 0], 2: [10, 0, 0], 3: [0, 0, 4]})
    xy, *_ = quivers(data).data
    assert xy.x[:2] == (5.0, 5.2) and type(xy.x[0]) is float


def test_a_callers_vecsize_is_used(monkeypatch):
    seen = []

    def vec_size(v):
        seen.append(list(v))
        return 50.0

    monkeypatch.setattr(G, "_VecSize", vec_size)
    xy, *_ = quivers(model()).data
    assert seen == [[10.0, 0.0, 0.0], [0.0, 0.0, 4.0]]
    assert xy.x[:2] == (5.0, 6.0)


@pytest.mark.parametrize("changes, error", [
    ({"EleTagNodes": {1: [1, 9], 2: [1, 3]}}, KeyError),
    ({"EleTagNodes": {2: [1, 3]}}, KeyError),
    ({"NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: ["a", 0.0, 0.0], 3: [0.0, 0.0, 4.0]}}, TypeError),
    ({"EleAxis": {1: [[1.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]], 2: UNIT}}, IndexError),
])
def test_errors_leave_the_figure_untouched(changes, error):
    fig = go.Figure()
    with pytest.raises(error):
        G._PlotQuivers(fig, model(**changes), 1)
    assert fig.data == ()


@pytest.mark.parametrize("key", ["NodeCoordDict", "EleTagNodes", "EleAxis", "TwoHeadElements", "DimNumb"])
def test_all_five_keys_are_read_first(key):
    data = model(TwoHeadElements=[], DimNumb=2)
    del data[key]
    with pytest.raises(KeyError):
        quivers(data)


def test_many_elements_are_stored_as_plotly_checks_them():
    n = 400
    coords = {t: [float(t), 0.5 * t, 0.0] for t in range(n + 1)}
    data = {"NodeCoordDict": coords, "EleTagNodes": {t: [t, t + 1] for t in range(n)},
            "EleAxis": {t: UNIT for t in range(n)}, "TwoHeadElements": list(range(n)), "DimNumb": 3}
    fig = quivers(data)
    assert len(fig.data[0].x) == 6 * n and len(fig.data[2].u) == 2 * n
    assert_stored_as_plotly_checks_it(fig)
    widget = go.FigureWidget()
    G._PlotQuivers(widget, data, 1.5)
    assert widget.data[4].z == fig.data[4].z


@pytest.mark.parametrize("bits", [0x7FF8000000000000, 0x7FF8DEAD0000BEEF, 0xFFF0000000000001])
def test_a_nan_axis_value_stays_a_nan_whatever_its_bits(bits):
    nan = struct.unpack("<d", bits.to_bytes(8, "little"))[0]
    data = model(EleAxis={1: [[nan, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]], 2: UNIT})
    xy, z, xc, yc, zc = quivers(data).data
    assert isinstance(xc.u[0], float) and math.isnan(xc.u[0])
    assert xc.u[1] is None and xc.u[2:] == (1.0, None)
