"""Two-node elements: the element and midpoint traces, and their update."""
import copy

import plotly.graph_objects as go
import pytest

from drawing_checks import assert_stored_as_plotly_checks_it, line_family_options, plain
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"


def one_element(j=(4.0, 0.0, 0.0), **extra):
    data = {
        "TwoHeadElements": [7],
        "EleTagNodes": {7: [1, 2]},
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: list(j), 3: [0.0, 5.0, 0.0]},
    }
    data.update(extra)
    return data


def draw(data, fig=None, **options):
    fig = go.Figure() if fig is None else fig
    assert G._PlotTwoHeadElements(fig, data, **line_family_options(**options)) is None
    return fig


def traces(fig):
    names = [t.name for t in fig.data]
    assert names in (["TwoHeadElements", "TwoHeadElementsMiddleNodeTrace"],
                     ["ShadowTwoHead", "TwoHeadElementsMiddleNodeTrace"])
    return fig.data


def test_one_element_with_every_flag_on():
    line, mid = traces(draw(one_element()))
    assert plain(line.x) == [0.0, 4.0, None]
    assert plain(line.y) == plain(line.z) == [0.0, 0.0, None]
    assert plain(line.marker.color) == ["black", "black", "black"]
    assert plain(line.marker.size) == [5, 5, 5]
    assert line.marker.opacity == 1
    assert plain(line.line.color) == ["black", "black", "black"]
    assert line.line.width == 2 and line.line.dash == "solid"
    assert line.mode == "lines+markers+text"
    assert plain(line.text) == [1, 2, None]
    assert line.textposition == ("top left", "top left", "middle center")
    assert line.textfont.to_plotly_json() == {"color": "rgba(7, 111, 21, 1)", "family": "Balto", "size": 14}
    assert line.hoverinfo == "text"
    assert plain(line.hovertext) == ["NodeTag: 1<br>Coord: [0.0, 0.0, 0.0]<br><br>",
                                     "NodeTag: 2<br>Coord: [4.0, 0.0, 0.0]<br><br>", None]
    assert line.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(0, 0, 0, 1)", "bordercolor": "rgba(255, 0, 0, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert line.showlegend is False and line.legendgroup == "Frame Elements"

    assert (plain(mid.x), plain(mid.y), plain(mid.z)) == ([2.0], [0.0], [0.0])
    assert plain(mid.text) == [7]
    assert list(mid.textposition) == ["top center"]
    assert mid.textfont.color == "rgba(141, 20, 20, 1)"
    assert mid.mode == "markers+text"
    assert mid.marker.to_plotly_json() == {"color": "rgba(0, 0, 0, 1)", "opacity": 0.0001, "size": 10}
    assert mid.hoverinfo == "text"
    assert list(mid.hovertext) == ["ElementTag 7<br>NodeI=1 & NodeJ=2<br><br>"]
    assert mid.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(200, 200, 200, 1)", "bordercolor": "rgba(0, 0, 0, 1)",
        "font": {"color": "rgba(0, 0, 0, 1)", "family": "Balto", "size": 14}}
    assert mid.showlegend is False and mid.legendgroup == "Frame Elements"


@pytest.mark.parametrize("j, position", [((4.0, 0.0, 0.0), "top center"), ((0.0, 0.0, 3.0), "middle right"),
                                         ((4, 0, 0.0), "top center")])
def test_element_label_position_follows_the_end_heights(j, position):
    _, mid = traces(draw(one_element(j)))
    assert list(mid.textposition) == [position]


def test_midpoint_of_integer_coordinates_is_a_float():
    data = one_element((3, 1, 0))
    data["NodeCoordDict"][1] = [0, 0, 0]
    _, mid = traces(draw(data))
    assert plain(mid.x) == [1.5] and plain(mid.y) == [0.5] and plain(mid.z) == [0.0]


