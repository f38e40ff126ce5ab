"""Shell elements: the mesh and outline traces, the grey shadow, and their update."""
import copy
import re

import numpy as np
import plotly.graph_objects as go
import pytest

import surface_reference as ref
from drawing_checks import assert_same_value, assert_stored_as_plotly_checks_it, plain, same_drawing
from drawing_checks import surface_family_options as options, trace_props as props
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"
GREEN = "rgba(0,150,0,0.5)"


def two_quads(**extra):
    """Two unit squares side by side, sharing the edge 2-3."""
    data = {
        "ShellElements": [1, 2],
        "EleTagNodes": {1: [1, 2, 3, 4], 2: [2, 5, 6, 3]},
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [1.0, 1.0, 0.0], 4: [0.0, 1.0, 0.0],
                          5: [2.0, 0.0, 0.0], 6: [2.0, 1.0, 0.0]},
    }
    data.update(extra)
    return data


def draw(data, fig=None, **changes):
    fig = go.Figure() if fig is None else fig
    assert G._PlotShellElements(fig, data, **options(**changes)) is None
    return fig


def same_as_reference(data, **changes):
    return same_drawing(G._PlotShellElements, ref.plot_shells, data, **changes)


def test_two_quadrilaterals():
    data = two_quads()
    mesh, outline = draw(data).data
    assert mesh.name == "ShellElements" and outline.name == "ShellElementsLinePoints"
    assert plain(outline.x) == [0.0, 1.0, 1.0, 0.0, 0.0, None, 1.0, 2.0, 2.0, 1.0, 1.0, None]
    assert plain(outline.y) == [0.0, 0.0, 1.0, 1.0, 0.0, None, 0.0, 0.0, 1.0, 1.0, 0.0, None]
    assert plain(mesh.x) == [0.0, 1.0, 1.0, 0.0, 1.0, 2.0, 2.0, 1.0]
    assert plain(mesh.y) == [0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0]
    first = G.ShellSimplices([data["NodeCoordDict"][n] for n in [1, 2, 3, 4]])
    second = G.ShellSimplices([data["NodeCoordDict"][n] for n in [2, 5, 6, 3]])
    assert len(first) == len(second) == 2
    triangles = [list(t) for t in zip(plain(mesh.i), plain(mesh.j), plain(mesh.k))]
    assert triangles == first + [[v + 4 for v in t] for t in second]
    # every triangle joins the nodes of its own element
    assert all(set(t) <= {0, 1, 2, 3} for t in triangles[:2]) and all(set(t) <= {4, 5, 6, 7} for t in triangles[2:])


