"""Fiber sections: fibers at their place in space, coloured by material."""
import random

import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it, plain
from quorvane import _Glyphcore as G

UNIT = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
TWO_FIBERS = [1, 0, 1, 5, 0, 0, -1, 0, 3, 7, 0, 0]
COLOURS = ["magenta", "red", "blue", "brown", "yellow", "purple", "Chocolate", "gray", "navy", "black", "orange",
           "springgreen"]


@pytest.fixture(autouse=True)
def own_colour_list(monkeypatch):
    """Each test starts from the twelve colours and leaves the module's list
    as it found it."""
    monkeypatch.setattr(G, "collist", list(COLOURS))


def model(**changes):
    """The worked example: one element from (0, 0, 0), unit axes, one section
    at 2.0 with two fibers."""
    data = {
        "DimNumb": 3,
        "NodeCoordDict": {1: [0, 0, 0], 2: [4, 0, 0]},
        "EleTagNodes": {1: [1, 2]},
        "EleSectionLocations": {1: [2.0]},
        "EleFiberData": {1: list(TWO_FIBERS)},
        "EleAxis": {1: UNIT},
    }
    data.update(changes)
    return data


def fibers(data):
    fig = go.Figure()
    assert G._PlotFiberSection(fig, data) is None
    return fig


def drawn(data):
    fig = fibers(data)
    if not fig.data:
        return None
    (trace,) = fig.data
    return list(zip(plain(trace.x), plain(trace.y), plain(trace.z))), plain(trace.marker.color)


def test_the_worked_example():
    fig = fibers(model())
    (trace,) = fig.data
    assert list(zip(plain(trace.x), plain(trace.y), plain(trace.z))) == [(2.0, 1.5, 0.0), (2.0, -0.5, 0.0)]
    assert plain(trace.marker.color) == ["magenta", "red"]
    assert trace.mode == "markers" and trace.marker.size == 2
    assert trace.name == "FiberPoints" and trace.hoverinfo == "text" and trace.hovertext == ""
    assert trace.showlegend is False and trace.legendgroup == "Fiber Sections"
    assert set(trace.to_plotly_json()) == {"type", "x", "y", "z", "mode", "marker", "name", "hoverinfo", "hovertext",
                                           "showlegend", "legendgroup"}
    assert_stored_as_plotly_checks_it(fig)


def test_two_locations_each_at_its_own_centroid():
    second = [0, 2, 2, 5, 0, 0, 0, -2, 2, 5, 0, 0]
    points, colors = drawn(model(EleSectionLocations={1: [1.0, 3.0]}, EleFiberData={1: TWO_FIBERS + second}))
    assert points == [(1.0, 1.5, 0.0), (1.0, -0.5, 0.0), (3.0, 0.0, 2.0), (3.0, 0.0, -2.0)]
    assert colors == ["magenta", "red", "magenta", "magenta"]


def test_a_section_placed_with_turned_axes():
    axes = [[0.0, 0.0, 1.0], [0.0, -1.0, 0.0], [1.0, 0.0, -0.0]]
    data = model(NodeCoordDict={1: [1.0, 2.0, 3.0]}, EleAxis={1: axes}, EleSectionLocations={1: [1.5]},
                 EleFiberData={1: [0.5, 0.25, 1.0, 1.0, 9.9, 9.9, -0.5, -0.25, 1.0, 1.0, 9.9, 9.9]})
    points, _ = drawn(data)
    assert points == [(1.25, 1.5, 4.5), (0.75, 2.5, 4.5)]


@pytest.mark.parametrize("dim", [2, 1, 2.0])
def test_other_dimensions_draw_nothing_and_keep_the_colours(dim):
    many = [v for m in range(20) for v in (0.1 * m, 0.0, 1.0, m, 0, 0)]
    assert fibers(model(DimNumb=dim, EleFiberData={1: many}, EleAxis={})).data == ()
    assert len(G.collist) == 12


@pytest.mark.parametrize("fiber_data", [{}, {1: []}, {1: [], 2: []}])
def test_no_fiber_values_draw_nothing_whatever_the_axes(fiber_data):
    assert fibers(model(EleFiberData=fiber_data, EleAxis={1: [[], [], []]})).data == ()
    assert fibers(model(EleFiberData=fiber_data, EleAxis={})).data == ()


def test_elements_without_sections_or_fibers_contribute_nothing():
    data = model(EleTagNodes={1: [1, 2], 2: [1, 2], 3: [1, 2], 4: [2, 1]},
                 EleSectionLocations={1: [2.0], 2: None, 3: [], 4: [1.0, 2.0]},
                 EleFiberData={1: TWO_FIBERS, 2: TWO_FIBERS, 3: TWO_FIBERS, 4: []},
                 EleAxis={1: UNIT, 2: UNIT, 3: UNIT, 4: UNIT})
    points, _ = drawn(data)
    assert points == [(2.0, 1.5, 0.0), (2.0, -0.5, 0.0)]


