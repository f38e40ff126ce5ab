"""Constraint links: the trace "Constrained" and its update."""
import plotly.graph_objects as go
import pytest

from drawing_checks import plain
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"


def tied(**extra):
    data = {"RetainedNodes": [1], "ConstrainedNodes": {1: [2, 3]},
            "NodeCoordDict": {1: [0, 0, 0], 2: [1, 0, 0], 3: [0, 1, 0]}}
    data.update(extra)
    return data


def draw(data, fig=None, size=3, not_drawn=(), draw_nodes=True, plotgray=False):
    fig = go.Figure() if fig is None else fig
    assert G._PlotRigids(fig, data, size, list(not_drawn), draw_nodes, plotgray) is None
    return fig


def legend_entry():
    return go.Scatter3d(x=[None], y=[None], z=[None], mode="lines", line={"color": "brown"}, name="Constrained",
                        showlegend=True, legendgroup="Constrained")


def test_one_retained_node_with_two_links():
    (t,) = draw(tied()).data
    assert plain(t.x) == [0, 1, None, 0, 0, None]
    assert plain(t.y) == [0, 0, None, 0, 1, None]
    assert plain(t.z) == [0, 0, None, 0, 0, None]
    assert t.name == "Constrained" and t.legendgroup == "Constrained" and t.showlegend is False
    assert t.mode == "lines+markers"
    assert t.marker.to_plotly_json() == {"color": "black", "opacity": 1, "size": 3}
    assert t.line.to_plotly_json() == {"color": "brown", "dash": "solid", "width": 3}
    assert t.hoverinfo == "none" and t.hovertext == ""


@pytest.mark.parametrize("draw_nodes, mode, opacity", [(False, "lines", 0.0001), (0, "lines", 0.0001),
                                                       (None, "lines+markers", 1), (True, "lines+markers", 1)])
def test_draw_nodes(draw_nodes, mode, opacity):
    (t,) = draw(tied(), draw_nodes=draw_nodes).data
    assert t.mode == mode and t.marker.opacity == opacity


@pytest.mark.parametrize("plotgray", [True, None])
def test_grey_look(plotgray):
    (t,) = draw(tied(), plotgray=plotgray).data
    assert t.name == "ShadowTwoHead" and t.legendgroup == "" and t.line.color == GREY
    assert t.marker.color == "black"


def test_order_and_left_out_retained_nodes():
    data = {"RetainedNodes": [5, 1, 9], "ConstrainedNodes": {5: [6], 1: [2], 9: []},
            "NodeCoordDict": {5: [5, 0, 0], 6: [6, 0, 0], 1: [1, 0, 0], 2: [2, 0, 0]}}
    assert plain(draw(data).data[0].x) == [5, 6, None, 1, 2, None]
    assert plain(draw(data, not_drawn=[5]).data[0].x) == [1, 2, None]


def test_float_tags_find_integer_keyed_coordinates():
    data = {"RetainedNodes": [1.0], "ConstrainedNodes": {1: [5.0]}, "NodeCoordDict": {1: [0.0, 0.0, 0.0], 5: [0.0, 0.0, 2.0]}}
    assert plain(draw(data).data[0].z) == [0.0, 2.0, None]
    assert plain(draw(data, not_drawn=[1]).data) == []


def test_displaced_coordinates_are_drawn_when_present():
    (t,) = draw(tied(NodeCoordDispDict={1: [0, 0, 1], 2: [1, 0, 1], 3: [0, 1, 1]})).data
    assert plain(t.z) == [1, 1, None, 1, 1, None]


@pytest.mark.parametrize("data", [
    {"RetainedNodes": []},
    {"RetainedNodes": [1], "ConstrainedNodes": {1: []}, "NodeCoordDict": {}},
    {"RetainedNodes": (), "ConstrainedNodes": {}, "NodeCoordDict": {}},
    tied(),
])
def test_no_links_no_trace(data):
    assert draw(data, not_drawn=[1]).data == ()


@pytest.mark.parametrize("change, error", [
    (lambda d: d["NodeCoordDict"].pop(3), KeyError),
    (lambda d: d["NodeCoordDict"].update({3: [0, 1]}), IndexError),
    (lambda d: d["ConstrainedNodes"].pop(1), KeyError),
    (lambda d: d.pop("NodeCoordDict"), KeyError),
])
def test_faults_raise_and_leave_the_figure_unchanged(change, error):
    data = tied()
    change(data)
    fig = go.Figure()
    with pytest.raises(error):
        draw(data, fig)
    assert fig.data == ()


# The update.

def displaced(**extra):
    return tied(NodeCoordDispDict={1: [0.0, 0.0, 1.0], 2: [1.0, 0.0, 1.0], 3: [0.0, 1.0, 0.5]}, **extra)


@pytest.mark.parametrize("fig", [None, "", "figure"])
def test_update_without_retained_nodes(fig):
    target = go.Figure() if fig == "figure" else fig
    assert G._UpdatePlotRigids(target, {"RetainedNodes": []}, []) == ([], [])


@pytest.mark.parametrize("fig", [None, ""])
def test_update_frame_mode(fig):
    names, (t,) = G._UpdatePlotRigids(fig, displaced(), [])
    assert names == ["Constrained"]
    assert plain(t.z) == [1.0, 1.0, None, 1.0, 0.5, None]
    assert set(t.to_plotly_json()) == {"type", "x", "y", "z"}


def test_update_frame_mode_without_links():
    names, (t,) = G._UpdatePlotRigids(None, displaced(), [1])
    assert names == ["Constrained"] and t.x == () and t.y == () and t.z == ()


def test_update_needs_displaced_coordinates():
    with pytest.raises(KeyError):
        G._UpdatePlotRigids(None, tied(), [])


def test_update_moves_the_links_and_not_the_legend_entry():
    fig = draw(tied(), plotgray=True)
    draw(tied(), fig)
    fig.add_trace(legend_entry())
    assert G._UpdatePlotRigids(fig, displaced(), []) is None
    shadow, links, entry = fig.data
    assert plain(links.z) == [1.0, 1.0, None, 1.0, 0.5, None]
    assert plain(shadow.z) == [0, 0, None, 0, 0, None]
    assert entry.x == entry.y == entry.z == (None,)


def test_update_of_a_figure_without_links_leaves_the_legend_entry_alone():
    fig = go.Figure(legend_entry())
    assert G._UpdatePlotRigids(fig, displaced(), []) is None
    assert fig.data[0].x == (None,)


def test_update_without_links_changes_nothing():
    fig = draw(tied())
    assert G._UpdatePlotRigids(fig, displaced(), [1]) is None
    assert plain(fig.data[0].z) == [0, 0, None, 0, 0, None]