def test_mesh_and_outline_properties():
    mesh, outline = draw(two_quads()).data
    assert mesh.color == GREEN and mesh.hoverinfo == "none"
    assert mesh.intensitymode == "cell" and mesh.showscale is False
    assert mesh.lighting.to_plotly_json() == {"ambient": 0.9, "diffuse": 0.1}
    assert mesh.showlegend is False and mesh.legendgroup == "Shell Elements"
    assert outline.mode == "lines+markers"
    assert outline.line.to_plotly_json() == {"color": "black", "width": 2}
    assert outline.marker.opacity == 1
    assert plain(outline.marker.size) == [3] * 12
    assert plain(outline.marker.color) == ["black"] * 12
    assert outline.hoverinfo == "text"
    assert outline.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(0, 0, 0, 1)", "bordercolor": "rgba(255, 0, 0, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert outline.showlegend is False and outline.legendgroup == "Shell Elements"


def test_triangle_shell():
    data = {"ShellElements": [5], "EleTagNodes": {5: [7, 8, 9]},
            "NodeCoordDict": {7: [0.0, 0.0, 1.0], 8: [2.0, 0.0, 1.0], 9: [0.0, 3.0, 1.0]}}
    mesh, outline = draw(data).data
    assert plain(outline.x) == [0.0, 2.0, 0.0, 0.0, None]
    assert plain(outline.y) == [0.0, 0.0, 3.0, 0.0, None]
    assert plain(mesh.x) == [0.0, 2.0, 0.0] and plain(mesh.z) == [1.0, 1.0, 1.0]
    assert sorted([plain(mesh.i)[0], plain(mesh.j)[0], plain(mesh.k)[0]]) == [0, 1, 2]


def test_a_repeated_node_still_shifts_the_next_shell_by_the_full_node_count():
    data = two_quads(ShellElements=[3, 2])
    data["EleTagNodes"][3] = [1, 2, 3, 3]
    mesh, outline = draw(data).data
    assert len(plain(mesh.x)) == 8
    i, j, k = plain(mesh.i), plain(mesh.j), plain(mesh.k)
    assert max(max(i[:1]), max(j[:1]), max(k[:1])) <= 3
    assert min(i[1:] + j[1:] + k[1:]) >= 4
    same_as_reference(data)


def test_a_single_colour_is_listed_twice():
    mesh = draw(two_quads()).data[0]
    assert [list(p) for p in mesh.colorscale] == [[0.0, GREEN], [1.0, GREEN]]
    assert plain(mesh.intensity) == [0.0] * 4


def test_per_tag_element_colours_and_the_callers_maps_stay_as_they_are():
    colours = {2: "red"}
    nodes = {3: "blue"}
    sizes = {4: 9}
    kept = copy.deepcopy((colours, nodes, sizes))
    mesh, outline = draw(two_quads(), ele_tag_color_dict=colours, nodes_tag_color_dict=nodes,
                         nodes_tag_size_dict=sizes).data
    scale = {round(p, 9): c for p, c in mesh.colorscale}
    assert [scale[v] for v in plain(mesh.intensity)] == [GREEN, GREEN, "red", "red"]
    assert plain(outline.marker.color) == ["black", "black", "blue", "black", "black", "black",
                                           "black", "black", "black", "blue", "black", "black"]
    assert plain(outline.marker.size) == [3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3]
    assert (colours, nodes, sizes) == kept


def test_a_default_entry_of_the_caller_wins():
    mesh, outline = draw(two_quads(), ele_tag_color_dict={"default": "blue"},
                         nodes_tag_color_dict={"default": "red", 1: "green"},
                         nodes_tag_size_dict={"default": 6}).data
    assert [list(p) for p in mesh.colorscale] == [[0.0, "blue"], [1.0, "blue"]]
    assert plain(outline.marker.color)[:6] == ["green", "red", "red", "red", "green", "red"]
    assert plain(outline.marker.size)[:6] == [6] * 6
    assert mesh.color == GREEN  # the mesh's fixed colour is not the map's


@pytest.mark.parametrize("plotgray", [True, None, 1, "yes"])
def test_grey_look_adds_only_the_outline_and_never_triangulates(plotgray, monkeypatch):
    def refuse(points):
        raise AssertionError("ShellSimplices called in the grey look")

    monkeypatch.setattr(G, "ShellSimplices", refuse)
    (outline,) = draw(two_quads(), plotgray=plotgray, nodes_tag_color_dict={1: "red"},
                      nodes_tag_size_dict={2: 7}).data
    assert outline.name == "ShadowShell" and outline.legendgroup == ""
    assert outline.line.to_plotly_json() == {"color": GREY, "width": 2}
    assert outline.marker.color == GREY
    assert plain(outline.marker.size)[:3] == [3, 7, 3]
    assert outline.showlegend is False


@pytest.mark.parametrize("plotgray", [False, 0, 0.0])
def test_values_equal_to_false_select_the_normal_look(plotgray):
    assert [t.name for t in draw(two_quads(), plotgray=plotgray).data] == ["ShellElements",
                                                                           "ShellElementsLinePoints"]


@pytest.mark.parametrize("draw_nodes, mode, opacity", [(False, "lines", 0.0001), (0, "lines", 0.0001),
                                                       (True, "lines+markers", 1), (None, "lines+markers", 1)])
@pytest.mark.parametrize("plotgray", [False, True])
def test_draw_nodes(draw_nodes, mode, opacity, plotgray):
    outline = draw(two_quads(), draw_nodes=draw_nodes, plotgray=plotgray).data[-1]
    assert outline.mode == mode and outline.marker.opacity == opacity


@pytest.mark.parametrize("onhover", [False, None, 0])
def test_hover_texts_off(onhover):
    outline = draw(two_quads(), onhover_message=onhover).data[-1]
    assert outline.hoverinfo == "none" and outline.hovertext == ""


def test_hover_texts_with_user_data():
    outline = draw(two_quads(), nodes_data_tag=[3, 2, 3], nodes_data=["third", "second", "again"]).data[-1]
    texts = plain(outline.hovertext)
    assert texts[:6] == ["NodeTag: 1<br>Coord: [0.0, 0.0, 0.0]<br><br>",
                         "NodeTag: 2<br>Coord: [1.0, 0.0, 0.0]<br><br>UserData: second",
                         "NodeTag: 3<br>Coord: [1.0, 1.0, 0.0]<br><br>UserData: third",
                         "NodeTag: 4<br>Coord: [0.0, 1.0, 0.0]<br><br>", None, None]
    assert texts[6] == texts[1] and texts[11] is None


def test_missing_user_text_raises_index_error():
    with pytest.raises(IndexError):
        draw(two_quads(), nodes_data_tag=[1, 2], nodes_data=["one"])


def test_displaced_coordinates_are_drawn_and_shown_when_present():
    moved = {n: [c[0] + 0.5, c[1], c[2] + 1] for n, c in two_quads()["NodeCoordDict"].items()}
    mesh, outline = draw(two_quads(NodeCoordDispDict=moved)).data
    assert plain(outline.x)[:5] == [0.5, 1.5, 1.5, 0.5, 0.5]
    assert plain(mesh.z) == [1.0] * 8
    assert plain(outline.hovertext)[0] == "NodeTag: 1<br>Coord: [0.5, 0.0, 1.0]<br><br>"


def test_empty_family_reads_no_other_key_and_touches_nothing():
    fig = go.Figure()
    assert G._PlotShellElements(fig, {"ShellElements": []}, *[None] * 11, False) is None
    assert len(fig.data) == 0


@pytest.mark.parametrize("changes", [
    dict(show_elemens_tag=True, show_nodes_tag=True, elements_data_tag=[1, 2], elements_data=["a", "b"]),
    dict(show_elemens_tag=None, show_nodes_tag="x", elements_data_tag=None, elements_data=None),
])
def test_label_switches_change_nothing(changes):
    plain_fig = draw(two_quads())
    assert_same_value(props(draw(two_quads(), **changes).data), props(plain_fig.data))


@pytest.mark.parametrize("changes", [
    {}, dict(onhover_message=False), dict(plotgray=True), dict(draw_nodes=False, plotgray=None),
    dict(ele_tag_color_dict={1: "red", 2: "blue", "default": "navy"}, nodes_tag_color_dict={5: "red"}),
    dict(nodes_tag_size_dict={1: 2.5}), dict(nodes_data_tag=[4], nodes_data=[12]),
])
def test_same_as_the_steps_written_out(changes):
    fig = same_as_reference(two_quads(), **changes)
    assert_stored_as_plotly_checks_it(fig)


def test_integer_coordinates_and_a_tilted_shell_as_written_out():
    data = {"ShellElements": [1, 2, 3], "EleTagNodes": {1: [1, 2, 3, 4], 2: [3, 4, 5], 3: [1, 2, 6]},
            "NodeCoordDict": {1: [0, 0, 0], 2: [4, 0, 0], 3: [4, 0, 3], 4: [0, 0, 3], 5: [2, 0, 5],
                              6: [2, 3, 3]}}
    fig = same_as_reference(data, nodes_data_tag=[3], nodes_data=["top"])
    assert plain(fig.data[0].z)[:4] == [0, 0, 3, 3]
    assert_stored_as_plotly_checks_it(fig)


def test_many_shells_hold_what_plotly_checks_would_store():
    n = 30
    coords = {i * (n + 1) + j + 1: [float(i), float(j), 0.1 * j] for i in range(n + 1) for j in range(n + 1)}
    ele_nodes = {}
    for i in range(n):
        for j in range(n):
            a = i * (n + 1) + j + 1
            ele_nodes[len(ele_nodes) + 1] = [a, a + n + 1, a + n + 2, a + 1]
    data = {"ShellElements": list(ele_nodes), "EleTagNodes": ele_nodes, "NodeCoordDict": coords}
    fig = same_as_reference(data, ele_tag_color_dict={5: "red", 9: "blue"}, nodes_tag_color_dict={3: "red"},
                            nodes_data_tag=[7], nodes_data=["seven"])
    assert_stored_as_plotly_checks_it(fig)


@pytest.mark.parametrize("change, error", [
    (lambda d: d.pop("EleTagNodes"), KeyError),
    (lambda d: d.pop("NodeCoordDict"), KeyError),
    (lambda d: d["EleTagNodes"].pop(2), KeyError),
    (lambda d: d["NodeCoordDict"].pop(6), KeyError),
    (lambda d: d["EleTagNodes"].update({2: []}), IndexError),
])
def test_faults_raise_and_leave_the_figure_unchanged(change, error):
    data = two_quads()
    change(data)
    fig = go.Figure()
    with pytest.raises(error):
        draw(data, fig)
    assert len(fig.data) == 0


@pytest.mark.parametrize("which", ["nodes_tag_color_dict", "ele_tag_color_dict", "nodes_tag_size_dict"])
def test_style_map_given_as_none_raises_attribute_error(which):
    with pytest.raises(AttributeError):
        draw(two_quads(), **{which: None})


def test_a_collapsed_shell_prints_and_raises(capsys):
    data = two_quads(NodeCoordDispDict={n: [0.0, 0.0, 0.0] for n in range(1, 7)})
    with pytest.raises(TypeError):
        draw(data)
    assert "Error: all shell points are located on each other" in capsys.readouterr().out


def test_a_replaced_shell_simplices_is_called(monkeypatch):
    calls = []

    def fan(points):
        calls.append([list(p) for p in points])
        return [(0, k, k + 1) for k in range(1, len(points) - 1)]

    monkeypatch.setattr(G, "ShellSimplices", fan)
    mesh = draw(two_quads()).data[0]
    assert calls == [[[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 1.0, 0.0], [0.0, 1.0, 0.0]],
                     [[1.0, 0.0, 0.0], [2.0, 0.0, 0.0], [2.0, 1.0, 0.0], [1.0, 1.0, 0.0]]]
    assert plain(mesh.i) == [0, 0, 4, 4] and plain(mesh.j) == [1, 2, 5, 6] and plain(mesh.k) == [2, 3, 6, 7]


# ---- the update

def moved(data, dx=0.25, dz=-0.5):
    out = dict(data)
    out["NodeCoordDispDict"] = {n: [c[0] + dx, c[1], c[2] + dz] for n, c in data["NodeCoordDict"].items()}
    return out


@pytest.mark.parametrize("fig", [None, "", go.Figure()])
def test_update_of_an_empty_family(fig):
    result = G._UpdateShellElements(fig, {"ShellElements": []})
    assert result == ([], []) and isinstance(result, tuple)


def test_update_frame_mode_with_none_and_empty_string_alike():
    data = moved(two_quads())
    names, traces = G._UpdateShellElements(None, data)
    names2, traces2 = G._UpdateShellElements("", data)
    assert names == names2 == ["ShellElements", "ShellElementsLinePoints"]
    assert [type(t) for t in traces] == [go.Mesh3d, go.Scatter3d]
    assert_same_value([t._props for t in traces], [t._props for t in traces2])
    _, expected = ref.update_shells(None, data)
    assert_same_value([t._props for t in traces], [t._props for t in expected])


def test_update_frame_columns_equal_the_drawn_columns_at_the_same_coordinates():
    data = moved(two_quads())
    mesh, outline = draw(data).data
    _, (new_mesh, new_outline) = G._UpdateShellElements(None, data)
    for axis in "xyzijk":
        assert plain(getattr(new_mesh, axis)) == plain(getattr(mesh, axis))
    for axis in "xyz":
        assert plain(getattr(new_outline, axis)) == plain(getattr(outline, axis))


def test_update_in_place_moves_only_the_coordinates():
    data = two_quads()
    fig = go.Figure()
    G._PlotShellElements(fig, data, **options(plotgray=True))
    draw(data, fig, ele_tag_color_dict={2: "red"})
    before = props(fig.data)
    shifted = moved(data)
    assert G._UpdateShellElements(fig, shifted) is None
    shadow, mesh, outline = fig.data
    assert_same_value(props([shadow]), before[:1])
    assert plain(outline.x)[:5] == [0.25, 1.25, 1.25, 0.25, 0.25]
    assert plain(outline.z)[:6] == [-0.5] * 5 + [None]
    assert plain(mesh.x) == [0.25, 1.25, 1.25, 0.25, 1.25, 2.25, 2.25, 1.25]
    for key in ("hovertext", "marker", "name", "legendgroup"):
        assert_same_value(props([outline])[0][key], before[2][key])
    for key in ("i", "j", "k", "intensity", "colorscale", "name"):
        assert_same_value(props([mesh])[0][key], before[1][key])
    expected = go.Figure()
    G._PlotShellElements(expected, data, **options(plotgray=True))
    draw(data, expected, ele_tag_color_dict={2: "red"})
    ref.update_shells(expected, shifted)
    assert_same_value(props(fig.data), props(expected.data))


def test_update_in_place_leaves_a_figure_without_shell_traces_as_it_is():
    fig = go.Figure()
    G._PlotShellElements(fig, two_quads(), **options(plotgray=True))
    fig.add_scatter3d(x=[1], y=[2], z=[3], name="Other")
    before = props(fig.data)
    assert G._UpdateShellElements(fig, moved(two_quads())) is None
    assert_same_value(props(fig.data), before)


def test_update_triangulates_every_shell_in_both_modes(monkeypatch):
    calls = []
    real = G.ShellSimplices

    def counting(points):
        calls.append(1)
        return real(points)

    monkeypatch.setattr(G, "ShellSimplices", counting)
    G._UpdateShellElements(None, moved(two_quads()))
    G._UpdateShellElements(go.Figure(), moved(two_quads()))
    assert len(calls) == 4


def test_update_in_place_moves_the_mesh_to_the_frames_coordinates_and_keeps_its_triangles():
    _, (mesh, outline) = G._UpdateShellElements(None, moved(two_quads()))
    fig = go.Figure()
    G._PlotShellElements(fig, two_quads(), **options())
    triangles = [list(fig.data[0][k]) for k in "ijk"]
    assert G._UpdateShellElements(fig, moved(two_quads())) is None
    for axis in "xyz":
        assert list(fig.data[0][axis]) == list(mesh[axis])
        assert np.array_equal(fig.data[1][axis], outline[axis], equal_nan=True)
    assert [list(fig.data[0][k]) for k in "ijk"] == triangles


def int_coordinates(data):
    data["NodeCoordDispDict"][6] = [2, 1, 0]
    return data


@pytest.mark.parametrize("change", [lambda d: d, int_coordinates], ids=["floats", "an int coordinate last"])
def test_a_replaced_shell_simplices_gets_the_same_points_in_place_as_for_a_frame(change, monkeypatch):
    calls = []
    real = G.ShellSimplices

    def recording(points):
        calls.append(copy.deepcopy(points))
        return real(points)

    monkeypatch.setattr(G, "ShellSimplices", recording)
    G._UpdateShellElements(None, change(moved(two_quads())))
    for_frame = calls[:]
    fig = draw(two_quads())
    calls.clear()
    G._UpdateShellElements(fig, change(moved(two_quads())))
    assert calls == for_frame and len(calls) == 2


def update_outcome(fig, data, capsys):
    """What an update gives: its error (type and text) or "ok", and what it printed."""
    try:
        G._UpdateShellElements(fig, data)
        result = "ok"
    except Exception as error:  # whatever the triangulation raises
        # Qhull names each run by a random id in its message.
        result = (type(error), re.sub(r"run-id \d+", "run-id", str(error)))
    return result, capsys.readouterr().out


def with_second_shell(points):
    """Two shells, the second with its nodes displaced to `points`."""
    nodes = list(range(11, 11 + len(points)))
    data = two_quads()
    data["EleTagNodes"][2] = nodes
    data["NodeCoordDispDict"] = {**data["NodeCoordDict"], **dict(zip(nodes, points))}
    return data


def same_in_place_as_for_a_frame(points, capsys):
    data = with_second_shell(points)
    in_frame = update_outcome(None, data, capsys)
    fig = draw(two_quads())
    before = props(fig.data)
    in_place = update_outcome(fig, data, capsys)
    assert in_place == in_frame
    if in_frame[0] != "ok":
        assert_same_value(props(fig.data), before)  # nothing moved
    return in_frame


@pytest.mark.parametrize("points, message", [
    ([[1.0, 0.0, 0.0], [2.0, 0.0, 0.0], [3.0, 0.0, 0.0], [4.0, 0.0, 0.0]], "Error: all shell points are in a line"),
    ([[0.0, 0.0, 0.0], [1.0, 1.0, 1.0], [2.0, 2.0, 2.0], [3.0, 3.0, 3.0]], "Error: all shell points are in a line"),
    ([[1.0, 1.0, 1.0]] * 4, "Error: all shell points are located on each other"),
])
def test_a_degenerate_shell_raises_in_place_what_it_raises_for_a_frame(points, message, capsys):
    (error, _), printed = same_in_place_as_for_a_frame(points, capsys)
    assert error is TypeError and message in printed


def thin(height, offset=0.0, size=1.0):
    """A four-node shell `size` long and `height` * `size` wide, at `offset`."""
    return [[offset, offset, 0.0], [offset + size, offset, 0.0],
            [offset + size, offset + height * size, 0.0], [offset, offset + height * size, 0.0]]


NEARLY_DEGENERATE = {
    "aspect 1e-2": thin(1e-2),
    "aspect 1e-3": thin(1e-3),
    "aspect 1e-4": thin(1e-4),
    "aspect 1e-8": thin(1e-8),
    "aspect 1e-13": thin(1e-13),
    "aspect 1e-16": thin(1e-16),
    "a bent line": [[0.0, 0.0, 0.0], [1.0, 1e-13, 0.0], [2.0, 0.0, 0.0]],
    "a line with a node 1e-9 off": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [2.0, 1e-9, 0.0], [3.0, 0.0, 0.0]],
    "millimetre shell 1e6 away": thin(1.0, 1e6, 1e-3),
    "nanometre shell 1e3 away": thin(1.0, 1e3, 1e-9),
    "tiny shell far away": thin(1.0, 1e9, 1e-6),
    "near twin nodes far away": [[-219081.804, 595867.7, 0.0], [-219082.729, 595868.054, 0.0],
                                 [-219082.958, 595868.157, 0.0], [-219081.8039999994, 595867.6999999994, 0.0]],
    "twin nodes": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 1.0, 0.0], [1.0, 1.0, 0.0]],
    "an almost upright shell": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 1e-12, 1.0], [0.0, 1e-12, 1.0]],
    "nine nodes, the middle ones on the edges": [
        [0.0, 0.0, 0.0], [2.0, 0.0, 0.0], [2.0, 2.0, 0.0], [0.0, 2.0, 0.0],
        [1.0, 0.0, 0.0], [2.0, 1.0, 0.0], [1.0, 2.0, 0.0], [0.0, 1.0, 0.0], [1.0, 1.0, 0.0]],
    "a node at NaN": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, float("nan"), 0.0], [0.0, 1.0, 0.0]],
    "a node at infinity": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [float("inf"), 1.0, 0.0], [0.0, 1.0, 0.0]],
    "huge coordinates": thin(1.0, 1e25, 1e24),
    "two nodes": [[0.0, 0.0, 0.0], [1.0, 0.0, 0.0]],
    "tuples": [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1e-14, 0.0)],
    "four components": [[0.0, 0.0, 0.0, 9.0], [1.0, 0.0, 0.0, 9.0], [1.0, 1.0, 0.0, 9.0]],
    "lists and tuples": [[0.0, 0.0, 0.0], (1.0, 0.0, 0.0), [1.0, 1.0, 0.0], (0.0, 1.0, 0.0)],
    "tuples of four": [(0.0, 0.0, 0.0, 1.0), (1.0, 0.0, 0.0, 1.0), (1.0, 1.0, 0.0, 1.0)],
    "a coordinate of 1e-120": [[0.0, 0.0, 0.0], [1.0, 1e-120, 0.0], [1.0, 1.0, 0.0], [0.0, 1.0, 0.0]],
}


