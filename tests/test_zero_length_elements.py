"""Zero-length elements: the marker trace and its update with threshold colours."""
import copy

import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it, line_family_options, plain
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"
REST = "rgba(0, 250, 250, 0.5)"
COLOURS = ["magenta", "red", "blue", "brown", "yellow", "purple", "Chocolate", "gray", "navy", "black", "orange",
           "springgreen"]


def one_element(**extra):
    data = {"ZeroElements": [7], "EleTagNodes": {7: [3, 4]}, "NodeCoordDict": {3: [1, 2, 0], 4: [1, 2, 0]}}
    data.update(extra)
    return data


def draw(data, fig=None, **options):
    fig = go.Figure() if fig is None else fig
    assert G._PlotZeroLengthElements(fig, data, **line_family_options(**options)) is None
    return fig


def the_trace(fig):
    assert len(fig.data) == 1
    return fig.data[0]


def test_one_element():
    t = the_trace(draw(one_element()))
    assert t.name == "ZeroElements" and t.legendgroup == "Zero Elements" and t.showlegend is False
    assert plain(t.x) == [1, 1, None] and plain(t.y) == [2, 2, None] and plain(t.z) == [0, 0, None]
    assert plain(t.marker.color) == [REST, REST, "blue"]
    assert plain(t.line.color) == ["rgba(232, 5, 249, 0.5)"] * 3
    assert plain(t.marker.size) == [8, 8, 8]
    assert t.line.width == 2 and t.line.dash == "solid"
    assert t.mode == "lines+markers+text"
    assert t.text == ("3-4\nEl:7", None, None)
    assert t.textposition == ("top right", "top right", "middle center")
    assert t.textfont.to_plotly_json() == {"color": "rgba(30, 170, 160, 1)", "family": "Balto", "size": 14}
    assert t.hoverinfo == "text"
    assert t.hovertext == ("ZElementTag 7<br>NodeI=3 & NodeJ=4<br><br>", None, None)
    assert t.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(0, 0, 0, 1)", "bordercolor": "rgba(0, 255, 230, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert t.marker.opacity is None


@pytest.mark.parametrize("nodes_flag, elements_flag, label", [
    (True, True, "3-4\nEl:7"), (True, False, "3-4"), (1, None, "3-4"), (False, True, "\nEl:7"), (None, True, "\nEl:7"),
])
def test_labels(nodes_flag, elements_flag, label):
    t = the_trace(draw(one_element(), show_nodes_tag=nodes_flag, show_elemens_tag=elements_flag))
    assert t.text == (label, None, None)


@pytest.mark.parametrize("nodes_flag, elements_flag", [(False, False), (None, 0)])
def test_no_labels(nodes_flag, elements_flag):
    t = the_trace(draw(one_element(), show_nodes_tag=nodes_flag, show_elemens_tag=elements_flag))
    assert t.text == ("", "", "")


def test_float_tags_are_written_as_floats():
    data = {"ZeroElements": [5.0], "EleTagNodes": {5: [3.0, 4]}, "NodeCoordDict": {3: [0, 0, 0], 4: [0, 0, 0]}}
    t = the_trace(draw(data))
    assert t.text[0] == "3.0-4\nEl:5.0"
    assert t.hovertext[0] == "ZElementTag 5.0<br>NodeI=3.0 & NodeJ=4<br><br>"


@pytest.mark.parametrize("tags, texts, ending", [
    ([], [], "<br><br>"), ([8], ["x"], "<br><br>"), ([7], ["user"], "<br><br>UserData: user"),
    ([7, 7], ["first", "second"], "UserData: first"), ([3, 7], ["n", 12.5], "UserData: 12.5"),
])
def test_element_user_texts(tags, texts, ending):
    t = the_trace(draw(one_element(), elements_data_tag=tags, elements_data=texts))
    assert t.hovertext[0].endswith(ending)


def test_node_user_texts_are_not_read():
    t = the_trace(draw(one_element(), nodes_data_tag=[3, 4], nodes_data=None))
    assert "UserData" not in t.hovertext[0]


def test_hover_off():
    t = the_trace(draw(one_element(), onhover_message=False, elements_data_tag=[7], elements_data=[]))
    assert t.hoverinfo == "none" and t.hovertext == ()


def test_missing_element_user_text_with_hover_raises():
    fig = go.Figure()
    with pytest.raises(IndexError):
        draw(one_element(), fig, elements_data_tag=[7], elements_data=[])
    assert fig.data == ()


@pytest.mark.parametrize("maps, node_colours, line_colour, sizes", [
    (dict(nodes_tag_color_dict={"default": "red"}), ["red", "red", "blue"], "rgba(232, 5, 249, 0.5)", [8, 8, 8]),
    (dict(nodes_tag_color_dict={4.0: "navy"}, nodes_tag_size_dict={3: 2}), [REST, "navy", "blue"],
     "rgba(232, 5, 249, 0.5)", [2, 8, 8]),
    (dict(ele_tag_color_dict={7: "black"}, nodes_tag_size_dict={"default": 3}), [REST, REST, "blue"], "black", [3, 3, 8]),
])
def test_style_maps(maps, node_colours, line_colour, sizes):
    before = copy.deepcopy(maps)
    t = the_trace(draw(one_element(), **maps))
    assert plain(t.marker.color) == node_colours
    assert plain(t.line.color) == [line_colour] * 3
    assert plain(t.marker.size) == sizes
    assert maps == before


@pytest.mark.parametrize("draw_nodes", [True, False, None])
def test_draw_nodes_is_not_read(draw_nodes):
    t = the_trace(draw(one_element(), draw_nodes=draw_nodes))
    assert t.mode == "lines+markers+text" and t.marker.opacity is None


@pytest.mark.parametrize("plotgray", [True, None])
def test_grey_look(plotgray):
    t = the_trace(draw(one_element(), plotgray=plotgray, nodes_tag_color_dict={3: "red"}, nodes_tag_size_dict={3: 6}))
    assert t.name == "ShadowZero" and t.legendgroup == ""
    assert t.marker.color == GREY and t.line.color == GREY
    assert plain(t.marker.size) == [6, 8, 8]


def test_displaced_coordinates_are_drawn_when_present():
    t = the_trace(draw(one_element(NodeCoordDispDict={3: [1.0, 2.0, 0.0], 4: [1.5, 2.0, 0.25]})))
    assert plain(t.x) == [1.0, 1.5, None] and plain(t.z) == [0.0, 0.25, None]


@pytest.mark.parametrize("family", [[], ()])
def test_empty_family_adds_nothing(family):
    assert draw({"ZeroElements": family, "EleTagNodes": {}, "NodeCoordDict": {}}).data == ()


def test_empty_list_reads_no_other_key_and_copies_no_map():
    assert draw({"ZeroElements": []}, nodes_tag_color_dict=None).data == ()


@pytest.mark.parametrize("change, error", [
    (lambda d: d["EleTagNodes"].update({7: [3, 4, 5]}), ValueError),
    (lambda d: d["EleTagNodes"].update({7: [3]}), IndexError),
    (lambda d: d["EleTagNodes"].pop(7), KeyError),
    (lambda d: d["NodeCoordDict"].pop(4), KeyError),
    (lambda d: d.pop("NodeCoordDict"), KeyError),
])
def test_faults_raise_and_leave_the_figure_unchanged(change, error):
    data = one_element()
    data["EleTagNodes"][7] = [3, 4]
    change(data)
    fig = go.Figure()
    with pytest.raises(error):
        draw(data, fig)
    assert fig.data == ()


def test_style_map_that_is_not_a_dictionary_raises():
    with pytest.raises(AttributeError):
        draw(one_element(), ele_tag_color_dict=[])


def springs(count=400):
    coords, ele_nodes = {}, {}
    for e in range(1, count + 1):
        coords[2 * e] = coords[2 * e + 1] = [float(e), 0.0, 1.0]
        ele_nodes[e] = [2 * e, 2 * e + 1]
    return {"ZeroElements": list(ele_nodes), "EleTagNodes": ele_nodes, "NodeCoordDict": coords}


@pytest.mark.parametrize("options", [{}, dict(onhover_message=False, show_nodes_tag=False, show_elemens_tag=False),
                                     dict(nodes_tag_color_dict={4: "red"}, elements_data_tag=[3], elements_data=["x"])])
def test_large_family_holds_what_plotly_checks_would_store(options):
    fig = draw(springs(), **options)
    assert len(the_trace(fig).x) == 1200
    assert_stored_as_plotly_checks_it(fig)


# The update.

def displaced(**extra):
    data = one_element(NodeCoordDispDict={3: [1.0, 2.0, 0.0], 4: [1.5, 2.0, 0.0]},
                       NodeDispDict={3: [0.0] * 6, 4: [0.5, 0, 0, 0, 0, 0]})
    data.update(extra)
    return data


@pytest.mark.parametrize("fig", [None, "", "figure"])
def test_update_of_an_empty_family(fig):
    target = go.Figure() if fig == "figure" else fig
    assert G._UpdateZeroLengthElement(target, {"ZeroElements": []}, None) == ([], [])


@pytest.mark.parametrize("key", ["NodeDispDict", "NodeCoordDispDict", "EleTagNodes"])
def test_update_needs_all_its_keys(key):
    data = displaced()
    data.pop(key)
    with pytest.raises(KeyError):
        G._UpdateZeroLengthElement(None, data, None)


@pytest.mark.parametrize("thresholds, disp", [(None, {}), ([], {}), ([[0.1] * 6], None)])
def test_update_without_thresholds_in_force(thresholds, disp):
    data = displaced()
    data["NodeDispDict"] = disp
    names, (trace,) = G._UpdateZeroLengthElement(None, data, thresholds)
    assert names == ["ZeroElements"]
    assert trace.marker.color == REST
    assert plain(trace.x) == [1.0, 1.5, None]


def test_update_with_an_empty_tuple_of_thresholds():
    names, (trace,) = G._UpdateZeroLengthElement(None, displaced(), ())
    assert trace.marker.color == (REST, REST, REST)


TWO_STATES = [[0, 0, 0, 0.01, 0.01, 0], [0, 0, 0, 0.02, 0.02, 0]]


@pytest.mark.parametrize("thresholds, disp, colour", [
    (TWO_STATES, [0.5, 0, 0, 0.015, 0, 0], "magenta"),
    (TWO_STATES, [0.5, 0, 0, -0.02, 0, 0], "red"),
    (TWO_STATES, [0.5, 0, 0, 0.005, 0.0, 0], REST),
    (TWO_STATES, [0, 0, 0, 0, 0.03, 0], "red"),
    ([[0, 0, 0, 0, 0, 0]], [9, 9, 9, 9, 9, 9], REST),
    ([[0.1, 0, 0], [0.1, 0, 0]], [0.2, 0, 0], "magenta"),
    ([[0.1, 0, 0], [0.3, 0, 0], [0.1, 0, 0]], [0.2, 0, 0], "magenta"),
    ([[0.1, 0, 0], [0.3, 0, 0], [0.1, 0, 0]], [0.3, 0, 0], "magenta"),
    ([[0.1, 0, 0], [0.3, 0, 0], [0.5, 0, 0]], [0.3, 0, 0], "red"),
    ([[0, 0, 0, 0.01, 0, 0]], [0.0, 0.0, 0.0], REST),
    ([[0.01, 0, 0, 0, 0, 0]], [0.02, 0.0, 0.0], "magenta"),
    ([[float("nan"), 0, 0]], [5.0, 0, 0], REST),
    ([(0, 0.5)], (0, -1), "magenta"),
])
def test_threshold_colours(thresholds, disp, colour):
    data = displaced(NodeDispDict={3: disp, 4: [0] * 6})
    names, (trace,) = G._UpdateZeroLengthElement(None, data, thresholds)
    assert trace.marker.color == (colour, REST, REST)


def test_more_threshold_vectors_than_colours_take_the_colours_cyclically():
    thresholds = [[10.0 * (p + 1), 0, 0] for p in range(13)]
    data = displaced(NodeDispDict={3: [130.0, 0, 0], 4: [120.0, 0, 0]})
    names, (trace,) = G._UpdateZeroLengthElement(None, data, thresholds)
    assert trace.marker.color == ("magenta", "springgreen", REST)


def test_collist_is_read_at_each_call():
    data = displaced(NodeDispDict={3: [1.0], 4: [0.0]})
    saved = G.collist
    try:
        G.collist = ["teal"] + saved
        names, (trace,) = G._UpdateZeroLengthElement(None, data, [[0.5]])
        assert trace.marker.color[0] == "teal"
    finally:
        G.collist = saved
    assert G._UpdateZeroLengthElement(None, data, [[0.5]])[1][0].marker.color[0] == "magenta"


def test_two_elements_give_six_colours():
    data = {"ZeroElements": [1, 2], "EleTagNodes": {1: [10, 11], 2: [12, 13]},
            "NodeCoordDispDict": {n: [0.0, 0.0, 0.0] for n in (10, 11, 12, 13)},
            "NodeDispDict": {10: [1, 0, 0], 11: [0, 0, 0], 12: [0, 0, 0], 13: [0, 0, 2]}}
    names, (trace,) = G._UpdateZeroLengthElement("", data, [[0.5, 0.5, 0.5], [0, 0, 1.5]])
    assert trace.marker.color == ("magenta", REST, REST, REST, "red", REST)
    assert set(trace.to_plotly_json()) == {"type", "x", "y", "z", "marker"}


@pytest.mark.parametrize("change, error", [
    (lambda d: d["NodeDispDict"].pop(4), KeyError),
    (lambda d: d["EleTagNodes"].update({7: [3, 4, 5]}), ValueError),
    (lambda d: d["NodeCoordDispDict"].pop(3), KeyError),
])
def test_update_faults_with_thresholds(change, error):
    data = displaced()
    change(data)
    with pytest.raises(error):
        G._UpdateZeroLengthElement(None, data, TWO_STATES)


def test_threshold_vector_that_is_not_a_sequence():
    data = displaced(NodeDispDict={3: [1.0], 4: [1.0]})
    with pytest.raises(TypeError):
        G._UpdateZeroLengthElement(None, data, [[0.5], 5])
    # a vector that is never walked is never read
    names, (trace,) = G._UpdateZeroLengthElement(None, data, [5, [0.5]])
    assert trace.marker.color == ("red", "red", REST)


def test_update_frame_mode_of_an_empty_tuple_family():
    data = {"ZeroElements": (), "EleTagNodes": {}, "NodeCoordDispDict": {}, "NodeDispDict": {}}
    names, (trace,) = G._UpdateZeroLengthElement(None, data, None)
    assert names == ["ZeroElements"]
    assert trace.to_plotly_json() == {"type": "scatter3d", "x": [], "y": [], "z": []}


def test_update_figure_mode():
    data = displaced()
    fig = draw(one_element(), nodes_tag_color_dict={3: "black"}, plotgray=True)
    draw(one_element(), fig, nodes_tag_color_dict={3: "black"})
    assert G._UpdateZeroLengthElement(fig, data, [[0.4, 0, 0]]) is None
    shadow, trace = fig.data
    assert plain(trace.x) == [1.0, 1.5, None]
    assert plain(trace.marker.color) == [REST, "magenta", REST]
    assert plain(trace.marker.size) == [8, 8, 8] and trace.text == ("3-4\nEl:7", None, None)
    assert plain(shadow.x) == [1.0, 1.0, None] and shadow.marker.color == GREY
    G._UpdateZeroLengthElement(fig, data, None)
    assert trace.marker.color == REST