@pytest.mark.parametrize("tags, texts, hover_1, hover_2", [
    ([1], ["top"], "UserData: top", "<br><br>"),
    ([2, 1, 2], ["second", "first", "later"], "UserData: first", "UserData: second"),
    ([1, 2], ["only one"], "UserData: only one", "<br><br>UserData: "),
    ([2], [42], "<br><br>", "UserData: 42"),
])
def test_node_user_texts(tags, texts, hover_1, hover_2):
    line, _ = traces(draw(one_element(), nodes_data_tag=tags, nodes_data=texts))
    assert line.hovertext[0].endswith(hover_1) and line.hovertext[1].endswith(hover_2)


@pytest.mark.parametrize("onhover", [False, 0, None])
def test_short_node_user_texts_do_not_fail_without_hover(onhover):
    # nodes 1 and 2 listed, one text: node 2 has none, which matters only
    # when hover texts are shown
    fig = draw(one_element(), nodes_data_tag=[1, 2], nodes_data=["x"], onhover_message=onhover)
    line, mid = traces(fig)
    assert line.hoverinfo == mid.hoverinfo == "none"
    assert line.hovertext == mid.hovertext == ""


def test_element_user_texts():
    data = one_element()
    data["TwoHeadElements"] = [7, 8]
    data["EleTagNodes"][8] = [2, 3]
    _, mid = traces(draw(data, elements_data_tag=[8, 7, 8], elements_data=["eight", "seven", "later"]))
    assert list(mid.hovertext) == ["ElementTag 7<br>NodeI=1 & NodeJ=2<br><br>UserData: seven",
                                   "ElementTag 8<br>NodeI=2 & NodeJ=3<br><br>UserData: eight"]


def test_element_user_text_missing_fails_with_hover_only():
    fig = go.Figure()
    with pytest.raises(IndexError):
        draw(one_element(), fig, elements_data_tag=[7], elements_data=[])
    assert len(fig.data) == 0
    traces(draw(one_element(), elements_data_tag=[7], elements_data=[], onhover_message=False))


@pytest.mark.parametrize("node_map, colours", [
    ({2: "red"}, ["black", "red", "black"]),
    ({"default": "blue", 1: "green"}, ["green", "blue", "blue"]),
    ({2.0: "red"}, ["black", "red", "black"]),
    ({}, ["black", "black", "black"]),
])
def test_node_colours(node_map, colours):
    line, _ = traces(draw(one_element(), nodes_tag_color_dict=node_map))
    assert plain(line.marker.color) == colours


@pytest.mark.parametrize("size_map, sizes", [({1: 9}, [9, 5, 5]), ({"default": 2}, [2, 2, 2]), ({2: 7.5}, [5.0, 7.5, 5.0])])
def test_node_sizes(size_map, sizes):
    line, _ = traces(draw(one_element(), nodes_tag_size_dict=size_map))
    assert plain(line.marker.size) == sizes


@pytest.mark.parametrize("ele_map, colour", [({7: "red"}, "red"), ({"default": "blue"}, "blue"), ({8: "red"}, "black")])
def test_element_colours(ele_map, colour):
    line, _ = traces(draw(one_element(), ele_tag_color_dict=ele_map))
    assert plain(line.line.color) == [colour] * 3


def test_caller_maps_are_not_changed():
    maps = dict(nodes_tag_color_dict={2: "red"}, ele_tag_color_dict={}, nodes_tag_size_dict={"default": 4})
    before = copy.deepcopy(maps)
    draw(one_element(), **maps)
    draw(one_element(), plotgray=True, **maps)
    assert maps == before


@pytest.mark.parametrize("show_nodes_tag", [False, None, 0])
def test_node_labels_off(show_nodes_tag):
    line, _ = traces(draw(one_element(), show_nodes_tag=show_nodes_tag))
    assert list(line.text) == ["", "", ""]


@pytest.mark.parametrize("flag, mode, text", [(True, "markers+text", [7]), (1, "markers+text", [7]),
                                              (False, "markers", ""), (None, "markers+text", "")])
def test_element_labels(flag, mode, text):
    _, mid = traces(draw(one_element(), show_elemens_tag=flag))
    assert mid.mode == mode
    assert plain(mid.text) == text


@pytest.mark.parametrize("flag, mode, opacity", [(False, "lines+text", 0.0001), (0, "lines+text", 0.0001),
                                                 (None, "lines+markers+text", 1), (True, "lines+markers+text", 1)])
