"""Volume (solid) elements: the surface mesh and face outlines, the grey
shadow, elements that span no volume, and the update."""
import copy

import plotly.graph_objects as go
import pytest

import surface_reference as ref
from conftest import run_python
from drawing_checks import assert_same_value, assert_stored_as_plotly_checks_it, plain, same_drawing
from drawing_checks import surface_family_options as options, trace_props as props
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"
CYAN = "rgba(0, 218, 245, 0.95)"
CUBE = {1: (0, 0, 0), 2: (1, 0, 0), 3: (1, 1, 0), 4: (0, 1, 0), 5: (0, 0, 1), 6: (1, 0, 1), 7: (1, 1, 1),
        8: (0, 1, 1)}


def unit_cube(**extra):
    data = {"VolumeElements": [9], "EleTagNodes": {9: [1, 2, 3, 4, 5, 6, 7, 8]},
            "NodeCoordDict": {n: [float(v) for v in c] for n, c in CUBE.items()}}
    data.update(extra)
    return data


def block(n=2):
    """An n x n x n block of unit bricks."""
    tag = lambda i, j, k: (i * (n + 1) + j) * (n + 1) + k + 1
    coords = {tag(i, j, k): [float(i), float(j), float(k)]
              for i in range(n + 1) for j in range(n + 1) for k in range(n + 1)}
    ele_nodes = {}
    for i in range(n):
        for j in range(n):
            for k in range(n):
                ele_nodes[len(ele_nodes) + 101] = [tag(i, j, k), tag(i + 1, j, k), tag(i + 1, j + 1, k),
                                                   tag(i, j + 1, k), tag(i, j, k + 1), tag(i + 1, j, k + 1),
                                                   tag(i + 1, j + 1, k + 1), tag(i, j + 1, k + 1)]
    return {"VolumeElements": list(ele_nodes), "EleTagNodes": ele_nodes, "NodeCoordDict": coords}


def draw(data, fig=None, **changes):
    fig = go.Figure() if fig is None else fig
    assert G._PlotVolumeElements(fig, data, **options(**changes)) is None
    return fig


def same_as_reference(data, **changes):
    return same_drawing(G._PlotVolumeElements, ref.plot_volumes, data, **changes)


def outlines(trace):
    """The outlines of a line trace as lists of (x, y, z) points."""
    out, run = [], []
    for p in zip(plain(trace.x), plain(trace.y), plain(trace.z)):
        if p[0] is None:
            out.append(run)
            run = []
        else:
            run.append(p)
    assert run == []
    return out


def test_unit_cube():
    data = unit_cube()
    mesh, outline = draw(data).data
    assert mesh.name == "FilledVolumeElements" and outline.name == "VolumeElements"
    x, y, z, i, j, k, last = G._meshv([data["NodeCoordDict"][n] for n in range(1, 9)], 0)
    assert last == 9
    assert plain(mesh.x) == x + [None] and plain(mesh.y) == y + [None] and plain(mesh.z) == z + [None]
    assert plain(mesh.i) == i + [None] and plain(mesh.j) == j + [None] and plain(mesh.k) == k + [None]
    faces = [[1, 2, 6, 5, 1], [1, 4, 8, 5, 1], [2, 3, 7, 6, 2], [3, 4, 8, 7, 3], [5, 6, 7, 8, 5]]
    drawn = outlines(outline)
    assert len(drawn) == 6 and len(plain(outline.x)) == 36
    expected = [G._SortPremeterNodes(data["NodeCoordDict"], p) for p in G._FindSidePlates(data["NodeCoordDict"],
                                                                                          list(range(1, 9)))]
    assert drawn == [[CUBE[n] for n in face] for face in expected]
    for face in drawn:
        assert face[0] == face[-1] and len(face) == 5
    assert sorted(sorted(set(f[:-1])) for f in drawn) == sorted(
        sorted(CUBE[n] for n in face[:4]) for face in faces + [[1, 2, 3, 4, 1]])


def test_mesh_and_line_properties():
    mesh, outline = draw(unit_cube()).data
    assert mesh.color == "rgba(0, 218, 245, 0.35)" and mesh.intensitymode == "cell" and mesh.showscale is False
    assert mesh.lighting.to_plotly_json() == {"ambient": 0.9, "diffuse": 0.1}
    assert mesh.hoverinfo == "none" and mesh.hovertext == ""
    assert mesh.showlegend is False and mesh.legendgroup == "Volume Elements"
    assert outline.mode == "lines+markers"
    assert outline.line.to_plotly_json() == {"color": "black", "width": 1}
    assert outline.marker.opacity == 1
    assert plain(outline.marker.size) == [3] * 36 and plain(outline.marker.color) == ["black"] * 36
    assert outline.hoverinfo == "text"
    assert outline.hoverlabel.to_plotly_json() == {
        "bgcolor": "rgba(0, 0, 0, 1)", "bordercolor": "rgba(255, 0, 0, 1)",
        "font": {"color": "rgba(255, 255, 255, 1)", "family": "Balto", "size": 14}}
    assert outline.showlegend is False and outline.legendgroup == "Volume Elements"


