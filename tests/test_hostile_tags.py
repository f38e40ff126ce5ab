"""Tags and numbers whose __hash__, __eq__ or arithmetic change the caller's
lists, raise or lie, given to every function that takes tag lists: each call
ends with a Python exception or a sound result, never a crash."""
import random

import plotly.graph_objects as go
import pytest

from drawing_checks import line_family_options, surface_family_options
from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData, DispData, EigenData


class Hostility:
    """What the hostile objects do when the interpreter asks them something:
    clear the victims (lists, or lists and dicts; at once, from the third
    question on, or only when a number is asked), raise, or lie."""
    mode = None
    victims = []
    asked = 0
    rng = random.Random(14)

    @classmethod
    def act(cls, by_number=False):
        cls.asked += 1
        clearing = {"clear": True, "clear all": True, "clear from the third": cls.asked >= 3,
                    "clear by numbers": by_number}.get(cls.mode, False)
        if clearing:
            for victim in cls.victims:
                if isinstance(victim, list) or cls.mode == "clear all":
                    victim.clear()
        elif cls.mode == "raise":
            raise RuntimeError("a hostile tag")


class Tag(int):
    """A node or element tag: an int of its own class, equal to its number."""

    def __hash__(self):
        Hostility.act()
        if Hostility.mode == "lie equal":
            return 0
        if Hostility.mode == "lie at random":
            return Hostility.rng.randrange(4)
        return int.__hash__(self)

    def __eq__(self, other):
        Hostility.act()
        if Hostility.mode == "lie equal":
            return True
        if Hostility.mode == "lie at random":
            return Hostility.rng.random() < 0.5
        return int(self) == other

    def __repr__(self):
        return f"Tag({int(self)})"


def _hostile_operator(name):
    def operator(self, *args):
        Hostility.act(by_number=True)
        result = getattr(float, name)(self, *args)
        if Hostility.mode == "lie at random" and isinstance(result, float):
            return result * Hostility.rng.choice([1.0, -1.0, 0.0])
        return result
    return operator


class Number(float):
    """A number whose arithmetic and comparisons act like a hostile tag's."""
    __hash__ = float.__hash__


for _name in ["__add__", "__radd__", "__sub__", "__rsub__", "__mul__", "__rmul__", "__truediv__", "__rtruediv__",
              "__abs__", "__neg__", "__eq__", "__lt__", "__le__", "__gt__", "__ge__", "__float__"]:
    setattr(Number, _name, _hostile_operator(_name))

MODES = ["plain", "clear", "clear all", "clear from the third", "clear by numbers", "raise", "lie equal",
         "lie at random"]

T = {n: Tag(n) for n in list(range(1, 11)) + [100, 101, 102, 103]}
CUBE = {1: (0, 0, 0), 2: (1, 0, 0), 3: (1, 1, 0), 4: (0, 1, 0), 5: (0, 0, 1), 6: (1, 0, 1), 7: (1, 1, 1),
        8: (0, 1, 1), 9: (0, 0, 2), 10: (0, 0, 2)}
UNIT = [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]]


def coordinates():
    return {T[n]: [float(c) for c in xyz] for n, xyz in CUBE.items()}


def user_model():
    """A brick, a shell, a beam and a zero-length element, every tag hostile,
    entered through Meshbook."""
    elements = {T[100]: [T[n] for n in range(1, 9)], T[101]: [T[1], T[2], T[3], T[4]], T[102]: [T[5], T[9]],
                T[103]: [T[9], T[10]]}
    BaseData(coordinates(), elements)
    DispData({T[n]: [0.01 * n, 0.0, 0.02, 0.0, 0.0, 0.0] for n in CUBE})
    EigenData([1], [{T[n]: [0.1, 0.0, 0.0, 0.0, 0.0, 0.0] for n in CUBE}], [4.0])