def test_draw_nodes(flag, mode, opacity):
    line, _ = traces(draw(one_element(), draw_nodes=flag))
    assert line.mode == mode and line.marker.opacity == opacity
    assert plain(line.text) == [1, 2, None]


def test_hover_off():
    line, mid = traces(draw(one_element(), onhover_message=False))
    assert line.hoverinfo == mid.hoverinfo == "none"
    assert line.hovertext == mid.hovertext == ""


@pytest.mark.parametrize("plotgray", [True, None, 2])
def test_grey_look(plotgray):
    line, mid = traces(draw(one_element(), plotgray=plotgray, nodes_tag_color_dict={1: "red"}, nodes_tag_size_dict={1: 9}))
    assert line.name == "ShadowTwoHead" and mid.name == "TwoHeadElementsMiddleNodeTrace"
    assert line.marker.color == GREY and line.line.color == GREY
    assert plain(line.marker.size) == [9, 5, 5]
    assert line.legendgroup == mid.legendgroup == ""


def test_displaced_coordinates_are_drawn_when_present():
    data = one_element(NodeCoordDispDict={1: [0.0, 0.0, 1.0], 2: [4.0, 0.0, 0.5]})
    line, mid = traces(draw(data))
    assert plain(line.z) == [1.0, 0.5, None]
    assert plain(mid.z) == [0.75]
    assert list(mid.textposition) == ["middle right"]
    assert line.hovertext[0] == "NodeTag: 1<br>Coord: [0.0, 0.0, 1.0]<br><br>"


@pytest.mark.parametrize("family", [[], ()])
def test_empty_family_adds_nothing(family):
    fig = draw({"TwoHeadElements": family, "EleTagNodes": {}, "NodeCoordDict": {}})
    assert fig.data == ()


def test_empty_list_reads_no_other_key():
    fig = draw({"TwoHeadElements": []}, nodes_tag_color_dict=None)
    assert fig.data == ()


@pytest.mark.parametrize("change, error", [
    (lambda d: d["EleTagNodes"].update({7: [1, 2, 3]}), ValueError),
    (lambda d: d["EleTagNodes"].update({7: [1]}), IndexError),
    (lambda d: d["EleTagNodes"].pop(7), KeyError),
    (lambda d: d["NodeCoordDict"].pop(2), KeyError),
    (lambda d: d["NodeCoordDict"].update({2: [4.0, 0.0]}), IndexError),
    (lambda d: d.pop("NodeCoordDict"), KeyError),
])
def test_faults_raise_and_leave_the_figure_unchanged(change, error):
    data = one_element()
    change(data)
    fig = go.Figure()
    with pytest.raises(error):
        draw(data, fig)
    assert fig.data == ()


@pytest.mark.parametrize("option", ["nodes_tag_color_dict", "ele_tag_color_dict", "nodes_tag_size_dict"])
def test_style_map_none_raises(option):
    fig = go.Figure()
    with pytest.raises(AttributeError):
        draw(one_element(), fig, **{option: None})
    assert fig.data == ()


def test_refused_colour_leaves_the_figure_unchanged():
    fig = go.Figure()
    with pytest.raises(ValueError):
        draw(one_element(), fig, nodes_tag_color_dict={2: "no-such-colour"})
    assert fig.data == ()


def test_parameters_by_keyword_and_all_required():
    with pytest.raises(TypeError):
        G._PlotTwoHeadElements(go.Figure(), one_element())
    fig = go.Figure()
    G._PlotTwoHeadElements(fig, one_element(), True, True, True, [], [], [], [], True, {}, {}, {}, 3, False)
    assert fig.data[0].line.width == 3


