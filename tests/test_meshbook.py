"""Model entry through Meshbook: the user model object and the entry functions."""
import inspect

import pytest

from quorvane import Meshbook
from quorvane.Meshbook import BaseData, DispData, EigenData, _BaseDataClass, _objs

DICT_MESSAGE = "nodeCoordDict or eleNodesDict is not a dictionary data has not been loaded Correctly"
THREE_NODES = {1: [0.0, 0.0], 2: [4.0, 0.0], 3: [8.0, 0.0]}
MODES_EXAMPLE = dict(
    modeNumberList=[1, 2, 3],
    nodeEigenvectorDictsList=[
        {1: [1, 0], 2: [2, 0], 3: [3, 0]},
        {1: [1, 0], 2: [-1, 0], 3: [2, 0]},
        {1: [-1, 0], 2: [2, 0], 3: [-1, 0]},
    ],
    EigenValuesList=[121, 152, 190],
)


def printed(capsys):
    return capsys.readouterr().out.splitlines()


def test_module_defines_its_names_in_order_and_nothing_else():
    names = [n for n in vars(Meshbook) if not n.startswith("__")]
    assert names == ["_objs", "_BaseDataClass", "BaseData", "DispData", "EigenData"]
    assert Meshbook.__doc__ is None


def test_docstrings():
    assert inspect.getdoc(_BaseDataClass).splitlines() == [
        "in This Class all BasicData will be gotten from the user",
        "",
        "nodeTagsList:  List of the nodes tag",
        "eleTagsList:   List of the elements tag",
        "nodeCoordDict: Dictionary of the nodes coordinate (node:(coordinate))",
        "eleNodesDict:  Dictionary of the elements nodes  (element: (nodes))",
    ]
    assert "BaseDataObj" in _objs.__doc__ and "_Glyphcore" in _objs.__doc__
    assert BaseData.__doc__.splitlines() == [
        "nodeCoordDict: Dictionary of the nodes coordinate (node:[coordinate])",
        "eleNodesDict:  Dictionary of the elements nodes  (element: [nodes])",
    ]
    assert DispData.__doc__ == "nodeDispDict: Dictionary of the nodes Displacements (node:[Displacement])"
    lines = EigenData.__doc__.split("\n")
    assert lines[0].startswith("nodeEigenvectorDict: Dictionary of the Eigen Vectores Displacements Data")
    assert lines[1] == "Example: enter data of of 3 nodes of 2D model foe modes 1,2"
    assert lines[2] == "EigenData(modeNumberList=[1,2,3],   #mode Numbers"
    assert lines[-2] == "EigenValuesList=[121,152,190]) #List of the corresponding eigen values"
    assert lines[-1] == ""
    assert len(lines) == 10


def test_fresh_object_answers():
    obj = _BaseDataClass()
    assert list(vars(obj)) == [
        "nodeTagsList", "eleTagsList", "nodeCoordDict", "eleNodesDict", "nodeDispDict",
        "nodeEigenvectorDict", "eigenValuesDict", "sectionLocationDict", "eleResponseDisct",
    ]
    assert all(v is None for v in vars(obj).values())
    assert obj.getNodeTags() is None and obj.getEleTags() is None
    assert obj.getRetainedNodes() == [] and obj.getRetainedNodes(NodeTag=5) == []
    assert obj.getConstrainedNodes() == {} and type(obj.getConstrainedNodes(3)) is dict
    for answer in (obj.sectionLocation(7), obj.sectionWeight(eletag=7), obj.sectionTag(7),
                   obj.eleResponse(3, "section", "fiberData2"), obj.eleResponse(3, "xaxis"),
                   obj.eleResponse(3)):
        assert answer == [] and type(answer) is list
    # Every empty answer is a new object.
    first = obj.eleResponse(3)
    first.append(1)
    assert obj.eleResponse(3) == [] and obj.sectionLocation(7) is not obj.sectionLocation(7)


@pytest.mark.parametrize(
    "query, error",
    [
        (lambda o: o.eigen(1), AttributeError),
        (lambda o: o.nodeDisp(1), TypeError),
        (lambda o: o.nodeCoord(1), TypeError),
        (lambda o: o.eleNodes(1), TypeError),
        (lambda o: o.nodeEigenvector(1, 1), TypeError),
        (lambda o: o.getNodeTags(1), TypeError),
        (lambda o: o.nodeCoord(), TypeError),
        (lambda o: _BaseDataClass(1), TypeError),
    ],
)
def test_queries_on_data_never_entered(query, error):
    with pytest.raises(error):
        query(_BaseDataClass())