def full_model():
    """The model dictionary of the user model, with a displaced shape,
    constraints, sections, fibers and axes on the beam."""
    user_model()
    model = G._GetOpsData("")
    model.update(G._GetOpsDisp(model, 10))
    model["RetainedNodes"] = [T[9]]
    model["ConstrainedNodes"] = {T[9]: [T[5]]}
    model["EleSectionLocations"] = {T[102]: [Number(0.0), Number(1.0)]}
    model["EleSectionTag"] = {T[102]: [1, 1]}
    model["EleIPWeights"] = {T[102]: [Number(0.5), Number(0.5)]}
    model["EleAxis"] = {T[102]: [list(a) for a in UNIT]}
    fiber = [Number(v) for v in (0.1, 0.1, 0.01, 1, 0.0, 0.0, -0.1, -0.1, 0.01, 2, 0.0, 0.0)]
    model["EleFiberData"] = {T[102]: fiber + list(fiber)}
    return model


def lists_and_dicts(value, found=None):
    """Every list and dictionary reachable from `value`, each once."""
    found = [] if found is None else found
    if isinstance(value, (list, dict)) and not any(value is f for f in found):
        found.append(value)
        for item in (value.values() if isinstance(value, dict) else value):
            lists_and_dicts(item, found)
    elif isinstance(value, tuple):
        for item in value:
            lists_and_dicts(item, found)
    return found


def plate_args():
    coords = coordinates()
    return coords, [T[1], T[2], T[3], T[4]], [T[n] for n in range(1, 9)]


def geometry_calls():
    """Each geometry function that takes tags: a call on arguments made
    plainly, and the lists it receives as the victims."""
    def side_line():
        coords, plate, _ = plate_args()
        line = [T[1], T[2]]
        return (lambda: G._isSideLine(coords, plate, line)), [plate, line, coords]

    def outside_plate():
        coords, plate, element = plate_args()
        return (lambda: G._isOutsidePlate(coords, element, plate)), [plate, element, coords]

    def side_plates():
        coords, _, element = plate_args()
        return (lambda: G._FindSidePlates(coords, element)), [element, coords]

    def outline():
        coords, plate, _ = plate_args()
        return (lambda: G._SortPremeterNodes(coords, plate)), [plate, coords]

    def shell_test():
        xyz = [[0.0, 1.0, 1.0, Number(0.0)], [0.0, 0.0, 1.0, 1.0], [0.0, 0.0, 0.0, 0.0]]
        return (lambda: G._isShell(*xyz)), xyz

    return {"_isSideLine": side_line, "_isOutsidePlate": outside_plate, "_FindSidePlates": side_plates,
            "_SortPremeterNodes": outline, "_isShell": shell_test}


def reader_calls():
    """The readers, with the user model's own lists as the victims."""
    def model_read():
        user_model()
        from quorvane.Meshbook import _objs
        victims = lists_and_dicts([vars(_objs.BaseDataObj)[k] for k in ("nodeTagsList", "eleTagsList",
                                                                          "eleNodesDict", "nodeCoordDict")])
        return (lambda: G._GetOpsData("")), victims

    def displacement_read():
        model = full_model()
        return (lambda: G._GetOpsDisp(model, 10)), lists_and_dicts(model["NodesTags"]) + [model["NodeCoordDict"]]

    def mode_shape_read():
        model = full_model()
        return (lambda: G._GetOpsEigens(model, 1, 3, 2.0)), lists_and_dicts(model["NodesTags"])

    return {"_GetOpsData": model_read, "_GetOpsDisp": displacement_read, "_GetOpsEigens": mode_shape_read}