def test_block_of_eight_bricks():
    data = block(2)
    mesh, outline = draw(data).data
    xs = plain(mesh.x)
    assert len(xs) == 8 * 9 and [k for k, v in enumerate(xs) if v is None] == [9 * e + 8 for e in range(8)]
    i = plain(mesh.i)
    runs, run = [], []
    for v in i:
        if v is None:
            runs.append(run)
            run = []
        else:
            run.append(v)
    assert len(runs) == 8
    for e, run in enumerate(runs):
        assert min(run) >= 9 * e and max(run) <= 9 * e + 7
    assert len(outlines(outline)) == 48
    assert all(len(o) == 5 and o[0] == o[-1] for o in outlines(outline))
    fig = same_as_reference(data, ele_tag_color_dict={102: "red", 105: "blue"}, nodes_data_tag=[14],
                            nodes_data=["middle"])
    assert_stored_as_plotly_checks_it(fig)


def test_default_colour_is_always_a_stop_and_per_tag_colours():
    colours = {9: "red"}
    kept = copy.deepcopy(colours)
    mesh = draw(unit_cube(), ele_tag_color_dict=colours).data[0]
    scale = {p: c for p, c in mesh.colorscale}
    assert sorted(scale.values()) == sorted(["red", CYAN])
    per_triangle = [scale[v] for v in plain(mesh.intensity)]
    assert per_triangle == ["red"] * (len(per_triangle) - 1) + [CYAN]
    assert colours == kept


def test_all_default_colour_gives_two_equal_stops():
    mesh = draw(block(2)).data[0]
    assert [list(p) for p in mesh.colorscale] == [[0.0, CYAN], [1.0, CYAN]]
    assert set(plain(mesh.intensity)) == {0.0}
    assert len(plain(mesh.intensity)) == len(plain(mesh.i))


def test_a_default_entry_of_the_caller_wins():
    maps = ({"default": "navy"}, {"default": "red"}, {"default": 5})
    kept = copy.deepcopy(maps)
    mesh, outline = draw(unit_cube(), ele_tag_color_dict=maps[0], nodes_tag_color_dict=maps[1],
                         nodes_tag_size_dict=maps[2]).data
    assert [list(p) for p in mesh.colorscale] == [[0.0, "navy"], [1.0, "navy"]]
    assert set(plain(outline.marker.color)) == {"red"} and set(plain(outline.marker.size)) == {5}
    assert maps == kept


@pytest.mark.parametrize("plotgray", [True, None, 1])
def test_grey_look(plotgray, capsys):
    (outline,) = draw(unit_cube(), plotgray=plotgray, nodes_tag_size_dict={1: 8}).data
    assert outline.name == "ShadowVolume" and outline.legendgroup == ""
    assert outline.line.to_plotly_json() == {"color": GREY, "width": 1}
    assert outline.marker.color == GREY
    assert plain(outline.marker.size)[0] == 8
    assert "1/1" in capsys.readouterr().err  # the progress bar runs in the grey look too


@pytest.mark.parametrize("draw_nodes, mode, opacity", [(False, "lines", 0.0001), (0, "lines", 0.0001),
                                                       (True, "lines+markers", 1), (None, "lines+markers", 1)])
def test_draw_nodes(draw_nodes, mode, opacity):
    outline = draw(unit_cube(), draw_nodes=draw_nodes).data[-1]
    assert outline.mode == mode and outline.marker.opacity == opacity


def test_hover_texts_off():
    outline = draw(unit_cube(), onhover_message=False).data[-1]
    assert outline.hoverinfo == "none" and outline.hovertext == ""


def test_hover_texts_of_every_outline_point():
    outline = draw(unit_cube(), nodes_data_tag=[5, 1, 5], nodes_data=["top", "origin", "again"]).data[-1]
    texts = list(outline.hovertext)
    first = G._SortPremeterNodes(unit_cube()["NodeCoordDict"], G._FindSidePlates(unit_cube()["NodeCoordDict"],
                                                                                 list(range(1, 9)))[0])
    assert texts[5] is None and len(texts) == 36
    for node, text in zip(first, texts[:5]):
        c = CUBE[node]
        expected = f"NodeTag: {node}<br>Coord: [{float(c[0])}, {float(c[1])}, {float(c[2])}]<br><br>"
        expected += {5: "UserData: top", 1: "UserData: origin"}.get(node, "")
        assert text == expected
    # the closing repetition of the first node has its own text
    assert texts[4] == texts[0]


