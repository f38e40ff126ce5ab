"""Reading the model dictionary with _GetOpsData from the OpenSees
interpreter, the Meshbook user model and a model data file."""
import sys

import pytest

import reader_models as rm
from reader_models import MODEL_KEYS, same
from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData, DispData, _BaseDataClass, _objs


def test_3d_frame_read_from_opensees_key_by_key():
    ops = rm.frame_3d()
    d = G._GetOpsData("")
    assert list(d) == MODEL_KEYS
    assert same(d["NodesTags"], [1, 2, 3, 4, 5, 6])
    assert same(d["NodeCoordDict"], {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [4.0, 0.0, 3.0],
                                     4: [4.0, 0.0, 0.0], 5: [4.0, 0.0, 0.0], 6: [4.0, 2.0, 3.0]})
    assert same(d["EleTagNodes"], {1: [1, 2], 2: [2, 3], 3: [3, 4], 4: [4, 5], 5: [1, 3]})
    assert same(d["EleTags"], [1, 2, 3, 4, 5])
    # As the interpreter answers: None for elements without sections.
    assert same(d["EleSectionLocations"], {1: None, 2: [0.0, 2.0, 4.0], 3: None, 4: None, 5: None})
    assert same(d["EleSectionTag"], {1: None, 2: [1, 1, 1], 3: None, 4: None, 5: None})
    assert d["EleIPWeights"] == {e: ops.sectionWeight(e) for e in range(1, 6)}
    assert same(d["EleFiberData"], {e: [] for e in range(1, 6)})
    assert same(d["EleAxis"][2], [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]])
    assert same(d["EleAxis"][5], [[], [], []])  # a truss has no local axes
    assert sorted(d["AllEleNodes"]) == [1, 2, 3, 4, 5]
    assert d["ZeroElements"] == [4] and d["TwoHeadElements"] == [1, 2, 3, 5]
    assert d["ShellElements"] == [] and d["VolumeElements"] == []
    assert same(d["DimNumb"], 3)
    assert same(d["RetainedNodes"], [2, 3])
    assert same(d["ConstrainedNodes"], {2: [3], 3: [6]})


@pytest.mark.parametrize("vertical, point, axis_y", [
    (3, [4.0, 2.0, 3.0], [0.0, -1.0, 0.0]),
    (2, [4.0, 3.0, 2.0], [0.0, 0.0, -1.0]),
    (1, [3.0, 2.0, 4.0], [0.0, -1.0, 0.0]),
])
def test_3d_frame_under_each_vertical_axis(vertical, point, axis_y):
    ops = rm.frame_3d()
    d = G._GetOpsData("", VerticalAxis=vertical)
    assert same(d["NodeCoordDict"][6], point)
    assert same(d["EleAxis"][1][1], axis_y)
    assert same(d["EleAxis"][5], [[], [], []])  # empty axes keep their places
    # The source's own axis lists are never the mapped ones.
    assert ops.eleResponse(1, "yaxis") == [0.0, -1.0, 0.0]


@pytest.mark.parametrize("vertical, expected", [
    (3, {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [5.0, 0.0, 3.0]}),
    (2, {1: [0.0, 0.0, 0.0], 2: [0.0, 3.0, 0.0], 3: [5.0, 3.0, 0.0]}),
    (1, {1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [0.0, 5.0, 3.0]}),
])
def test_2d_frame_lies_in_the_figure_plane_of_its_vertical_axis(vertical, expected):
    ops = rm.frame_2d()
    d = G._GetOpsData("", vertical)
    assert same(d["DimNumb"], 2)
    assert all(same(d["NodeCoordDict"][t], c) for t, c in expected.items())
    assert ops.nodeCoord(2) == [0.0, 3.0]  # the source's lists stay as they are
    assert d["TwoHeadElements"] == [1, 2, 3]


def test_any_other_vertical_axis_acts_as_3():
    rm.frame_3d()
    assert G._GetOpsData("", 7)["NodeCoordDict"] == G._GetOpsData("")["NodeCoordDict"]
    assert G._GetOpsData(dataFile="", VerticalAxis=2.0)["NodeCoordDict"][6] == [4.0, 3.0, 2.0]


def test_shells_and_bricks_are_classified():
    rm.shells_and_bricks()
    d = G._GetOpsData("")
    assert d["ShellElements"] == [1, 2]
    assert d["VolumeElements"] == [3]
    assert d["TwoHeadElements"] == [] and d["ZeroElements"] == []
    assert sorted(d["AllEleNodes"]) == [1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18]