def drawing_calls():
    """Every drawing function and overlay on the full model: the model's lists
    and dictionaries (and the option lists) are the victims."""
    styles = dict(nodes_data_tag=[T[1], T[5]], nodes_data=["one", "five"], elements_data_tag=[T[100], T[102]],
                  elements_data=["brick", "beam"], nodes_tag_color_dict={T[1]: "red", "default": "black"},
                  ele_tag_color_dict={T[102]: "blue", "default": "green"},
                  nodes_tag_size_dict={T[5]: 7, "default": 4})
    line = line_family_options(**styles)
    surface = surface_family_options(**styles)
    nodes = dict(show_nodes_tag=True, nodes_data_tag=styles["nodes_data_tag"], nodes_data=styles["nodes_data"],
                 onhover_message=True, nodes_tag_color_dict=styles["nodes_tag_color_dict"],
                 nodes_tag_size_dict=styles["nodes_tag_size_dict"], plotgray=False)
    thresholds = [[Number(0.001), Number(0.0), Number(0.0)], [Number(0.5), Number(0.5), Number(0.5)]]
    return {
        "_PlotNodes": lambda fig, m: G._PlotNodes(fig, m, **nodes),
        "_UpdateNodes": lambda fig, m: G._UpdateNodes(fig, m),
        "_PlotZeroLengthElements": lambda fig, m: G._PlotZeroLengthElements(fig, m, **line),
        "_UpdateZeroLengthElement": lambda fig, m: G._UpdateZeroLengthElement(fig, m, thresholds),
        "_PlotTwoHeadElements": lambda fig, m: G._PlotTwoHeadElements(fig, m, **line),
        "_UpdateTwoHeadElements": lambda fig, m: G._UpdateTwoHeadElements(fig, m),
        "_PlotRigids": lambda fig, m: G._PlotRigids(fig, m, 3, [T[9]], True, False),
        "_UpdatePlotRigids": lambda fig, m: G._UpdatePlotRigids(fig, m, [T[9]]),
        "_PlotShellElements": lambda fig, m: G._PlotShellElements(fig, m, **surface),
        "_UpdateShellElements": lambda fig, m: G._UpdateShellElements(fig, m),
        "_PlotVolumeElements": lambda fig, m: G._PlotVolumeElements(fig, m, **surface),
        "_UpdateVolumeElements": lambda fig, m: G._UpdateVolumeElements(fig, m),
        "_PlotWireShadow": lambda fig, m: G._PlotWireShadow(fig, m),
        "_PlotLegend": lambda fig, m: G._PlotLegend(fig, m, True, True),
        "_PlotIPoints": lambda fig, m: G._PlotIPoints(fig, m),
        "_PlotFiberSection": lambda fig, m: G._PlotFiberSection(fig, m),
        "_PlotQuivers": lambda fig, m: G._PlotQuivers(fig, m, 1),
    }, [styles, thresholds]


def hostile(mode, victims, call):
    """Runs `call` with the objects in `mode`; returns its result, or the
    exception it raised (an Exception, nothing else)."""
    Hostility.mode, Hostility.victims = (None if mode == "plain" else mode), victims
    Hostility.asked = 0
    Hostility.rng.seed(14)
    try:
        return call()
    except Exception as e:  # noqa: BLE001 - any Python exception is a sound end
        return e
    finally:
        Hostility.mode, Hostility.victims = None, []