def test_values_left_over_are_not_drawn():
    # 25 values over two locations: 12 each, the last one never read
    data = model(EleSectionLocations={1: [1.0, 3.0]}, EleFiberData={1: TWO_FIBERS + TWO_FIBERS + [99]})
    points, _ = drawn(data)
    assert [p[0] for p in points] == [1.0, 1.0, 3.0, 3.0]


def test_fewer_values_than_locations_draw_nothing():
    assert fibers(model(EleSectionLocations={1: [0.0, 1.0, 2.0]}, EleFiberData={1: [1, 2]})).data == ()


def test_a_share_with_a_partial_fiber_draws_the_whole_fibers_only():
    # 16 values: two whole fibers and four values of a third; the third has
    # y, z, area and material, but its points come from whole fibers
    data = model(EleFiberData={1: TWO_FIBERS + [10, 10, 0, 9]})
    points, colors = drawn(data)
    assert len(points) == 3 and len(colors) == 3


@pytest.mark.parametrize("values, count", [
    ([1, 1, 1, 1, 1, 0, 7, 7, 7, 7, 7], 0),   # two shares of five values: shorter than a fiber
    ([1, 1, 1, 1, 1, 0, 7, 7, 7, 7, 7, 7], 2),  # two shares of one fiber each
])
def test_a_share_shorter_than_one_fiber_is_left_out(values, count):
    data = model(EleSectionLocations={1: [1.0, 3.0]}, EleFiberData={1: values})
    result = drawn(data)
    assert (0 if result is None else len(result[0])) == count


def test_a_section_without_area_is_left_out_and_the_rest_is_drawn():
    no_area = [1, 0, 0, 5, 0, 0, -1, 0, 0, 7, 0, 0]
    data = model(EleSectionLocations={1: [1.0, 3.0]}, EleFiberData={1: no_area + TWO_FIBERS})
    points, _ = drawn(data)
    assert points == [(3.0, 1.5, 0.0), (3.0, -0.5, 0.0)]
    assert fibers(model(EleFiberData={1: no_area})).data == ()


@pytest.mark.parametrize("axes", ["missing", None, [], [[1, 0, 0]], [[1, 0, 0], [0, 1, 0]], [[], [], []],
                                  [[1, 0, 0], [], [0, 0, 1]]])
def test_an_element_without_its_axes_is_left_out(axes):
    data = model(EleTagNodes={1: [1, 2], 2: [2, 1]}, EleSectionLocations={1: [2.0], 2: [1.0]},
                 EleFiberData={1: TWO_FIBERS, 2: TWO_FIBERS}, EleAxis={2: UNIT})
    if axes != "missing":
        data["EleAxis"][1] = axes
    points, _ = drawn(data)
    assert points == [(5.0, 1.5, 0.0), (5.0, -0.5, 0.0)]


def test_materials_number_anew_in_every_section():
    first = [0, 0, 1, 3, 0, 0, 0, 0, 1, 4, 0, 0]
    second = [0, 0, 1, 4, 0, 0, 0, 0, 1, 4, 0, 0]
    _, colors = drawn(model(EleSectionLocations={1: [1.0, 3.0]}, EleFiberData={1: first + second}))
    assert colors == ["magenta", "red", "magenta", "magenta"]


def test_material_tags_equal_by_value_are_one_material():
    data = model(EleFiberData={1: [1, 0, 1, 5, 0, 0, -1, 0, 3, 5.0, 0, 0]})
    _, colors = drawn(data)
    assert colors == ["magenta", "magenta"]


def fibers_of(tags):
    return [v for k, m in enumerate(tags) for v in (0.1 * k, -0.05 * k, 1.0, m, 0.0, 0.0)]


def test_twelve_materials_keep_the_colour_list():
    before = G.collist
    _, colors = drawn(model(EleFiberData={1: fibers_of(range(12))}))
    assert G.collist is before and len(before) == 12
    assert sorted(colors) == sorted(COLOURS)