def test_missing_user_text_raises_index_error():
    with pytest.raises(IndexError):
        draw(unit_cube(), nodes_data_tag=[2, 3], nodes_data=["two"])


def test_displaced_coordinates_are_drawn_when_present():
    data = unit_cube(NodeCoordDispDict={n: [c[0] + 2, c[1], c[2]] for n, c in unit_cube()["NodeCoordDict"].items()})
    mesh, outline = draw(data).data
    assert min(v for v in plain(mesh.x) if v is not None) == 2.0
    shown = [float(t.split("Coord: [")[1].split(",")[0]) for t in outline.hovertext if t is not None]
    assert sorted(set(shown)) == [2.0, 3.0]
    assert sorted(set(v for v in plain(outline.x) if v is not None)) == [2.0, 3.0]


@pytest.mark.parametrize("changes", [
    dict(show_elemens_tag=True, show_nodes_tag=True, elements_data_tag=[9], elements_data=["brick"]),
    dict(show_elemens_tag=None, show_nodes_tag=None, elements_data_tag=None, elements_data=None),
])
def test_label_switches_change_nothing(changes):
    assert_same_value(props(draw(unit_cube(), **changes).data), props(draw(unit_cube()).data))


@pytest.mark.parametrize("changes", [
    {}, dict(onhover_message=False), dict(plotgray=True), dict(draw_nodes=False),
    dict(nodes_tag_color_dict={1: "red", 7: "blue"}, nodes_tag_size_dict={2: 6.5}),
])
def test_same_as_the_steps_written_out(changes):
    fig = same_as_reference(block(2), **changes)
    assert_stored_as_plotly_checks_it(fig)


def test_integer_coordinates_and_a_tetrahedron():
    data = {"VolumeElements": [1, 2], "EleTagNodes": {1: [1, 2, 3, 4], 2: [1, 2, 3, 5, 6, 7]},
            "NodeCoordDict": {1: [0, 0, 0], 2: [3, 0, 0], 3: [0, 3, 0], 4: [0, 0, 3], 5: [0, 0, -2],
                              6: [3, 0, -2], 7: [0, 3, -2]}}
    fig = same_as_reference(data, nodes_data_tag=[4], nodes_data=[4.5])
    assert len(outlines(fig.data[1])) == 4 + 5  # a tetrahedron and a wedge
    assert_stored_as_plotly_checks_it(fig)


def test_empty_family_adds_nothing_and_does_not_import_tqdm():
    run_python("""
        import sys
        import plotly.graph_objects as go
        from quorvane import _Glyphcore as G
        assert "tqdm" not in sys.modules
        fig = go.Figure()
        assert G._PlotVolumeElements(fig, {"VolumeElements": []}, *[None] * 12) is None
        assert len(fig.data) == 0 and "tqdm" not in sys.modules
        G._PlotVolumeElements(fig, {"VolumeElements": [1], "EleTagNodes": {1: [1, 2, 3, 4]},
                                    "NodeCoordDict": {1: [0, 0, 0], 2: [1, 0, 0], 3: [0, 1, 0], 4: [0, 0, 1]}},
                              False, False, False, [], [], [], [], False, {}, {}, {}, True)
        assert "tqdm" in sys.modules
    """)


def test_progress_bar_counts_the_elements(capsys):
    draw(block(2))
    assert "8/8" in capsys.readouterr().err


# ---- elements that span no volume

def with_flat_element(extra_nodes):
    """Brick 101 of a 1 x 1 x 1 block, then element 7 on `extra_nodes`, then the brick again as 102."""
    data = block(1)
    data["EleTagNodes"][7] = extra_nodes
    data["EleTagNodes"][102] = data["EleTagNodes"][101]
    data["VolumeElements"] = [101, 7, 102]
    return data