def test_a_model_without_elements_still_has_all_keys():
    import openseespy.opensees as ops
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    ops.node(1, 1.0, 2.0, 3.0)
    d = G._GetOpsData("")
    assert list(d) == MODEL_KEYS
    for key in ["EleTagNodes", "EleSectionLocations", "EleFiberData", "EleAxis", "EleSectionTag", "EleIPWeights",
                "ConstrainedNodes"]:
        assert d[key] == {}
    for key in ["EleTags", "AllEleNodes", "ZeroElements", "TwoHeadElements", "ShellElements", "VolumeElements",
                "RetainedNodes"]:
        assert d[key] == []


def test_the_opensees_module_is_imported_on_every_read(monkeypatch):
    rm.frame_2d()
    monkeypatch.setitem(sys.modules, "openseespy.opensees", None)
    with pytest.raises(ImportError):
        G._GetOpsData("")


def test_a_file_read_still_imports_the_opensees_module(monkeypatch, tmp_path):
    path = tmp_path / "model.txt"
    path.write_text("%NodeCoord% 1: 0.0 0.0\n")
    assert G._GetOpsData(str(path))["DimNumb"] == 2
    monkeypatch.setitem(sys.modules, "openseespy.opensees", None)
    with pytest.raises(ImportError):
        G._GetOpsData(str(path))
    BaseData()  # with a user model object the interpreter module is not needed
    assert G._GetOpsData(str(path))["DimNumb"] == 2


# --- the Meshbook user model ---------------------------------------------------------------


def test_meshbook_model_key_by_key():
    nodes = {1: [0, 0], 2: [4, 0], 3: [4.0, 3.0], 4: [4, 3]}
    elements = {10: [1, 2], 11: [2, 3], 12: [3, 4], 13: [1, 2, 3]}
    BaseData(nodes, elements)
    obj = _objs.BaseDataObj
    d = G._GetOpsData("")
    assert list(d) == MODEL_KEYS
    assert d["NodesTags"] is obj.nodeTagsList and d["EleTags"] is obj.eleTagsList
    assert all(d["EleTagNodes"][e] is elements[e] for e in elements)
    # Ints stay ints; the planar mapping puts a 2-D model in the X-Z plane.
    assert same(d["NodeCoordDict"], {1: [0, 0.0, 0], 2: [4, 0.0, 0], 3: [4.0, 0.0, 3.0], 4: [4, 0.0, 3]})
    assert nodes[1] == [0, 0]  # the user's lists keep their length
    assert same(d["EleSectionLocations"], {e: [] for e in elements})
    assert same(d["EleFiberData"], {e: [] for e in elements})
    assert same(d["EleSectionTag"], {e: [] for e in elements})
    assert same(d["EleIPWeights"], {e: [] for e in elements})
    assert same(d["EleAxis"], {e: [[], [], []] for e in elements})
    assert same(d["RetainedNodes"], []) and same(d["ConstrainedNodes"], {})
    # Node 3 (floats) and node 4 (ints) coincide: a zero-length element.
    assert d["ZeroElements"] == [12] and d["TwoHeadElements"] == [10, 11]
    assert d["DimNumb"] == 2
    # Each answer is a new object.
    assert d["EleSectionLocations"][10] is not d["EleSectionLocations"][11]
    assert d["EleAxis"][10][0] is not d["EleAxis"][10][1]
    again = G._GetOpsData("")
    assert again["DimNumb"] == 2 and nodes[2] == [4, 0] and again["NodeCoordDict"] == d["NodeCoordDict"]


def test_meshbook_three_nodes_on_a_line_and_one_node_are_volume_elements():
    BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0], 3: [2.0, 0.0, 0.0], 4: [1.0, 1.0, 0.0]},
             {1: [1, 2, 3], 2: [4], 3: [1, 2, 4, 3]})
    d = G._GetOpsData("")
    assert d["VolumeElements"] == [1, 2] and d["ShellElements"] == [3]


