"""The element drawings end to end: models read by _GetOpsData from the real
OpenSees interpreter and from a model data file."""
import plotly.graph_objects as go

import reader_models as rm
from drawing_checks import line_family_options, plain
from quorvane import _Glyphcore as G

OPTIONS = line_family_options(nodes_data_tag=[2], nodes_data=["top"], elements_data_tag=[4], elements_data=["spring"])


def draw_model(data, fig):
    G._PlotZeroLengthElements(fig, data, **OPTIONS)
    G._PlotTwoHeadElements(fig, data, **OPTIONS)
    G._PlotRigids(fig, data, 3, [], True, False)
    return {t.name: t for t in fig.data}


def test_3d_frame_with_a_rigid_link_drawn_and_moved():
    rm.frame_3d()
    data = G._GetOpsData("")
    fig = go.Figure()
    traces = draw_model(data, fig)
    assert [t.name for t in fig.data] == ["ZeroElements", "TwoHeadElements", "TwoHeadElementsMiddleNodeTrace",
                                          "Constrained"]

    spring = traces["ZeroElements"]
    assert plain(spring.x) == [4.0, 4.0, None] and plain(spring.z) == [0.0, 0.0, None]
    assert spring.text == ("4-5\nEl:4", None, None)
    assert spring.hovertext[0] == "ZElementTag 4<br>NodeI=4 & NodeJ=5<br><br>UserData: spring"

    frame = traces["TwoHeadElements"]  # elements 1, 2, 3 and the truss 5
    assert plain(frame.x) == [0.0, 0.0, None, 0.0, 4.0, None, 4.0, 4.0, None, 0.0, 4.0, None]
    assert frame.hovertext[1] == "NodeTag: 2<br>Coord: [0.0, 0.0, 3.0]<br><br>UserData: top"
    mid = traces["TwoHeadElementsMiddleNodeTrace"]
    assert plain(mid.x) == [0.0, 2.0, 4.0, 2.0] and plain(mid.z) == [1.5, 3.0, 1.5, 1.5]
    assert list(mid.textposition) == ["middle right", "top center", "middle right", "middle right"]

    links = traces["Constrained"]  # equalDOF 2 -> 3, rigid link 3 -> 6
    assert plain(links.x) == [0.0, 4.0, None, 4.0, 4.0, None]
    assert plain(links.y) == [0.0, 0.0, None, 0.0, 2.0, None]

    rm.load_and_analyse_3d()
    data |= G._GetOpsDisp(data)
    moved = data["NodeCoordDispDict"]
    names, frames = [], []
    for update in (G._UpdateZeroLengthElement(None, data, None), G._UpdatePlotRigids(None, data, []),
                   G._UpdateTwoHeadElements(None, data)):
        names += update[0]
        frames += update[1]
    assert names == ["ZeroElements", "Constrained", "TwoHeadElementsMiddleNodeTrace", "TwoHeadElements"]
    by_name = dict(zip(names, frames))
    assert plain(by_name["Constrained"].y)[4] == moved[6][1]
    assert plain(by_name["TwoHeadElements"].x)[4] == moved[3][0]

    fig.add_trace(go.Scatter3d(x=[None], y=[None], z=[None], name="Constrained", showlegend=True,
                               legendgroup="Constrained", mode="lines", line={"color": "brown"}))
    assert G._UpdateZeroLengthElement(fig, data, [[0, 0, 0.005]]) is None
    assert G._UpdatePlotRigids(fig, data, []) is None
    assert G._UpdateTwoHeadElements(fig, data) is None
    spring, frame, mid, links, entry = fig.data
    assert plain(spring.x) == [moved[4][0], moved[5][0], None]
    assert plain(spring.marker.color) == ["magenta", "rgba(0, 250, 250, 0.5)", "rgba(0, 250, 250, 0.5)"]
    assert plain(frame.z)[1] == moved[2][2]
    assert mid.x[1] == (moved[2][0] + moved[3][0]) / 2
    assert plain(links.z) == [moved[2][2], moved[3][2], None, moved[3][2], moved[6][2], None]
    assert entry.x == (None,)