@pytest.mark.parametrize("materials, length", [(13, 24), (24, 36), (25, 36), (30, 36)])
def test_more_materials_than_colours_grow_the_colour_list(materials, length):
    earlier = G.collist
    _, colors = drawn(model(EleFiberData={1: fibers_of(range(materials))}))
    assert len(G.collist) == length
    assert G.collist == COLOURS * (length // 12)
    assert earlier == COLOURS and len(earlier) == 12   # a list fetched before keeps its length
    assert len(set(colors)) == 12 and len(colors) == materials
    # the material numbered 12 (set order of small ints: the tag 12) repeats colour 0
    assert colors[12] == "magenta" == colors[0]


def test_the_longer_list_stays_for_later_calls_and_the_legend():
    drawn(model(EleFiberData={1: fibers_of(range(13))}))
    assert len(G.collist) == 24
    drawn(model())
    assert len(G.collist) == 24
    fig = go.Figure()
    G._PlotLegend(fig, {"RetainedNodes": [], "EleSectionLocations": {}, "EleFiberData": {1: [1]}, "NodesTags": [],
                        "AllEleNodes": [], "ZeroElements": [], "TwoHeadElements": [], "ShellElements": [],
                        "VolumeElements": []}, False, True)
    assert fig.data[0].marker.color == "magenta"


def test_a_failure_after_a_growth_keeps_the_longer_list_and_adds_nothing():
    data = model(EleTagNodes={1: [1, 2], 2: [1, 2]}, EleSectionLocations={1: [2.0], 2: ["x"]},
                 EleFiberData={1: fibers_of(range(13)), 2: TWO_FIBERS}, EleAxis={1: UNIT, 2: UNIT})
    fig = go.Figure()
    with pytest.raises(TypeError):
        G._PlotFiberSection(fig, data)
    assert fig.data == () and len(G.collist) == 24


@pytest.mark.parametrize("changes, error", [
    ({"EleAxis": {1: [[1, 0], [0, 1], [0, 0]]}}, IndexError),
    ({"EleFiberData": {2: TWO_FIBERS}}, KeyError),
    ({"EleTagNodes": {}}, KeyError),
    ({"NodeCoordDict": {2: [0, 0, 0]}}, KeyError),
    ({"EleSectionLocations": {1: [None]}}, TypeError),
])
def test_errors_add_nothing(changes, error):
    fig = go.Figure()
    with pytest.raises(error):
        G._PlotFiberSection(fig, model(**changes))
    assert fig.data == ()


@pytest.mark.parametrize("key", ["NodeCoordDict", "EleTagNodes", "EleSectionLocations", "EleFiberData", "EleAxis"])
def test_the_keys_are_read_after_the_dimension(key):
    data = model()
    del data[key]
    with pytest.raises(KeyError):
        fibers(data)
    assert fibers(dict(data, DimNumb=2)).data == ()


def place_as_described(data):
    """The fiber points written out step by step, in plain Python floats."""
    out = []
    for tag, locs in data["EleSectionLocations"].items():
        if locs is None:
            continue
        origin = data["NodeCoordDict"][data["EleTagNodes"][tag][0]]
        xa, ya, za = data["EleAxis"][tag][:3]
        values = data["EleFiberData"][tag]
        per = int(len(values) / len(locs))
        for k, loc in enumerate(locs, start=1):
            share = values[(k - 1) * per:k * per]
            y, z, a = share[0::6], share[1::6], share[2::6]
            total = sum(a)
            ybar = sum(p * q for p, q in zip(y, a)) / total
            y = [v - ybar for v in y]
            zbar = sum(p * q for p, q in zip(z, a)) / total
            z = [v - zbar for v in z]
            at = [c + loc * x for c, x in zip(origin, xa)]
            for yi, zi in zip(y, z):
                out.append(tuple(s + yi * p + zi * q for s, p, q in zip(at, ya, za)))
    return out


def test_random_float_sections_match_the_written_out_steps():
    rng = random.Random(7)
    data = {"DimNumb": 3, "NodeCoordDict": {}, "EleTagNodes": {}, "EleSectionLocations": {}, "EleFiberData": {},
            "EleAxis": {}}
    for tag in range(40):
        data["NodeCoordDict"][tag] = [rng.uniform(-50, 50) for _ in range(3)]
        data["EleTagNodes"][tag] = [tag, tag]
        locs = sorted(rng.uniform(0, 6) for _ in range(rng.randint(1, 5)))
        data["EleSectionLocations"][tag] = locs
        data["EleFiberData"][tag] = [v for _ in range(len(locs) * rng.randint(1, 30))
                                     for v in (rng.uniform(-0.3, 0.3), rng.uniform(-0.3, 0.3), rng.uniform(1e-4, 1e-2),
                                               float(rng.randint(1, 4)), 0.0, 0.0)]
        data["EleAxis"][tag] = [[rng.uniform(-1, 1) for _ in range(3)] for _ in range(3)]
    points, _ = drawn(data)
    assert points == place_as_described(data)