def test_meshbook_last_short_node_decides_the_dimension():
    BaseData({1: [0.0, 1.0, 2.0], 2: [3.0, 4.0], 3: [5.0, 6.0, 7.0]}, {})
    d = G._GetOpsData("")
    assert d["DimNumb"] == 2
    assert same(d["NodeCoordDict"], {1: [0.0, 2.0, 1.0], 2: [3.0, 0.0, 4.0], 3: [5.0, 7.0, 6.0]})
    BaseData({1: [0.0, 1.0], 2: [3.0]}, {})
    assert G._GetOpsData("")["DimNumb"] == 1
    assert same(G._GetOpsData("", 1)["NodeCoordDict"], {1: [0.0, 1.0, 0.0], 2: [0.0, 0.0, 3.0]})


def test_meshbook_without_nodes_fails_with_type_error():
    DispData({1: [0.1]})
    with pytest.raises(TypeError):
        G._GetOpsData("")


def test_meshbook_element_at_unknown_node_is_a_key_error():
    BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0]}, {5: [1, 9]})
    with pytest.raises(KeyError):
        G._GetOpsData("")


def test_meshbook_node_without_coordinates_is_an_index_error():
    BaseData({1: [], 2: [1.0, 0.0, 0.0]}, {})
    with pytest.raises(IndexError):
        G._GetOpsData("")


def test_meshbook_duplicate_tags_take_the_first_coordinates():
    BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 2.0, 3.0]}, {})
    _objs.BaseDataObj.nodeTagsList = [1, 2, 1.0]
    d = G._GetOpsData("")
    assert list(d["NodeCoordDict"]) == [1, 2] and d["NodeCoordDict"][1] == [0.0, 0.0, 0.0]


def test_a_replaced_query_of_the_user_model_is_honoured(monkeypatch):
    BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0]}, {7: [1, 2]})
    monkeypatch.setattr(_BaseDataClass, "sectionLocation", lambda self, eletag: ("mine", eletag))
    assert G._GetOpsData("")["EleSectionLocations"] == {7: ("mine", 7)}
    monkeypatch.undo()
    obj = _objs.BaseDataObj
    obj.getRetainedNodes = lambda: [1]
    obj.getConstrainedNodes = lambda tag: [2]
    d = G._GetOpsData("")
    assert d["RetainedNodes"] == [1] and d["ConstrainedNodes"] == {1: [2]}
    assert d["EleSectionLocations"] == {7: []}


def test_a_user_model_that_is_not_a_meshbook_object_is_queried():
    class Source:
        def getNodeTags(self): return [1, 2]
        def getEleTags(self): return [3]
        def nodeCoord(self, tag): return (float(tag), 0.0, 0.0)
        def getRetainedNodes(self): return []
        def eleNodes(self, tag): return [1, 2]
        def sectionLocation(self, tag): return None
        def eleResponse(self, tag, *args): return [1.0, 0.0, 0.0] if args[0].endswith("axis") else []
        def sectionWeight(self, tag): return None
        def sectionTag(self, tag): return None

    _objs.BaseDataObj = Source()
    d = G._GetOpsData("", VerticalAxis=1)
    assert same(d["NodeCoordDict"], {1: [0.0, 0.0, 1.0], 2: [0.0, 0.0, 2.0]})
    assert same(d["EleAxis"], {3: [[0.0, 0.0, 1.0]] * 3})
    assert d["TwoHeadElements"] == [3]


def test_meshbook_nodes_without_elements_read_as_a_model_without_elements():
    BaseData({1: [0.0, 0.0, 0.0], 2: [1.0, 2.0, 3.0]})
    d = G._GetOpsData("")
    assert list(d) == MODEL_KEYS
    assert d["EleTags"] == [] and d["EleTagNodes"] == {} and d["AllEleNodes"] == []
    assert d["NodeCoordDict"] == {1: [0.0, 0.0, 0.0], 2: [1.0, 2.0, 3.0]}


QUERIES = ["getNodeTags", "getEleTags", "nodeCoord", "getRetainedNodes", "getConstrainedNodes", "eleNodes",
           "sectionLocation", "eleResponse", "sectionWeight", "sectionTag", "nodeDisp", "eigen", "nodeEigenvector"]