@pytest.mark.parametrize("nodes", [[1, 3, 5, 7], [1, 2, 4], [1, 1, 1, 1], [1], []])
def test_an_element_that_spans_no_volume_is_skipped_with_one_line(nodes, capsys):
    data = with_flat_element(nodes)
    mesh, outline = draw(data).data
    assert capsys.readouterr().out == "Volume element 7 is not drawn: its nodes span no volume\n"
    xs = plain(mesh.x)
    # its points stay in the vertex list, so the next element starts after them
    assert len(xs) == 9 + len(nodes) + 1 + 9
    coords = data["NodeCoordDict"]
    assert xs[9:9 + len(nodes)] == [float(coords[n][0]) for n in nodes]
    i = plain(mesh.i)
    first_end = i.index(None)
    assert i[first_end + 1] is None  # no triangles for it
    assert min(i[first_end + 2:-1]) >= 9 + len(nodes) + 1
    assert len(outlines(outline)) == 12  # six faces of each brick, none for it
    same_as_reference(data)


def test_its_update_keeps_the_vertex_positions_and_prints_nothing(capsys):
    data = with_flat_element([1, 3, 5, 7])
    fig = draw(data)
    capsys.readouterr()
    moved = dict(data, NodeCoordDispDict={n: [c[0], c[1], c[2] + 1.0] for n, c in data["NodeCoordDict"].items()})
    names, (mesh, outline) = G._UpdateVolumeElements(None, moved)
    assert len(plain(mesh.x)) == len(plain(fig.data[0].x))
    assert plain(mesh.z)[9:13] == [1.0, 1.0, 1.0, 1.0] and plain(mesh.z)[13] is None
    _, expected = ref.update_volumes(None, moved)
    assert_same_value([t._props for t in (mesh, outline)], [t._props for t in expected])
    assert G._UpdateVolumeElements(fig, moved) is None
    assert capsys.readouterr().out == ""


def test_an_element_flat_only_when_displaced_is_drawn_flat_on_its_own_faces(capsys):
    data = block(1)
    drawn_mesh, drawn_outline = draw(data).data
    flat = dict(data, NodeCoordDispDict={n: [c[0], c[1], 0.0] for n, c in data["NodeCoordDict"].items()})
    capsys.readouterr()
    names, (mesh, outline) = G._UpdateVolumeElements(None, flat)
    assert plain(mesh.x) == [0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.0, None]
    assert plain(mesh.z) == [0.0] * 8 + [None]
    for axis in "ijk":
        assert plain(getattr(mesh, axis)) == plain(getattr(drawn_mesh, axis))
    assert plain(outline.x) == plain(drawn_outline.x) and plain(outline.y) == plain(drawn_outline.y)
    assert set(plain(outline.z)) == {0.0, None}
    mesh, outline = draw(flat).data
    assert len(outlines(outline)) == 6 and plain(mesh.i) == plain(drawn_mesh.i)
    assert capsys.readouterr().out == ""


def test_other_errors_of_the_mesh_still_reach_the_caller(monkeypatch):
    def broken(pts, lasttag=0):
        raise RuntimeError("broken mesh")

    monkeypatch.setattr(G, "_meshv", broken)
    with pytest.raises(RuntimeError):
        draw(unit_cube())
    with pytest.raises(RuntimeError):
        G._UpdateVolumeElements(None, unit_cube(NodeCoordDispDict=unit_cube()["NodeCoordDict"]))


def test_a_nan_coordinate_is_not_taken_for_a_flat_element():
    data = unit_cube()
    data["NodeCoordDict"][3] = [float("nan"), 1.0, 0.0]
    with pytest.raises(ValueError):
        draw(data)


# ---- faults and replaced helpers

@pytest.mark.parametrize("change, error", [
    (lambda d: d.pop("EleTagNodes"), KeyError),
    (lambda d: d.pop("NodeCoordDict"), KeyError),
    (lambda d: d["EleTagNodes"].pop(9), KeyError),
    (lambda d: d["NodeCoordDict"].pop(8), KeyError),
])
def test_faults_raise_and_leave_the_figure_unchanged(change, error):
    data = unit_cube()
    change(data)
    fig = go.Figure()
    with pytest.raises(error):
        draw(data, fig)
    assert len(fig.data) == 0


@pytest.mark.parametrize("which", ["nodes_tag_color_dict", "ele_tag_color_dict", "nodes_tag_size_dict"])
def test_style_map_given_as_none_raises_attribute_error(which):
    with pytest.raises(AttributeError):
        draw(unit_cube(), **{which: None})


def test_replaced_face_helpers_are_called(monkeypatch):
    seen = []
    real_find, real_sort = G._FindSidePlates, G._SortPremeterNodes

    def find(coords, elenodes):
        seen.append(("find", list(elenodes)))
        return real_find(coords, elenodes)[:2]

    def sort(coords, plate):
        seen.append(("sort", list(plate)))
        return real_sort(coords, plate)

    monkeypatch.setattr(G, "_FindSidePlates", find)
    monkeypatch.setattr(G, "_SortPremeterNodes", sort)
    outline = draw(unit_cube()).data[1]
    assert [s[0] for s in seen] == ["find", "sort", "sort"]
    assert len(outlines(outline)) == 2