@pytest.fixture(autouse=True)
def own_colour_list(monkeypatch):
    monkeypatch.setattr(G, "collist", list(G.collist))


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("name", list(geometry_calls()))
def test_geometry_functions(name, mode, capsys):
    plain = hostile("plain", [], geometry_calls()[name]()[0])
    assert not isinstance(plain, Exception), repr(plain)
    call, victims = geometry_calls()[name]()
    result = hostile(mode, victims, call)
    if mode == "plain":
        assert result == plain
    elif not isinstance(result, Exception):
        assert type(result) is type(plain)
    capsys.readouterr()


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("name", list(reader_calls()))
def test_model_readers(name, mode):
    call, victims = reader_calls()[name]()
    result = hostile(mode, victims, call)
    if mode == "plain":
        assert isinstance(result, dict), result
    else:
        assert isinstance(result, (dict, Exception, type(None)))


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("name", list(drawing_calls()[0]))
def test_drawing_functions(name, mode, capsys):
    calls, option_values = drawing_calls()
    model = full_model()
    victims = lists_and_dicts(model) + lists_and_dicts(option_values)
    for figure in (go.Figure(), None):
        if figure is None and not name.startswith("_Update"):
            continue
        if figure is not None and name.startswith("_Update"):
            # An update of a drawn figure: draw the family first, plainly.
            plot = {"_UpdateNodes": "_PlotNodes", "_UpdateZeroLengthElement": "_PlotZeroLengthElements",
                    "_UpdateTwoHeadElements": "_PlotTwoHeadElements", "_UpdatePlotRigids": "_PlotRigids",
                    "_UpdateShellElements": "_PlotShellElements",
                    "_UpdateVolumeElements": "_PlotVolumeElements"}[name]
            assert not isinstance(hostile("plain", [], lambda: calls[plot](figure, model)), Exception)
        result = hostile(mode, victims, lambda: calls[name](figure, model))
        if mode == "plain":
            assert not isinstance(result, Exception), repr(result)
        model = full_model()
        victims = lists_and_dicts(model) + lists_and_dicts(option_values)
    capsys.readouterr()


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("module", ["Scaffview", "Warpview", "Tremorview"])
def test_the_figure_functions(module, mode, tmp_path, monkeypatch, capsys):
    figure = getattr(pytest.importorskip("quorvane." + module), module)
    monkeypatch.chdir(tmp_path)
    user_model()
    from quorvane.Meshbook import _objs
    options = dict(Nodes_color_tag=[T[1], T[5]], Nodes_color=["red", "blue"], Element_color_tag=[T[102]],
                   Elements_color=["green"], Nodes_Size_tag=[T[9]], Nodes_Size=[6], nodes_data_tag=[T[1]],
                   nodes_data=["one"], elements_data_tag=[T[100]], elements_data=["brick"])
    victims = lists_and_dicts(options) + lists_and_dicts(vars(_objs.BaseDataObj)["eleNodesDict"])
    result = hostile(mode, victims, lambda: figure(6, image_filename="hostile", plot_legends=True,
                                                     show_nodes_tag=True, onhover_message=True, **options))
    if mode == "plain":
        assert result is None and (tmp_path / "hostile.html").exists()
    else:
        assert result is None or isinstance(result, Exception)
    capsys.readouterr()


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("step", ["Record", "PlotAnime", "LiveviewObj"])
def test_the_recorder_animation_and_live_figure(step, mode, tmp_path, monkeypatch, capsys):
    Reelview = pytest.importorskip("quorvane.Reelview")
    Liveview = pytest.importorskip("quorvane.Liveview")
    monkeypatch.chdir(tmp_path)
    monkeypatch.setattr(Reelview, "_AllDataDict", None)
    user_model()
    from quorvane.Meshbook import _objs
    Reelview.RecorderReset()
    if step != "Record":
        Reelview.Record()
        Reelview.Record()
    options = dict(Nodes_color_tag=[T[1], T[5]], Nodes_color=["red", "blue"], Element_color_tag=[T[102]],
                   Elements_color=["green"], nodes_data_tag=[T[1]], nodes_data=["one"])
    user_lists = {k: vars(_objs.BaseDataObj)[k] for k in ("nodeTagsList", "eleTagsList", "eleNodesDict")}
    victims = lists_and_dicts(options) + lists_and_dicts(user_lists)
    call = {"Record": lambda: Reelview.Record(),
            "PlotAnime": lambda: Reelview.PlotAnime(6, image_filename="anime", **options),
            "LiveviewObj": lambda: Liveview.LiveviewObj(6, image_filename="live", not_show_retained_list=[T[9]],
                                                        **options)}[step]
    result = hostile(mode, victims, call)
    if mode == "plain":
        assert result is None, repr(result)
    else:
        assert result is None or isinstance(result, Exception)
    capsys.readouterr()