def test_the_user_model_reads_alike_whether_or_not_its_queries_are_called():
    nodes = {t: [float(t), 0.5 * t, 0.0] for t in range(1, 9)}
    nodes[9] = [1, 0.5, 0]  # coincides with node 1, in ints
    elements = {1: [1, 2], 2: [1, 9], 3: [2, 3, 4], 4: [5, 6, 7, 8], 5: [3], 6: (4, 5)}
    BaseData(nodes, elements)
    DispData({t: [0.1 * t, 0.0, -0.1, 0.0, 0.0, 0.01] for t in nodes})
    from quorvane.Meshbook import EigenData
    EigenData([1, 2], [{t: [0.0, 1.0, 0.5 * t] for t in nodes}, {t: [1.0, 0.0, -0.5 * t] for t in nodes}], [4.0, 9.0])

    def read_all():
        out = []
        for vertical in (1, 2, 3):
            d = G._GetOpsData("", vertical)
            out += [d, G._GetOpsDisp(d, 3, vertical), G._GetOpsEigens(d, 2, 4, 2, vertical)]
        return out

    known = read_all()
    obj = _objs.BaseDataObj
    for name in QUERIES:  # the same methods, now found on the instance
        setattr(obj, name, getattr(obj, name))
    asked = read_all()
    for a, b in zip(known, asked):
        a = {k: v for k, v in a.items() if k != "AllEleNodes"}
        b = {k: v for k, v in b.items() if k != "AllEleNodes"}
        assert same(a, b)


def test_a_replaced_shell_test_is_called_with_the_coordinate_lists(monkeypatch):
    rm.shells_and_bricks()
    own = G._isShell
    calls = []

    def recording(NodesX, NodesY, NodesZ):
        calls.append((NodesX, NodesY, NodesZ))
        return own(NodesX, NodesY, NodesZ)

    monkeypatch.setattr(G, "_isShell", recording)
    d = G._GetOpsData("")
    assert d["ShellElements"] == [1, 2] and d["VolumeElements"] == [3]
    assert calls[0] == ([0.0, 1.0, 1.0, 0.0], [0.0, 0.0, 1.0, 1.0], [0.0, 0.0, 0.0, 0.0])
    assert len(calls) == 3
    monkeypatch.setattr(G, "_isShell", lambda NodesX, NodesY, NodesZ: (1, None))
    assert G._GetOpsData("")["ShellElements"] == [1, 2, 3]


@pytest.mark.parametrize("points, shell", [
    ([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], True),
    ([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0.5)], False),
    ([(0, 0, 0), (1, 1, 1), (2, 2, 2)], False),
    ([(1, 2, 3)] * 3, False),
    ([(0, 0, 0), (0, 0, 0), (1, 0, 0), (1, 1, 0)], True),
    ([(0.0, 0.0, 0.0), (0.001, 0.0, 0.0), (0.001, 0.001, 0.0), (0.0, 0.001, 0.0)], True),
    ([(0, 0, 0), (1e30, 0, 0), (1e30, 1e30, 0), (0, 1e30, 0)], True),
    ([(0, 0, 0), (10**20, 0, 0), (0, 10**20, 0)], True),
])
def test_the_shell_classification_is_that_of_the_shell_test(points, shell):
    nodes = {i + 1: list(p) for i, p in enumerate(points)}
    BaseData(nodes, {9: list(nodes)})
    d = G._GetOpsData("")
    assert (d["ShellElements"] == [9]) is shell and (d["VolumeElements"] == [9]) is (not shell)
    assert G._isShell(*[[p[k] for p in points] for k in range(3)])[0] is shell


def test_the_source_is_chosen_anew_on_every_read():
    rm.frame_2d()
    assert G._GetOpsData("")["NodesTags"] == [1, 2, 3, 4]
    BaseData({7: [0.0, 0.0, 0.0]}, {})
    assert G._GetOpsData("")["NodesTags"] == [7]
    _objs.BaseDataObj = None
    assert G._GetOpsData(dataFile="", VerticalAxis=3)["NodesTags"] == [1, 2, 3, 4]


def test_parameters_by_keyword_and_defaults():
    BaseData({1: [0.0, 1.0, 2.0]}, {})
    DispData({1: [1.0, 2.0, 3.0]})
    d = G._GetOpsData(VerticalAxis=2, dataFile="")
    assert d["NodeCoordDict"] == {1: [0.0, 2.0, 1.0]}
    r = G._GetOpsDisp(AllDataDict=d, dataFile="", VerticalAxis=2, scale_factor=2)
    assert r["NodeCoordDispDict"] == {1: (2.0, 8.0, 5.0)}
    assert G._GetOpsDisp(d) == G._GetOpsDisp(d, 1, 3, "")
    with pytest.raises(TypeError):
        G._GetOpsData("", 3, 4)
    with pytest.raises(TypeError):
        G._GetOpsDisp(d, bogus=1)
    with pytest.raises(TypeError):
        G._GetOpsEigens(d, 1, 3)