def test_no_outer_face_adds_no_line_trace(monkeypatch):
    monkeypatch.setattr(G, "_FindSidePlates", lambda coords, elenodes: [])
    fig = draw(unit_cube())
    assert [t.name for t in fig.data] == ["FilledVolumeElements"]
    moved = unit_cube(NodeCoordDispDict=unit_cube()["NodeCoordDict"])
    names, (mesh, outline) = G._UpdateVolumeElements(None, moved)
    assert plain(outline.x) == [] and plain(mesh.x)[:2] == [0.0, 1.0]
    before = props(fig.data)
    assert G._UpdateVolumeElements(fig, moved) is None
    assert_same_value(props(fig.data), before)


def test_a_replaced_meshv_is_called_with_the_running_offset(monkeypatch):
    offsets = []
    real = G._meshv

    def spy(pts, lasttag):
        offsets.append(lasttag)
        return real(pts, lasttag)

    monkeypatch.setattr(G, "_meshv", spy)
    draw(block(2))
    assert offsets == [9 * e for e in range(8)]


# ---- the update

def moved(data, dz=0.5):
    return dict(data, NodeCoordDispDict={n: [c[0], c[1] * 1.5, c[2] + dz] for n, c in data["NodeCoordDict"].items()})


@pytest.mark.parametrize("fig", [None, "", go.Figure()])
def test_update_of_an_empty_family(fig):
    assert G._UpdateVolumeElements(fig, {"VolumeElements": []}) == ([], [])


def test_update_frame_mode():
    data = moved(block(2))
    names, traces = G._UpdateVolumeElements(None, data)
    names2, traces2 = G._UpdateVolumeElements("", data)
    assert names == names2 == ["FilledVolumeElements", "VolumeElements"]
    assert [type(t) for t in traces] == [go.Mesh3d, go.Scatter3d]
    assert_same_value([t._props for t in traces], [t._props for t in traces2])
    _, expected = ref.update_volumes(None, data)
    assert_same_value([t._props for t in traces], [t._props for t in expected])


def test_update_frame_values_equal_the_drawn_values_at_the_same_coordinates():
    data = moved(block(2))
    mesh, outline = draw(data).data
    _, (new_mesh, new_outline) = G._UpdateVolumeElements(None, data)
    for axis in "xyzijk":
        assert plain(getattr(new_mesh, axis)) == plain(getattr(mesh, axis))
    for axis in "xyz":
        assert plain(getattr(new_outline, axis)) == plain(getattr(outline, axis))


def test_update_in_place():
    data = block(2)
    fig = go.Figure()
    G._PlotVolumeElements(fig, data, **options(plotgray=True))
    draw(data, fig, ele_tag_color_dict={103: "red"})
    before = props(fig.data)
    shifted = moved(data)
    assert G._UpdateVolumeElements(fig, shifted) is None
    after = props(fig.data)
    assert_same_value(after[0], before[0])  # the shadow stays
    for key in ("i", "j", "k", "intensity", "colorscale", "name"):
        assert_same_value(after[1][key], before[1][key])
    for key in ("hovertext", "marker", "name", "line"):
        assert_same_value(after[2][key], before[2][key])
    expected = go.Figure()
    G._PlotVolumeElements(expected, data, **options(plotgray=True))
    draw(data, expected, ele_tag_color_dict={103: "red"})
    ref.update_volumes(expected, shifted)
    assert_same_value(after, props(expected.data))
    assert max(v for v in plain(fig.data[1].z) if v is not None) == 2.5


def test_update_in_place_leaves_a_grey_figure_as_it_is():
    fig = go.Figure()
    G._PlotVolumeElements(fig, unit_cube(), **options(plotgray=True))
    before = props(fig.data)
    assert G._UpdateVolumeElements(fig, moved(unit_cube())) is None
    assert_same_value(props(fig.data), before)


def test_update_does_not_show_a_progress_bar(capsys):
    G._UpdateVolumeElements(None, moved(block(2)))
    assert capsys.readouterr().err == ""


@pytest.mark.parametrize("key", ["NodeCoordDispDict", "EleTagNodes"])
def test_update_needs_its_keys(key):
    data = moved(unit_cube())
    data.pop(key)
    with pytest.raises(KeyError):
        G._UpdateVolumeElements(None, data)
