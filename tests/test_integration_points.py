"""Integration points: markers at the section locations along two-node elements."""
import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it, plain
from quorvane import _Glyphcore as G


def model(**changes):
    """The beam 7 from (0, 0, 0) to (0, 0, 4) with three sections."""
    data = {
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 4.0], 3: [3.0, 0.0, 4.0], 4: [3.0, 4.0, 4.0]},
        "EleTagNodes": {7: [1, 2], 8: [2, 3]},
        "EleSectionLocations": {7: [0.0, 2.0, 4.0], 8: None},
        "EleSectionTag": {7: [1, 1, 2], 8: None},
        "EleIPWeights": {7: [0.5, 2.0, 0.5], 8: None},
    }
    data.update(changes)
    return data


def points(data):
    fig = go.Figure()
    assert G._PlotIPoints(fig, data) is None
    return fig


def hover(tag, length, loc, weight, sec, locs, weights, secs):
    return (f"ElemenTag: {tag} with Total Length: {length}<br>Section Location: {loc} "
            f"<br>Section Weight: {weight} <br>Section Tag: {sec} <br><br>All Sections Location: {locs}"
            f"<br>All Sections Weight: {weights} <br>All Sections Tag: {secs} ")


def test_the_beam_with_three_integration_points():
    fig = points(model())
    (trace,) = fig.data
    assert (plain(trace.x), plain(trace.y), plain(trace.z)) == ([0.0] * 3, [0.0] * 3, [0.0, 2.0, 4.0])
    assert trace.hovertext[0].startswith("ElemenTag: 7 with Total Length: 4.0<br>Section Location: 0.0 ")
    assert list(trace.hovertext) == [
        hover(7, 4.0, loc, w, s, "[0.0, 2.0, 4.0]", "[0.5, 2.0, 0.5]", "[1, 1, 2]")
        for loc, w, s in [(0.0, 0.5, 1), (2.0, 2.0, 1), (4.0, 0.5, 2)]]
    assert trace.mode == "markers"
    assert trace.marker.to_plotly_json() == {"color": "rgba(153, 0, 0, 1)", "size": 4}
    assert trace.hoverinfo == "text"
    assert trace.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(204, 0, 0, 1)", "bordercolor": "rgba(0, 0, 0, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert trace.showlegend is False and trace.legendgroup == "IP Points" and trace.name is None
    assert_stored_as_plotly_checks_it(fig)


def test_points_lie_on_the_element_at_their_distance_even_beyond_it():
    data = model(EleSectionLocations={7: None, 8: [1.5, 4.5]}, EleSectionTag={8: (3, 4)},
                 EleIPWeights={8: (1, 1)}, EleTagNodes={7: [1, 2], 8: [2, 4]})
    data["NodeCoordDict"][4] = [3.0, 4.0, 4.0]   # length 5 along (0.6, 0.8, 0)
    (trace,) = points(data).data
    assert plain(trace.x) == [0.0 + 1.5 * 0.6, 0.0 + 4.5 * 0.6]
    assert plain(trace.y) == [0.0 + 1.5 * 0.8, 0.0 + 4.5 * 0.8]
    assert plain(trace.z) == [4.0, 4.0]
    assert trace.hovertext[1] == hover(8, 5.0, 4.5, 1, 4, "[1.5, 4.5]", "(1, 1)", "(3, 4)")


def test_three_locations_and_two_weights_give_two_points():
    (trace,) = points(model(EleIPWeights={7: [0.5, 2.0]})).data
    assert len(trace.x) == 2
    for text in trace.hovertext:
        assert "All Sections Location: [0.0, 2.0, 4.0]<br>" in text


@pytest.mark.parametrize("locations", [{7: None, 8: None}, {}])
def test_no_locations_add_nothing(locations):
    assert points(model(EleSectionLocations=locations)).data == ()


def test_a_user_model_without_sections_adds_nothing_even_with_shells():
    # Meshbook gives [] for every element; a shell or a coincident pair is
    # left out instead of failing
    data = model(EleTagNodes={7: [1, 2], 8: [2, 3], 9: [1, 2, 3, 4], 10: [3, 3]},
                 EleSectionLocations={7: [], 8: [], 9: [], 10: []},
                 EleSectionTag={7: [], 8: [], 9: [], 10: []}, EleIPWeights={7: [], 8: [], 9: [], 10: []})
    assert points(data).data == ()


@pytest.mark.parametrize("changes", [
    {"EleTagNodes": {7: [1, 2], 8: [2, 3, 4, 1]}},      # a shell with sections
    {"EleTagNodes": {7: [1, 2], 8: [2]}},
    {"EleTagNodes": {7: [1, 2], 8: [2, 2]}},             # no length
    {"EleIPWeights": {7: [0.5, 2.0, 0.5]}},              # no weights
    {"EleSectionTag": {7: [1, 1, 2], 8: None}},
    {"EleSectionLocations": {7: [0.0, 2.0, 4.0], 8: []}},
])
def test_elements_that_cannot_carry_points_are_left_out(changes):
    data = model(EleSectionLocations={7: [0.0, 2.0, 4.0], 8: [0.0, 3.0]},
                 EleSectionTag={7: [1, 1, 2], 8: [5, 5]}, EleIPWeights={7: [0.5, 2.0, 0.5], 8: [1.0, 1.0]})
    data.update(changes)
    (trace,) = points(data).data
    assert plain(trace.z) == [0.0, 2.0, 4.0]


def test_the_model_data_file_shape_is_left_out(tmp_path):
    path = tmp_path / "model.txt"
    path.write_text("%NodeCoord% 1: 0.0 0.0 0.0\n%NodeCoord% 2: 0.0 0.0 3.0\n%EleNode% 1: 1 2\n"
                    "%EleSeclocations% 1: 0.0 1.5 3.0\n")
    data = G._GetOpsData(str(path))
    assert data["EleIPWeights"] == {} and data["EleSectionLocations"] != {}
    assert points(data).data == ()


def test_integer_coordinates_and_locations():
    data = model(NodeCoordDict={1: [0, 0, 0], 2: [0, 0, 4]}, EleSectionLocations={7: [0, 2, 4]},
                 EleSectionTag={7: [1, 1, 1]}, EleIPWeights={7: [1, 2, 1]})
    (trace,) = points(data).data
    assert plain(trace.z) == [0.0, 2.0, 4.0] and trace.z.dtype == float
    assert trace.hovertext[1].startswith("ElemenTag: 7 with Total Length: 4.0<br>Section Location: 2 ")


def test_callers_vector_functions_are_used(monkeypatch):
    monkeypatch.setattr(G, "_Vec", lambda a, b: (0.0, 0.0, 8.0))
    monkeypatch.setattr(G, "_VecSize", lambda v: 8.0)
    (trace,) = points(model()).data
    assert plain(trace.z) == [0.0, 2.0, 4.0]
    assert trace.hovertext[0].startswith("ElemenTag: 7 with Total Length: 8.0<")


@pytest.mark.parametrize("changes, error", [
    ({"EleTagNodes": {7: [1, 9]}}, KeyError),
    ({"EleTagNodes": {}}, KeyError),
    ({"EleSectionLocations": {7: ["a", 2.0]}}, TypeError),
])
def test_errors_leave_the_figure_untouched(changes, error):
    fig = go.Figure()
    with pytest.raises(error):
        G._PlotIPoints(fig, model(**changes))
    assert fig.data == ()


@pytest.mark.parametrize("key", ["NodeCoordDict", "EleTagNodes", "EleSectionLocations", "EleSectionTag",
                                 "EleIPWeights"])
def test_all_five_keys_are_read_first(key):
    data = model(EleSectionLocations={})
    del data[key]
    with pytest.raises(KeyError):
        points(data)


def test_many_points_are_stored_as_plotly_checks_them():
    n = 150
    coords = {t: [float(t), 0.0, 0.0] for t in range(n + 1)}
    data = {"NodeCoordDict": coords, "EleTagNodes": {t: [t, t + 1] for t in range(n)},
            "EleSectionLocations": {t: [0.0, 0.5, 1.0] for t in range(n)},
            "EleSectionTag": {t: [1, 1, 1] for t in range(n)}, "EleIPWeights": {t: [1 / 6, 2 / 3, 1 / 6] for t in range(n)}}
    fig = points(data)
    assert len(fig.data[0].x) == 3 * n and fig.data[0].x[4] == 1.5
    assert_stored_as_plotly_checks_it(fig)