def test_stored_dictionaries_are_the_users_own(capsys):
    nodes = {1: [0.0, 0.0], 2: [4.0, 0.0]}
    elements = {10: [1, 2]}
    disps = {1: [0.1, 0.0]}
    BaseData(nodeCoordDict=nodes)
    BaseData(eleNodesDict=elements)
    DispData(disps)
    obj = _objs.BaseDataObj
    assert obj.nodeCoordDict is nodes and obj.eleNodesDict is elements and obj.nodeDispDict is disps
    assert obj.getNodeTags() == [1, 2] and obj.getEleTags() == [10]
    assert obj.getNodeTags() is obj.getNodeTags()
    coords = obj.nodeCoord(1)
    assert coords is nodes[1]
    coords.append(0.0)
    assert obj.nodeCoord(NodeTag=1) == [0.0, 0.0, 0.0] and len(nodes[1]) == 3
    assert obj.eleNodes(eletag=10) is elements[10] and obj.nodeDisp(1) is disps[1]
    # The tag list was taken when the dictionary was stored.
    nodes[3] = [8.0, 0.0]
    assert obj.nodeCoord(3) == [8.0, 0.0] and obj.getNodeTags() == [1, 2]
    with pytest.raises(KeyError):
        obj.nodeCoord(9)
    assert printed(capsys) == []


def test_base_data_with_no_arguments_creates_an_empty_object(capsys):
    assert _objs.BaseDataObj is None
    assert BaseData() is None
    assert isinstance(_objs.BaseDataObj, _BaseDataClass)
    assert _objs.BaseDataObj.getNodeTags() is None
    assert printed(capsys) == []


def test_later_calls_refill_the_same_object():
    BaseData({1: [0.0]}, {5: [1, 1]})
    obj = _objs.BaseDataObj
    DispData({1: [0.5]})
    BaseData({})  # empty dictionaries keep what is stored
    BaseData({2: [1.0], 3: [2.0]})
    assert _objs.BaseDataObj is obj
    assert obj.getNodeTags() == [2, 3] and obj.getEleTags() == [5] and obj.nodeDisp(1) == [0.5]


class OrderedDict(dict):
    pass


@pytest.mark.parametrize(
    "call",
    [
        lambda: BaseData([1, 2]),
        lambda: BaseData({}, [1]),
        lambda: BaseData(OrderedDict({1: [0.0]})),
        lambda: DispData([0.1, 0.2]),
        lambda: DispData(nodeDispDict=None),
    ],
)
def test_entries_that_are_not_exactly_dictionaries_are_refused(call, capsys):
    assert call() is None
    assert printed(capsys) == [DICT_MESSAGE]
    assert _objs.BaseDataObj is None


def test_disp_data_alone_creates_the_object(capsys):
    DispData({1: [0.1, 0.0, 0.0, 0.0, 0.0, 0.0]})
    obj = _objs.BaseDataObj
    assert obj.nodeDisp(1) == [0.1, 0.0, 0.0, 0.0, 0.0, 0.0] and obj.getNodeTags() is None
    assert printed(capsys) == []


@pytest.mark.parametrize(
    "args, message",
    [
        ((), "Entered data are empty list!"),
        (([1, 2], [{1: [1, 0]}], [121, 152]), "Err: length of entered list are not equal"),
        (([1], [{1: [1, 0]}], [121, 152]), "Err: length of entered list are not equal"),
        (((1,), ({1: [1, 0]},), (121,)), "Err: Entered Data are not a list"),
        (([1], [{1: [1, 0]}], (121,)), "Err: Entered Data are not a list"),
        ((("a",), [{1: [1, 0]}], [1]), "Err: Entered Data are not a list"),
        (([1], [[1, 0]], [121]), "Err: nodeEigenvectorDictsList content are not dictionaries"),
        (([1, 2], [{1: [1, 0]}, [1, 0]], [121, 152]),
         "Err: nodeEigenvectorDictsList content are not dictionaries"),
        (([1], [OrderedDict({1: [1, 0]})], [121]),
         "Err: nodeEigenvectorDictsList content are not dictionaries"),
        (([1], [{1: [1, 0]}], [121]), "Using BaseData command still initial data has not been defined!"),
    ],
)
def test_eigen_data_tests_in_order(args, message, capsys):
    assert EigenData(*args) is None
    assert printed(capsys) == [message]
    assert _objs.BaseDataObj is None


def test_eigen_data_refuses_a_later_entry_that_is_not_a_dictionary(capsys):
    BaseData({1: [0.0, 0.0]})
    EigenData([1], [{1: [1, 0]}], [121])
    before = _objs.BaseDataObj.nodeEigenvectorDict
    capsys.readouterr()
    EigenData([1, 2], [{1: [1, 0]}, "1"], [100, 200])
    assert printed(capsys) == ["Err: nodeEigenvectorDictsList content are not dictionaries"]
    assert _objs.BaseDataObj.nodeEigenvectorDict is before


def test_eigen_data_without_length_raises():
    with pytest.raises(TypeError):
        EigenData(5, [], [])