# A model large enough that the long colour and text-position columns reach
# plotly in two steps (distinct values first, the whole column after).
def frame_model(elements=600, nodes=250):
    coords = {n: [float(n % 17), float(n % 5) * 0.5, float(n // 50)] for n in range(1, nodes + 1)}
    ele_nodes = {e: [e % nodes + 1, (e * 7) % nodes + 1] for e in range(1, elements + 1)}
    return {"TwoHeadElements": list(ele_nodes), "EleTagNodes": ele_nodes, "NodeCoordDict": coords}


@pytest.mark.parametrize("figure_class", [go.Figure, go.FigureWidget])
@pytest.mark.parametrize("options", [
    {},
    dict(nodes_tag_color_dict={3: "red", 4: "rgba(1, 2, 3, 0.5)"}, ele_tag_color_dict={9: "#00ff00"},
         nodes_data_tag=[3, 5], nodes_data=["a", "b"], elements_data_tag=[4], elements_data=["e"]),
    dict(onhover_message=False, show_nodes_tag=False, show_elemens_tag=False, draw_nodes=False),
    dict(plotgray=True),
])
def test_large_model_holds_what_plotly_checks_would_store(figure_class, options):
    fig = draw(frame_model(), figure_class(), **options)
    line, mid = traces(fig)
    assert len(line.x) == 1800 and len(mid.x) == 600
    assert_stored_as_plotly_checks_it(fig)


def test_large_model_refuses_a_bad_colour_before_adding():
    fig = go.Figure()
    with pytest.raises(ValueError):
        draw(frame_model(), fig, ele_tag_color_dict={5: "not a colour"})
    assert fig.data == ()


# The update.

def moved(data, coords):
    data = dict(data)
    data["NodeCoordDispDict"] = coords
    return data


@pytest.mark.parametrize("fig", [None, "", "figure"])
def test_update_of_an_empty_family(fig):
    target = go.Figure() if fig == "figure" else fig
    data = {"TwoHeadElements": [], "EleTagNodes": {}, "NodeCoordDispDict": {}}
    result = G._UpdateTwoHeadElements(target, data)
    assert result == ([], []) and isinstance(result, tuple)
    first, second = result
    assert first is not second


def test_update_reads_its_keys_before_the_empty_test():
    with pytest.raises(KeyError):
        G._UpdateTwoHeadElements(None, {"TwoHeadElements": [], "EleTagNodes": {}, "NodeCoordDict": {}})


@pytest.mark.parametrize("fig", [None, ""])
def test_update_frame_mode(fig):
    data = moved(one_element(), {1: [0.0, 0.0, 0.0], 2: [2.0, 0.0, 1.0]})
    names, new = G._UpdateTwoHeadElements(fig, data)
    assert names == ["TwoHeadElementsMiddleNodeTrace", "TwoHeadElements"]
    mid, line = new
    assert isinstance(mid, go.Scatter3d) and isinstance(line, go.Scatter3d)
    assert (plain(mid.x), plain(mid.y), plain(mid.z)) == ([1.0], [0.0], [0.5])
    assert plain(line.x) == [0.0, 2.0, None] and plain(line.z) == [0.0, 1.0, None]
    assert set(mid.to_plotly_json()) == set(line.to_plotly_json()) == {"type", "x", "y", "z"}


def test_update_frame_mode_of_an_empty_tuple_family():
    names, new = G._UpdateTwoHeadElements(None, {"TwoHeadElements": (), "EleTagNodes": {}, "NodeCoordDispDict": {}})
    assert names == ["TwoHeadElementsMiddleNodeTrace", "TwoHeadElements"]
    assert all(t.x == () and t.y == () and t.z == () for t in new)


def test_update_figure_mode_moves_only_coordinates():
    data = one_element()
    fig = draw(data, nodes_tag_color_dict={2: "red"})
    before = [t.to_plotly_json() for t in fig.data]
    assert G._UpdateTwoHeadElements(fig, moved(data, {1: [0.0, 0.0, 0.0], 2: [2.0, 0.0, 1.0]})) is None
    line, mid = fig.data
    assert plain(line.x) == [0.0, 2.0, None] and plain(line.z) == [0.0, 1.0, None]
    assert mid.x == (1.0,) and mid.z == (0.5,)
    assert plain(line.marker.color) == ["black", "red", "black"]
    assert line.hovertext[1] == "NodeTag: 2<br>Coord: [4.0, 0.0, 0.0]<br><br>"
    assert list(mid.textposition) == ["top center"]
    for old, trace in zip(before, fig.data):
        now = trace.to_plotly_json()
        assert {k for k in now if k not in "xyz"} == {k for k in old if k not in "xyz"}


def test_update_moves_the_grey_midpoint_but_not_the_grey_lines():
    data = one_element()
    fig = draw(data, plotgray=True)
    draw(data, fig)
    G._UpdateTwoHeadElements(fig, moved(data, {1: [1.0, 0.0, 0.0], 2: [3.0, 0.0, 0.0]}))
    shadow, shadow_mid, line, mid = fig.data
    assert plain(shadow.x) == [0.0, 4.0, None] and plain(line.x) == [1.0, 3.0, None]
    assert shadow_mid.x == mid.x == (2.0,)


def test_update_of_a_figure_without_these_traces_changes_nothing():
    fig = go.Figure(go.Scatter3d(x=[1], y=[1], z=[1], name="other"))
    assert G._UpdateTwoHeadElements(fig, moved(one_element(), {1: [0, 0, 0], 2: [1, 1, 1]})) is None
    assert fig.data[0].x == (1,)


def test_update_of_a_large_model_matches_the_drawing():
    data = frame_model()
    fig = draw(data)
    names, new = G._UpdateTwoHeadElements(None, moved(data, data["NodeCoordDict"]))
    mid, line = new
    assert plain(line.x) == plain(fig.data[0].x) and plain(mid.z) == plain(fig.data[1].z)
    G._UpdateTwoHeadElements(fig, moved(data, {n: [x + 1, y, z] for n, (x, y, z) in data["NodeCoordDict"].items()}))
    assert plain(fig.data[1].x) == [x + 1 for x in plain(mid.x)]


def expected_segments(data):
    """The update's columns written out with the dictionaries' own lookups."""
    coords, nodes = data["NodeCoordDispDict"], data["EleTagNodes"]
    line, mid = [[], [], []], [[], [], []]
    for ele in data["TwoHeadElements"]:
        i, j = nodes[ele][0], nodes[ele][1]
        ci, cj = coords[i], coords[j]
        for k in range(3):
            line[k] += [ci[k], cj[k], None]
            mid[k].append((ci[k] + cj[k]) / 2)
    return line, mid


class Renumbered(int):
    pass


MIXED_TAGS = {
    "small int tags, float tuples": (
        {n: (float(n), 2.0 * n, -0.5 * n) for n in range(40)},
        [(n, n + 1) for n in range(39)]),
    "tags far apart, a float key, True, a list entry": (
        {1: (1.0, 0.0, 0.0), 10**12: (2.0, 1.0, 0.5), 3.0: (3.0, 3.0, 3.0), 5: [5.0, 0.5, 0.25],
         -4: (-4.0, 1.0, 2.0), 2**70: (7.0, 7.0, 7.0)},
        [(1, 10**12), (3, 5), (True, -4), (2**70, 3.0), (Renumbered(5), 1)]),
    "an entry longer than three, int keys in a sparse run": (
        {2: (0.5, 0.25, 0.125, 9.0), 4000: (1.0, 2.0, 4.0), 3: (8.0, 8.0, 8.0)},
        [(2, 4000), (4000, 3), (3, 2)]),
}


@pytest.mark.parametrize("case", list(MIXED_TAGS))
def test_update_finds_every_node_as_the_coordinate_dictionary_does(case):
    coords, pairs = MIXED_TAGS[case]
    data = {"TwoHeadElements": list(range(100, 100 + len(pairs))),
            "EleTagNodes": {100 + k: list(p) for k, p in enumerate(pairs)},
            "NodeCoordDispDict": coords}
    (line_x, line_y, line_z), (mid_x, mid_y, mid_z) = expected_segments(data)
    names, (mid, line) = G._UpdateTwoHeadElements(None, data)
    assert (plain(line.x), plain(line.y), plain(line.z)) == (line_x, line_y, line_z)
    assert (plain(mid.x), plain(mid.y), plain(mid.z)) == (mid_x, mid_y, mid_z)


def test_update_reads_coordinates_changed_during_its_walk():
    coords = {n: (float(n), 0.0, 0.0) for n in range(1, 6)}
    calls = []

    class Moving(int):
        """An element tag whose hash moves node 4 each time it is asked."""
        def __hash__(self):
            calls.append(1)
            coords[4] = (40.0 * len(calls), 1.0, 1.0)
            return int.__hash__(self)

    ele = Moving(2)
    data = {"TwoHeadElements": [1, ele, 3], "EleTagNodes": {1: [3, 4], ele: [4, 5], 3: [1, 4]},
            "NodeCoordDispDict": coords}
    assert coords[4][0] == 40.0
    names, (mid, line) = G._UpdateTwoHeadElements(None, data)
    assert len(calls) == 2
    assert plain(line.x) == [3.0, 40.0, None, 80.0, 5.0, None, 1.0, 80.0, None]
    assert plain(mid.x) == [21.5, 42.5, 40.5]


def test_update_finds_every_element_as_the_element_dictionary_does():
    coords = {n: (float(n), 1.0 / n, 0.5) for n in range(1, 6)}
    data = {"TwoHeadElements": [1, 2, 10**15, 3, Renumbered(4)],
            "EleTagNodes": {True: [1, 2], 2.0: [2, 3], 10**15: [3, 4], 3: (4, 5), 4: [5, 1]},
            "NodeCoordDispDict": coords}
    (line_x, line_y, line_z), (mid_x, mid_y, mid_z) = expected_segments(data)
    names, (mid, line) = G._UpdateTwoHeadElements(None, data)
    assert (plain(line.x), plain(line.y), plain(line.z)) == (line_x, line_y, line_z)
    assert (plain(mid.x), plain(mid.y), plain(mid.z)) == (mid_x, mid_y, mid_z)


def grid_family():
    coords = {n: (float(n), 0.5 * n, -1.0 * n) for n in range(1, 9)}
    nodes = {10 + k: [k, k + 1] for k in range(1, 8)}
    return {"TwoHeadElements": list(nodes), "EleTagNodes": nodes, "NodeCoordDispDict": coords}


def renumber_in_place(data):
    data["EleTagNodes"][12][1] = 7


def replace_entry(data):
    data["EleTagNodes"][13] = [8, 1]


def add_element(data):
    data["EleTagNodes"][30] = [2, 6]
    data["TwoHeadElements"].append(30)


def swap_elements(data):
    family = data["TwoHeadElements"]
    family[0], family[-1] = family[-1], family[0]


def drop_element(data):
    data["TwoHeadElements"].pop(2)


def new_coordinates(data):
    data["NodeCoordDispDict"] = {n: (x + 3.0, y, z * 2) for n, (x, y, z) in data["NodeCoordDispDict"].items()}


def hostile_node(data):
    data["EleTagNodes"][14][0] = Renumbered(4)


@pytest.mark.parametrize("change", [renumber_in_place, replace_entry, add_element, swap_elements, drop_element,
                                    new_coordinates, hostile_node])
@pytest.mark.parametrize("fig", [None, "figure"])
def test_repeated_updates_see_every_change_made_between_them(change, fig):
    data = grid_family()
    target = draw(data) if fig else None
    for step in range(3):
        if step == 2:
            change(data)
        (line_x, line_y, line_z), (mid_x, mid_y, mid_z) = expected_segments(data)
        result = G._UpdateTwoHeadElements(target, data)
        line, mid = (target.data[0], target.data[1]) if fig else (result[1][1], result[1][0])
        assert (plain(line.x), plain(line.y), plain(line.z)) == (line_x, line_y, line_z)
        assert (plain(mid.x), plain(mid.y), plain(mid.z)) == (mid_x, mid_y, mid_z)


def test_a_node_gone_from_the_coordinates_fails_as_on_the_first_update():
    data = grid_family()
    G._UpdateTwoHeadElements(None, data)
    G._UpdateTwoHeadElements(None, data)
    del data["NodeCoordDispDict"][5]
    with pytest.raises(KeyError, match="5"):
        G._UpdateTwoHeadElements(None, data)