def test_links_of_a_model_data_file(tmp_path):
    path = tmp_path / "model.txt"
    path.write_text("%NodeCoord% 1: 0.0 0.0 0.0\n%NodeCoord% 2: 0.0 0.0 3.0\n%NodeCoord% 3: 4.0 0.0 3.0\n"
                    "%NodeCoord% 4: 4.0 1.0 3.0\n%RetConsNode% 3: 4 2\n%EleNode% 1: 1 2\n%EleNode% 2: 2 3\n")
    data = G._GetOpsData(str(path))
    assert data["ConstrainedNodes"] == {3: [4.0, 2.0]}
    fig = go.Figure()
    traces = draw_model(data, fig)
    assert plain(traces["Constrained"].x) == [4.0, 4.0, None, 4.0, 0.0, None]
    assert plain(traces["Constrained"].y) == [0.0, 1.0, None, 0.0, 0.0, None]
    assert "ZeroElements" not in traces


SURFACE_OPTIONS = dict(show_elemens_tag=False, draw_nodes=True, show_nodes_tag=False, nodes_data_tag=[13],
                       nodes_data=["corner"], elements_data_tag=[], elements_data=[], onhover_message=True,
                       nodes_tag_color_dict={3: "red"}, ele_tag_color_dict={2: "orange"}, nodes_tag_size_dict={},
                       plotgray=False)


def analyse_shells_and_bricks():
    """Fixes the shell edge 1-4 and the brick's base, and runs one linear
    static step under an upward load at node 3."""
    import openseespy.opensees as ops

    for node in (1, 4):
        ops.fix(node, 1, 1, 1, 1, 1, 1)
    for node in (11, 12, 13, 14, 15, 16, 17, 18):
        ops.fix(node, 1, 1, 1)
    rm.analyse(3, 0.0, 0.0, 50.0, 0.0, 0.0, 0.0)


def test_shells_and_a_brick_drawn_and_moved(capsys):
    rm.shells_and_bricks()
    data = G._GetOpsData("")
    fig = go.Figure()
    G._PlotShellElements(fig, data, **SURFACE_OPTIONS)
    G._PlotVolumeElements(fig, data, **SURFACE_OPTIONS)
    assert "1/1" in capsys.readouterr().err
    shell_mesh, shell_line, solid_mesh, solid_line = fig.data
    assert [t.name for t in fig.data] == ["ShellElements", "ShellElementsLinePoints", "FilledVolumeElements",
                                          "VolumeElements"]
    # the quadrilateral 1-2-3-4, then the triangle 2-5-3
    assert plain(shell_line.x) == [0.0, 1.0, 1.0, 0.0, 0.0, None, 1.0, 2.0, 1.0, 1.0, None]
    assert plain(shell_mesh.x) == [0.0, 1.0, 1.0, 0.0, 1.0, 2.0, 1.0]
    triangles = list(zip(plain(shell_mesh.i), plain(shell_mesh.j), plain(shell_mesh.k)))
    assert len(triangles) == 3 and set(triangles[2]) == {4, 5, 6}
    scale = dict((p, c) for p, c in shell_mesh.colorscale)
    assert [scale[v] for v in plain(shell_mesh.intensity)] == ["rgba(0,150,0,0.5)"] * 2 + ["orange"]
    assert plain(shell_line.marker.color)[2] == "red"
    assert plain(solid_mesh.z)[:8] == [5.0, 5.0, 5.0, 5.0, 6.0, 6.0, 6.0, 6.0]
    assert len(plain(solid_line.x)) == 36
    assert "UserData: corner" in [t for t in solid_line.hovertext if t and t.startswith("NodeTag: 13<")][0]

    analyse_shells_and_bricks()
    data |= G._GetOpsDisp(data, 10)
    moved = data["NodeCoordDispDict"]
    names, traces = [], []
    for update in (G._UpdateShellElements(None, data), G._UpdateVolumeElements(None, data)):
        names += update[0]
        traces += update[1]
    assert names == ["ShellElements", "ShellElementsLinePoints", "FilledVolumeElements", "VolumeElements"]
    by_name = dict(zip(names, traces))
    assert plain(by_name["ShellElementsLinePoints"].z)[2] == moved[3][2] > 0
    assert plain(by_name["FilledVolumeElements"].z)[6] == moved[17][2] == 6.0

    assert G._UpdateShellElements(fig, data) is None
    assert G._UpdateVolumeElements(fig, data) is None
    assert plain(fig.data[0].z)[2] == moved[3][2]
    assert plain(fig.data[2].x)[6] == moved[17][0]
    assert plain(fig.data[0].x)[2] == moved[3][0]
    assert plain(fig.data[1].hovertext)[2] == "NodeTag: 3<br>Coord: [1.0, 1.0, 0.0]<br><br>"
