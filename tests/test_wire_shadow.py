"""The wire shadow: the grey copy of the undeformed model that the moving
figures draw first."""
import plotly.graph_objects as go
import pytest

import reader_models as rm
from drawing_checks import assert_same_value
from quorvane import _Glyphcore as G

GREY = "rgba(0, 0, 0, 0.15)"
FAMILIES = ["_PlotNodes", "_PlotZeroLengthElements", "_PlotTwoHeadElements", "_PlotShellElements",
            "_PlotVolumeElements"]


def frame_model(**changes):
    """Two two-node elements, every node on an element."""
    data = {
        "NodesTags": [1, 2, 3],
        "NodeCoordDict": {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [4.0, 0.0, 3.0]},
        "EleTagNodes": {1: [1, 2], 2: [2, 3]},
        "AllEleNodes": [1, 2, 3],
        "ZeroElements": [],
        "TwoHeadElements": [1, 2],
        "ShellElements": [],
        "VolumeElements": [],
    }
    data.update(changes)
    return data


def props(fig):
    return [{k: v for k, v in t._props.items() if k != "uid"} for t in fig.data]


def test_a_two_node_model_gets_exactly_its_grey_traces():
    moved = {1: [0.5, 0.0, 0.0], 2: [0.5, 0.0, 3.0], 3: [4.5, 0.0, 3.0]}
    data = frame_model(NodeCoordDispDict=moved)
    fig = go.Figure()
    assert G._PlotWireShadow(fig, data) is None
    assert [t.name for t in fig.data] == ["ShadowTwoHead", "TwoHeadElementsMiddleNodeTrace"]
    assert data["NodeCoordDispDict"] is moved   # the caller keeps its displaced coordinates

    expected = go.Figure()
    G._PlotTwoHeadElements(expected, frame_model(), False, False, False, [], [], [], [], False, {}, {}, {}, 3, True)
    assert_same_value(props(fig), props(expected))
    line = fig.data[0]
    assert tuple(line.x[:2]) == (0.0, 0.0)      # undeformed
    assert line.marker.color == GREY and line.hoverinfo == "none" and line.legendgroup == ""


def test_without_displaced_coordinates_the_shadow_lies_under_the_model():
    fig = go.Figure()
    G._PlotWireShadow(fig, frame_model())
    model = go.Figure()
    G._PlotTwoHeadElements(model, frame_model(), False, False, False, [], [], [], [], False, {}, {}, {}, 3, False)
    assert_same_value(fig.data[0].x, model.data[0].x)


def test_the_arguments_of_every_step(monkeypatch):
    calls = []
    for name in FAMILIES:
        monkeypatch.setattr(G, name, lambda *args, _name=name, **kw: calls.append((_name, args, kw)))
    fig = go.Figure()
    data = frame_model(NodeCoordDispDict={}, extra="kept")
    G._PlotWireShadow(fig=fig, AllDataDict=data)

    assert [c[0] for c in calls] == FAMILIES
    assert all(kw == {} for _, _, kw in calls)
    nodes, zero, two, shell, volume = (c[1] for c in calls)
    for args in (nodes, zero, two, shell, volume):
        assert args[0] is fig
        copy = args[1]
        assert copy is not data and list(copy) == [k for k in data if k != "NodeCoordDispDict"]
        assert all(copy[k] is data[k] for k in copy)
        assert copy is nodes[1]
    assert "NodeCoordDispDict" in data

    assert nodes[2:] == (False, [], [], False, {}, {}, True)
    for args in (zero, two):
        assert args[2:] == (False, False, False, [], [], [], [], False, {}, {}, {}, 3, True)
    for args in (shell, volume):
        assert args[2:] == (False, False, False, [], [], [], [], False, {}, {}, {}, True)
    # the same seven objects go to every call
    node_objects = [nodes[3], nodes[4], nodes[6], nodes[7]]
    for args in (zero, two, shell, volume):
        assert all(a is b for a, b in zip([args[5], args[6], args[10], args[12]], node_objects))
        assert all(a is b for a, b in zip([args[7], args[8], args[11]], [zero[7], zero[8], zero[11]]))
    seven = node_objects + [zero[7], zero[8], zero[11]]
    assert len({id(obj) for obj in seven}) == 7


def test_a_failing_step_ends_the_call_and_keeps_the_earlier_traces(monkeypatch):
    def broken(*args):
        raise ValueError("no triangulation")

    volume = []
    monkeypatch.setattr(G, "_PlotShellElements", broken)
    monkeypatch.setattr(G, "_PlotVolumeElements", lambda *args: volume.append(args))
    data = frame_model(NodesTags=[1, 2, 3, 4, 5, 6], AllEleNodes=[1, 2, 3, 5, 6], ZeroElements=[3],
                       EleTagNodes={1: [1, 2], 2: [2, 3], 3: [5, 6]}, ShellElements=[9])
    data["NodeCoordDict"].update({4: [9.0, 9.0, 9.0], 5: [1.0, 1.0, 1.0], 6: [1.0, 1.0, 1.0]})
    fig = go.Figure()
    with pytest.raises(ValueError):
        G._PlotWireShadow(fig, data)
    assert [t.name for t in fig.data] == ["ShadowNodes", "ShadowZero", "ShadowTwoHead",
                                          "TwoHeadElementsMiddleNodeTrace"]
    assert volume == []


def test_free_nodes_in_grey():
    data = frame_model(NodesTags=[1, 2, 3, 4], NodeCoordDispDict={4: [1.0, 1.0, 1.0]})
    data["NodeCoordDict"][4] = [7.0, 0.0, 0.0]
    fig = go.Figure()
    G._PlotWireShadow(fig, data)
    nodes = fig.data[0]
    assert nodes.name == "ShadowNodes" and tuple(nodes.x) == (7.0,)
    assert nodes.marker.color == GREY and list(nodes.marker.size) == [4]
    assert nodes.mode == "markers" and nodes.hoverinfo == "none" and nodes.hovertext == ""
    assert nodes.legendgroup == "Nodes" and nodes.showlegend is False


def test_called_twice_adds_the_same_set_again():
    fig = go.Figure()
    G._PlotWireShadow(fig, frame_model())
    G._PlotWireShadow(fig, frame_model())
    assert len(fig.data) == 4
    assert_same_value(props(fig)[:2], props(fig)[2:])


def test_a_missing_model_key_raises():
    data = frame_model()
    del data["NodesTags"]
    with pytest.raises(KeyError):
        G._PlotWireShadow(go.Figure(), data)


def test_shells_bricks_and_a_free_node_from_opensees():
    ops = rm.shells_and_bricks()
    ops.node(30, 5.0, 5.0, 5.0)
    data = G._GetOpsData("")
    data["NodeCoordDispDict"] = {t: [c + 1.0 for c in xyz] for t, xyz in data["NodeCoordDict"].items()}
    fig = go.Figure()
    G._PlotWireShadow(fig, data)
    assert [t.name for t in fig.data] == ["ShadowNodes", "ShadowShell", "ShadowVolume"]
    for trace in fig.data:
        assert trace.type == "scatter3d" and trace.showlegend is False
    shell, volume = fig.data[1], fig.data[2]
    assert shell.line.width == 2 and volume.line.width == 1
    assert shell.line.color == GREY and volume.line.color == GREY
    assert shell.legendgroup == "" and volume.legendgroup == ""
    assert max(v for v in shell.z if v == v) == 0.0          # undeformed
    assert tuple(fig.data[0].x) == (5.0,)