@pytest.mark.parametrize("points", NEARLY_DEGENERATE.values(), ids=NEARLY_DEGENERATE.keys())
def test_a_nearly_degenerate_shell_gives_the_same_in_place_as_for_a_frame(points, capsys):
    same_in_place_as_for_a_frame(points, capsys)


def test_nearly_degenerate_shells_at_random_give_the_same_in_place_as_for_a_frame(capsys):
    rng = np.random.default_rng(20261214)
    outcomes = set()
    for trial in range(300):
        count = int(rng.integers(3, 10))
        flat = rng.uniform(-1, 1, (count, 2)) * [1.0, 10.0 ** rng.uniform(-16, 0)]
        if trial % 3 == 0:  # a near twin of the first node
            flat[-1] = flat[0] + 10.0 ** rng.uniform(-16, -2)
        plane = np.linalg.qr(rng.normal(size=(3, 3)))[0] if trial % 2 else np.eye(3)
        offset = 10.0 ** rng.uniform(0, 9) * rng.uniform(-1, 1, 3)
        points = offset + 10.0 ** rng.uniform(-9, 1) * (flat @ plane[:2])
        result, _ = same_in_place_as_for_a_frame([[float(v) for v in p] for p in points], capsys)
        outcomes.add(result if result == "ok" else result[0])
    assert "ok" in outcomes and len(outcomes) > 1  # both sides of the line were met


@pytest.mark.parametrize("key", ["NodeCoordDispDict", "EleTagNodes"])
def test_update_needs_its_keys(key):
    data = moved(two_quads())
    data.pop(key)
    with pytest.raises(KeyError):
        G._UpdateShellElements(None, data)


def test_update_of_a_collapsed_shell_prints_and_raises(capsys):
    data = two_quads(NodeCoordDispDict={n: [1.0, 1.0, 1.0] for n in range(1, 7)})
    with pytest.raises(TypeError):
        G._UpdateShellElements(None, data)
    assert "Error: all shell points are located on each other" in capsys.readouterr().out


def test_a_shell_without_triangles_adds_no_colour_stop(monkeypatch):
    real = G.ShellSimplices
    monkeypatch.setattr(G, "ShellSimplices", lambda points: [] if len(points) == 3 else real(points))
    data = two_quads(ShellElements=[1, 3, 2])
    data["EleTagNodes"][3] = [1, 2, 3]
    fig = same_as_reference(data, ele_tag_color_dict={3: "red"})
    assert [c for _, c in fig.data[0].colorscale] == [GREEN, GREEN]
    assert len(plain(fig.data[0].x)) == 11