def test_docstring_example(capsys):
    BaseData(THREE_NODES)
    EigenData(**MODES_EXAMPLE)
    obj = _objs.BaseDataObj
    assert obj.eigenValuesDict == {1: 121, 2: 152, 3: 190}
    assert len(obj.nodeEigenvectorDict) == 9
    assert list(obj.nodeEigenvectorDict)[:3] == [(1, 1), (2, 1), (3, 1)]
    assert obj.nodeEigenvectorDict[(1, 1)] == [1, 0]
    assert obj.nodeEigenvectorDict[(2, 2)] == [-1, 0]
    assert obj.nodeEigenvectorDict[(3, 3)] == [-1, 0]
    mode1 = MODES_EXAMPLE["nodeEigenvectorDictsList"][0]
    assert obj.nodeEigenvector(2, 1) is mode1[2]
    assert obj.nodeEigenvector(NodeTag=2, mode_number=1) is mode1[2]
    with pytest.raises(KeyError):
        obj.nodeEigenvector(2, 9)
    assert [obj.eigen(m)[-1] for m in (1, 2, 3)] == [121, 152, 190]
    assert obj.eigen(2.0)[-1] == 152 and obj.eigen(modeNumber=3) == [190, 190, 190]
    with pytest.raises(KeyError):
        obj.eigen(4)
    assert printed(capsys) == []


def test_modes_entered_out_of_order():
    BaseData(THREE_NODES)
    vectors = MODES_EXAMPLE["nodeEigenvectorDictsList"]
    EigenData([3, 1, 2], [vectors[2], vectors[0], vectors[1]], [190, 121, 152])
    obj = _objs.BaseDataObj
    assert list(obj.eigenValuesDict) == [3, 1, 2]
    assert [obj.eigen(m)[-1] for m in (1, 2, 3)] == [121, 152, 190]
    assert obj.eigen(3) == [190] and obj.eigen(2) == [152, 152, 152]
    with pytest.raises(KeyError):
        obj.eigen(4)


def test_a_repeated_mode_keeps_its_first_place_and_last_values():
    BaseData({1: [0.0]})
    first, second = {1: [1, 0]}, {1: [2, 0]}
    EigenData([1, 1], [first, second], [100, 200])
    obj = _objs.BaseDataObj
    assert obj.eigenValuesDict == {1: 200}
    assert obj.nodeEigenvector(1, 1) is second[1]


def test_eigen_data_after_displacements_alone_raises():
    DispData({1: [0.0]})
    with pytest.raises(TypeError):
        EigenData(**MODES_EXAMPLE)
    assert _objs.BaseDataObj.eigenValuesDict is None


def test_eigen_data_missing_a_node_raises_and_keeps_earlier_data():
    BaseData(THREE_NODES)
    EigenData([1], [{1: [1], 2: [2], 3: [3]}], [50])
    obj = _objs.BaseDataObj
    before = (obj.nodeEigenvectorDict, obj.eigenValuesDict)
    BaseData({1: [0.0], 2: [0.0], 3: [0.0], 4: [0.0]})
    with pytest.raises(KeyError):
        EigenData(**MODES_EXAMPLE)
    assert (obj.nodeEigenvectorDict, obj.eigenValuesDict) == before


def test_extra_nodes_of_a_mode_are_ignored():
    BaseData({1: [0.0]})
    EigenData([1], [{1: [1, 0], 9: [5, 5]}], [10])
    assert list(_objs.BaseDataObj.nodeEigenvectorDict) == [(1, 1)]


def test_defaults_are_never_stored():
    BaseData()
    DispData()
    obj = _objs.BaseDataObj
    assert (obj.nodeCoordDict, obj.eleNodesDict, obj.nodeDispDict) == (None, None, None)
    BaseData({1: [0.0]})
    assert obj.getEleTags() is None and obj.nodeDispDict is None


def test_answers_match_the_opensees_interpreter():
    """The user model answers the model queries as the interpreter does for
    the same model."""
    ops = pytest.importorskip("openseespy.opensees")
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 3)
    coords = {1: [0.0, 0.0], 2: [4.0, 0.0], 3: [4.0, 3.0]}
    for tag, xy in coords.items():
        ops.node(tag, *xy)
    ops.fix(1, 1, 1, 1)
    ops.geomTransf("Linear", 1)
    connectivity = {1: [1, 2], 2: [2, 3]}
    for tag, (i, j) in connectivity.items():
        ops.element("elasticBeamColumn", tag, i, j, 0.01, 2.0e8, 1.0e-4, 1)
        ops.mass(j, 10.0, 10.0, 0.0)
    eigenvalues = ops.eigen("-fullGenLapack", 2)
    assert len(eigenvalues) == 2
    vectors = [{t: ops.nodeEigenvector(t, m) for t in coords} for m in (1, 2)]

    BaseData({t: list(c) for t, c in coords.items()}, {t: list(n) for t, n in connectivity.items()})
    EigenData([1, 2], vectors, list(eigenvalues))
    user = _objs.BaseDataObj
    assert user.getNodeTags() == ops.getNodeTags()
    assert user.getEleTags() == ops.getEleTags()
    for tag in coords:
        assert user.nodeCoord(tag) == ops.nodeCoord(tag)
        assert user.nodeEigenvector(tag, 2) == ops.nodeEigenvector(tag, 2)
    for tag in connectivity:
        assert user.eleNodes(tag) == ops.eleNodes(tag)
    assert user.eigen(2)[-1] == eigenvalues[-1] and user.eigen(1)[-1] == eigenvalues[0]
    assert user.getRetainedNodes() == ops.getRetainedNodes() == []
    ops.wipe()
