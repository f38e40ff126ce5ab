"""Free nodes: the trace of the nodes outside every element, and its update."""
import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it, plain
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"


def model(**changes):
    """Nodes 1 and 2 form an element; 3, 4 and 5 are free."""
    data = {
        "NodesTags": [1, 2, 3, 4, 5],
        "AllEleNodes": [1, 2],
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [0.0, 2.0, 0.5], 4: [1.0, 2.0, 0.25],
                          5: [3.0, 1e-05, 1.0]},
    }
    data.update(changes)
    return data


def options(**changes):
    out = dict(show_nodes_tag=True, nodes_data_tag=[], nodes_data=[], onhover_message=True,
               nodes_tag_color_dict={}, nodes_tag_size_dict={}, plotgray=False)
    out.update(changes)
    return out


def draw(data, fig=None, **changes):
    fig = go.Figure() if fig is None else fig
    assert G._PlotNodes(fig, data, **options(**changes)) is None
    return fig


def test_the_free_node_trace_with_every_flag_on():
    fig = draw(model(), nodes_data_tag=[4], nodes_data=["pier"])
    (trace,) = fig.data
    assert (plain(trace.x), plain(trace.y), plain(trace.z)) == ([0.0, 1.0, 3.0], [2.0, 2.0, 1e-05], [0.5, 0.25, 1.0])
    assert trace.text == ("3", "4", "5")
    assert trace.textposition == "top left"
    assert trace.textfont.to_plotly_json() == {"color": "rgba(7, 111, 21, 1)", "family": "Balto", "size": 14}
    assert trace.mode == "markers+text"
    assert plain(trace.marker.color) == ["black"] * 3
    assert plain(trace.marker.size) == [4] * 3
    assert trace.marker.opacity == 1
    assert trace.name == "NodesTrace"
    assert trace.hoverinfo == "text"
    assert trace.hovertext == ("NodeTag: 3<br>Coord: [0.0, 2.0, 0.5]<br><br>",
                               "NodeTag: 4<br>Coord: [1.0, 2.0, 0.25]<br><br>UserData: pier",
                               "NodeTag: 5<br>Coord: [3.0, 1e-05, 1.0]<br><br>")
    assert trace.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(0, 0, 0, 1)", "bordercolor": "rgba(255, 0, 0, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert trace.showlegend is False and trace.legendgroup == "Nodes"
    assert_stored_as_plotly_checks_it(fig)


def test_no_free_node_adds_nothing_but_still_pads_the_user_texts():
    texts = ["a"]
    fig = draw(model(AllEleNodes=[1, 2, 3, 4, 5]), nodes_data_tag=[1, 2, 3], nodes_data=texts)
    assert fig.data == ()
    assert texts == ["a", "", ""]


@pytest.mark.parametrize("tags, texts, after", [
    ([1, 2, 3], ["a"], ["a", "", ""]),
    ([1], ["a", "b"], ["a", "b"]),
    ([], [], []),
    ((3, 4), [], ["", ""]),
])
def test_user_texts_are_padded_in_place(tags, texts, after):
    same = texts
    draw(model(), nodes_data_tag=tags, nodes_data=texts)
    assert same is texts and texts == after


def test_user_texts_that_cannot_grow_raise():
    with pytest.raises(AttributeError):
        draw(model(), nodes_data_tag=[3, 4], nodes_data=("a",))
    with pytest.raises(TypeError):
        draw(model(), nodes_data_tag=None, nodes_data=[])


def test_a_tag_listed_twice_shows_its_first_text():
    (trace,) = draw(model(), nodes_data_tag=[5, 3, 5], nodes_data=["first", "three", "second"]).data
    assert trace.hovertext[2].endswith("UserData: first")
    assert trace.hovertext[0].endswith("UserData: three")


def test_styles_from_the_maps_with_their_own_defaults():
    colors = {3: "red"}
    sizes = {4: 9}
    (trace,) = draw(model(), nodes_tag_color_dict=colors, nodes_tag_size_dict=sizes).data
    assert plain(trace.marker.color) == ["red", "black", "black"]
    assert plain(trace.marker.size) == [4, 9, 4]
    assert colors == {3: "red"} and sizes == {4: 9}


def test_a_callers_default_wins():
    colors = {"default": "blue", 5.0: "green"}
    sizes = {"default": 7}
    (trace,) = draw(model(), nodes_tag_color_dict=colors, nodes_tag_size_dict=sizes).data
    assert plain(trace.marker.color) == ["blue", "blue", "green"]
    assert plain(trace.marker.size) == [7, 7, 7]
    assert colors == {"default": "blue", 5.0: "green"} and sizes == {"default": 7}


def test_the_grey_look():
    fig = draw(model(), plotgray=True, nodes_tag_color_dict={3: "red"})
    (trace,) = fig.data
    assert trace.marker.color == GREY
    assert trace.name == "ShadowNodes"
    assert trace.legendgroup == "Nodes" and trace.showlegend is False
    assert_stored_as_plotly_checks_it(fig)


@pytest.mark.parametrize("plotgray, name", [(False, "NodesTrace"), (0, "NodesTrace"), (True, "ShadowNodes"),
                                            (None, "ShadowNodes")])
def test_only_a_false_plotgray_gives_the_normal_look(plotgray, name):
    (trace,) = draw(model(), plotgray=plotgray).data
    assert trace.name == name


@pytest.mark.parametrize("show, mode, text", [
    (True, "markers+text", ("3", "4", "5")),
    (False, "markers", ("", "", "")),
    (None, "markers+text", ("", "", "")),
    (1, "markers+text", ("3", "4", "5")),
])
def test_labels_and_mode(show, mode, text):
    (trace,) = draw(model(), show_nodes_tag=show).data
    assert trace.mode == mode and trace.text == text


@pytest.mark.parametrize("hover", [False, None, 0])
def test_hover_off(hover):
    (trace,) = draw(model(), onhover_message=hover, nodes_data_tag=[3], nodes_data=["x"]).data
    assert trace.hoverinfo == "none" and trace.hovertext == ""


def test_displaced_coordinates_when_present():
    data = model(NodeCoordDispDict={3: [0.5, 2.0, 0.5], 4: [1.0, 2.5, 0.25], 5: [3.0, 0.0, 1.5]})
    (trace,) = draw(data).data
    assert plain(trace.x) == [0.5, 1.0, 3.0]
    assert trace.hovertext[2] == "NodeTag: 5<br>Coord: [3.0, 0.0, 1.5]<br><br>"


def test_integer_and_float_tags():
    data = {"NodesTags": [1.0, 7], "AllEleNodes": [1], "NodeCoordDict": {1: [0, 0, 0], 7: [1, 2, 3]}}
    (trace,) = draw(data).data
    assert plain(trace.x) == [1] and trace.text == ("7",)
    assert trace.hovertext == ("NodeTag: 7<br>Coord: [1, 2, 3]<br><br>",)


def test_many_free_nodes_are_stored_as_plotly_checks_them():
    n = 1500
    data = {"NodesTags": list(range(n)), "AllEleNodes": list(range(0, n, 3)),
            "NodeCoordDict": {t: [float(t), 0.5 * t, 1.0] for t in range(n)}}
    colors = {t: ("red" if t % 2 else "blue") for t in range(n)}
    fig = draw(data, nodes_tag_color_dict=colors, nodes_data_tag=[4], nodes_data=["four"])
    (trace,) = fig.data
    assert len(trace.x) == n - len(range(0, n, 3))
    assert trace.hovertext[2] == "NodeTag: 4<br>Coord: [4.0, 2.0, 1.0]<br><br>UserData: four"
    assert_stored_as_plotly_checks_it(fig)


@pytest.mark.parametrize("key", ["NodesTags", "AllEleNodes", "NodeCoordDict"])
def test_missing_model_keys_raise(key):
    data = model()
    del data[key]
    with pytest.raises(KeyError):
        draw(data)


def test_a_free_node_without_coordinates_raises():
    data = model()
    del data["NodeCoordDict"][4]
    with pytest.raises(KeyError):
        draw(data)


# --- the update ---------------------------------------------------------------

def moved(**changes):
    data = model(NodeCoordDispDict={1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 4: [1.5, 2.0, 0.25],
                                    3: [0.0, 2.5, 0.5], 5: [3.0, 0.0, 1.0]})
    data.update(changes)
    return data


@pytest.mark.parametrize("fig", [None, ""])
def test_frame_mode_returns_the_node_trace(fig):
    names, traces = G._UpdateNodes(fig, moved())
    assert names == ["NodesTrace"]
    (trace,) = traces
    assert isinstance(trace, go.Scatter3d)
    # in the order of the displaced coordinates
    assert (plain(trace.x), plain(trace.y)) == ([1.5, 0.0, 3.0], [2.0, 2.5, 0.0])
    assert set(trace.to_plotly_json()) == {"type", "x", "y", "z"}


def test_frame_mode_without_free_nodes_returns_one_empty_trace():
    names, traces = G._UpdateNodes(None, moved(AllEleNodes=[1, 2, 3, 4, 5]))
    assert names == ["NodesTrace"]
    assert (traces[0].x, traces[0].y, traces[0].z) == ((), (), ())


def test_figure_mode_moves_only_the_node_trace():
    fig = draw(model())
    G._PlotNodes(fig, model(), **options(plotgray=True))
    labels, hover = fig.data[0].text, fig.data[0].hovertext
    assert G._UpdateNodes(fig, moved()) is None
    assert plain(fig.data[0].x) == [1.5, 0.0, 3.0]
    assert plain(fig.data[0].y) == [2.0, 2.5, 0.0]
    assert fig.data[0].text == labels and fig.data[0].hovertext == hover
    assert plain(fig.data[1].x) == [0.0, 1.0, 3.0]  # the grey copy stays


def test_figure_mode_without_free_nodes_changes_nothing():
    fig = draw(model())
    before = fig.to_json()
    assert G._UpdateNodes(fig, moved(AllEleNodes=[1, 2, 3, 4, 5])) is None
    assert fig.to_json() == before


def test_update_needs_displaced_coordinates():
    with pytest.raises(KeyError):
        G._UpdateNodes(None, model())
    fig = go.Figure()
    assert G._UpdateNodes(fig, moved()) is None and fig.data == ()
