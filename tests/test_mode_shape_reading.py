"""Reading one mode shape with _GetOpsEigens."""
import math

import pytest

import reader_models as rm
from conftest import run_python
from reader_models import same
from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData, EigenData, _objs

PREFIX = "<br>Eigen Vector (Eigen Values Are Multiplied by Scale Factor):<br>"
NAN_MESSAGE = '"NaN" value in the results and no Mode shape is shown'


def shape_of(dim, coords, vectors, mode=1, round_digit=3, scale=1, vertical=3, eigenvalues=(100.0,)):
    """Enters the model through Meshbook and reads mode `mode`."""
    BaseData(dict(coords), {})
    EigenData([mode], [dict(vectors)], [eigenvalues[-1]])
    d = {"NodesTags": list(coords), "NodeCoordDict": {t: list(c) for t, c in coords.items()}, "DimNumb": dim}
    return d, G._GetOpsEigens(d, mode, round_digit, scale, VerticalAxis=vertical)


def test_worked_example_3d():
    d, r = shape_of(3, {1: [1.0, 2.0, 3.0]}, {1: [0.1234567891, -0.5, 0.0, 0.01, 0.02, 0.03]}, scale=2)
    assert list(r) == ["NodesEigenDict", "NodeCoordDispDict", "nodes_data_tag", "nodes_data", "EigenValues"]
    assert same(r["NodesEigenDict"], {1: (0.24691357, -1.0, 0.0)})
    assert same(r["NodeCoordDispDict"], {1: (1.24691357, 1.0, 3.0)})
    assert r["nodes_data"] == [PREFIX + "[0.247,-1.0,0.0]<br>"]
    assert r["nodes_data_tag"] is d["NodesTags"]
    assert same(r["EigenValues"], [100.0])


def test_worked_example_2d():
    user_vector = [0.3, -0.6, 0.05]
    d, r = shape_of(2, {1: [1.0, 0.0, 2.0]}, {1: user_vector}, round_digit=4)
    assert same(user_vector, [0.3, -0.6, 0, 0, 0, 0.05])  # completed in place
    assert same(r["NodesEigenDict"], {1: (0.3, 0.0, -0.6)})
    assert r["nodes_data"] == [PREFIX + "[0.3,0,-0.6]<br>"]
    assert same(r["NodeCoordDispDict"], {1: (1.3, 0.0, 1.4)})


@pytest.mark.parametrize("component, cut, hover", [
    (-0.123456789, -0.12345678, "-0.123"), (0.999999999, 0.99999999, "1.0"), (1e-9, 0.0, "0.0"),
    (-1e-9, 0.0, "-0.0"), (-0.0, 0.0, "-0.0"), (2.5, 2.5, "2.5"), (-0.5, -0.5, "-0.5"), (0.0005, 0.0005, "0.001"), (0.0015, 0.0015, "0.002"),
])
def test_truncation_and_rounding(component, cut, hover):
    _, r = shape_of(3, {1: [0.0, 0.0, 0.0]}, {1: [component, 0.0, 0.0]})
    got = r["NodesEigenDict"][1][0]
    assert same(got, cut) and math.copysign(1, got) == math.copysign(1, cut)
    assert r["nodes_data"][0] == PREFIX + "[" + hover + ",0.0,0.0]<br>"


@pytest.mark.parametrize("dim, vector, expected", [
    (3, [1.0, 2.0, 3.0], [1.0, 2.0, 3.0, 0, 0, 0]),
    (3, [1.0, 2.0, 3.0, 4.0], [1.0, 2.0, 3.0, 4.0, 0, 0]),
    (3, [], [0, 0, 0, 0, 0, 0]),
    (1, [1.0, 2.0], [1.0, 2.0, 0, 0, 0, 0]),
    (2, [1.0, 2.0], [1.0, 2.0, 0, 0, 0, 0]),
    (2, [1.0], [1.0, 0, 0, 0, 0, 0]),
    (3, [1, 2, 3, 4, 5, 6, 7], [1, 2, 3, 4, 5, 6, 7]),
])
def test_completion_in_place(dim, vector, expected):
    shape_of(dim, {1: [0.0, 0.0, 0.0]}, {1: vector})
    assert same(vector, expected)


@pytest.mark.parametrize("vertical, expected", [(3, (1.0, 2.0, 3.0)), (2, (1.0, 3.0, 2.0)), (1, (3.0, 2.0, 1.0))])
def test_vertical_axis(vertical, expected):
    _, r = shape_of(3, {1: [0.0, 0.0, 0.0]}, {1: [1.0, 2.0, 3.0]}, vertical=vertical)
    assert same(r["NodesEigenDict"][1], expected)


def test_nan_anywhere_gives_the_message_and_none(capsys):
    _, r = shape_of(3, {1: [0.0, 0.0, 0.0], 2: [1.0, 0.0, 0.0]},
                    {1: [1.0, 2.0, 3.0], 2: [1.0, 2.0, 3.0, 0.0, 0.0, math.nan]})
    assert r is None
    assert capsys.readouterr().out == NAN_MESSAGE + "\n"


def test_an_unknown_mode_gives_the_message_and_none(capsys):
    BaseData({1: [0.0, 0.0, 0.0]}, {})
    EigenData([1, 2, 3], [{1: [1, 0]}, {1: [1, 0]}, {1: [1, 0]}], [121, 152, 190])
    d = G._GetOpsData("")
    assert G._GetOpsEigens(d, 4, 3, 1) is None
    assert capsys.readouterr().out == "EigenValues Results Error for Entered mode Number (4)!\n"
    r = G._GetOpsEigens(d, 2, 3, 1)
    assert r["EigenValues"][-1] == 152


def test_no_eigen_data_gives_the_message(capsys):
    BaseData({1: [0.0, 0.0, 0.0]}, {})
    assert G._GetOpsEigens(G._GetOpsData(""), 1.5, 3, 1) is None
    assert capsys.readouterr().out == "EigenValues Results Error for Entered mode Number (1.5)!\n"


def test_only_exceptions_are_caught_around_eigen():
    class Interrupted:
        def eigen(self, mode):
            raise KeyboardInterrupt

    _objs.BaseDataObj = Interrupted()
    with pytest.raises(KeyboardInterrupt):
        G._GetOpsEigens({"NodesTags": [], "NodeCoordDict": {}, "DimNumb": 3}, 1, 3, 1)


def test_meshbook_three_values_and_a_second_read():
    vector = [0.1, 0.2, 0.3]
    d, first = shape_of(3, {1: [0.0, 0.0, 0.0]}, {1: vector}, scale=10)
    assert same(vector, [0.1, 0.2, 0.3, 0, 0, 0])
    second = G._GetOpsEigens(d, 1, 3, 10)
    assert same(first, second)


def test_empty_model():
    BaseData({1: [0.0]}, {})
    EigenData([1], [{1: [1.0]}], [5.0])
    r = G._GetOpsEigens({"NodesTags": [], "NodeCoordDict": {}, "DimNumb": 3}, 1, 3, 1)
    assert r["NodesEigenDict"] == {} and r["NodeCoordDispDict"] == {} and r["nodes_data"] == []
    assert r["EigenValues"] == [5.0]


def test_non_numbers_and_infinities():
    with pytest.raises(TypeError):
        shape_of(3, {1: [0.0, 0.0, 0.0]}, {1: ["a", 0.0, 0.0]})
    with pytest.raises(OverflowError):
        shape_of(3, {1: [0.0, 0.0, 0.0]}, {1: [math.inf, 0.0, 0.0]})


def test_two_modes_from_opensees():
    ops = rm.modal_2d()
    d = G._GetOpsData("")
    for mode in (1, 2):
        r = G._GetOpsEigens(d, mode, 5, 3.0)
        assert len(r["EigenValues"]) == mode
        assert r["EigenValues"][-1] == pytest.approx([537.04952, 66666.6667][mode - 1])
        for tag in d["NodesTags"]:
            a, b, c = ops.nodeEigenvector(tag, mode)
            vec = [a, 0, b]  # planar mapping of [a, b, 0, 0, 0, c]
            expected = tuple(int(3.0 * v * 100000000) / 100000000 for v in vec)
            assert same(r["NodesEigenDict"][tag], expected)
            x, y, z = d["NodeCoordDict"][tag]
            assert same(r["NodeCoordDispDict"][tag], (x + expected[0], y + expected[1], z + expected[2]))
        assert r["nodes_data"][1] == PREFIX + "[" + ",".join(
            str(round(3.0 * v, 5)) for v in [ops.nodeEigenvector(2, mode)[0], 0, ops.nodeEigenvector(2, mode)[1]]
        ) + "]<br>"


def test_failed_eigen_analysis_in_opensees(capsys):
    rm.frame_2d()  # no masses: the analysis fails
    d = G._GetOpsData("")
    assert G._GetOpsEigens(d, 1, 3, 1) is None
    assert capsys.readouterr().out == "EigenValues Results Error for Entered mode Number (1)!\n"


def test_cut_and_rounded_values_follow_the_interpreter_s_arithmetic():
    import random
    rng = random.Random(3)
    pool = [0, 1, -1, 7, 0.0, -0.0, 0.5, -2.5, 1e-9, -1e-9, 0.125, 123456.789, 1e10, -3e-5, 2 ** 40, 0.1 + 0.2]
    for trial in range(20):
        count = 50
        vectors = {}
        for t in range(1, count + 1):
            vectors[t] = [rng.choice(pool) if rng.random() < 0.3 else rng.uniform(-10, 10) * 10 ** rng.randint(-12, 6)
                          for _ in range(6)]
        coords = {t: [rng.uniform(-5, 5), rng.choice([0, 1.5]), rng.uniform(-5, 5)] for t in vectors}
        scale = rng.choice([1, 2, -3, 0.5, 1e-3, 1e6, 0])
        digits = rng.choice([0, 1, 3, 5, 8, 12, 17, -1, -3])
        expected_vectors = {t: list(v) for t, v in vectors.items()}
        _, r = shape_of(3, coords, vectors, round_digit=digits, scale=scale)
        for i, t in enumerate(vectors):
            d = expected_vectors[t]
            scaled = [scale * d[k] for k in range(3)]
            cut = tuple(int(x * 100000000) / 100000000 for x in scaled)
            assert same(r["NodesEigenDict"][t], cut), (d, scale)
            assert all(math.copysign(1, a) == math.copysign(1, b) for a, b in zip(r["NodesEigenDict"][t], cut))
            x, y, z = coords[t]
            assert same(r["NodeCoordDispDict"][t], (x + cut[0], y + cut[1], z + cut[2]))
            text = PREFIX + "[" + ",".join(str(round(v, digits)) for v in scaled) + "]<br>"
            assert r["nodes_data"][i] == text, (d, scale, digits)


SOLVER_FAILED = "Eigen solver failed for mode {}\n"
REPLACE = ("-symmBandLapack", 1)  # the call that replaces the solver of a failed solve


def cut(scale, vector):
    return tuple(int(scale * v * 100000000) / 100000000 for v in vector[:3])


@pytest.mark.parametrize("analysis_objects", [False, True])
def test_mode_1_of_a_frame_on_which_a_single_mode_solve_gives_up(capsys, analysis_objects):
    ops = rm.shell_roof_frame(analysis_objects)
    first_of_two = ops.eigen(2)[0]
    ops = rm.shell_roof_frame(analysis_objects)  # the reader's solve is the model's first
    d = G._GetOpsData("")
    r = G._GetOpsEigens(d, 1, 4, 2.0)
    assert r["EigenValues"] == [pytest.approx(first_of_two, rel=1e-9)]
    assert 2 * math.pi / r["EigenValues"][-1] ** 0.5 == pytest.approx(0.1356, abs=1e-4)
    for tag in d["NodesTags"]:  # the vectors of the reader's own solve
        assert same(r["NodesEigenDict"][tag], cut(2.0, ops.nodeEigenvector(tag, 1)))
    assert any(abs(c) > 0.01 for c in r["NodesEigenDict"][13])
    assert "Eigen solver failed" not in capsys.readouterr().out
    ops.wipe()


def test_mode_1_of_a_square_building_is_as_quick_as_mode_2():
    import time

    ops = rm.square_building(4, 4)
    d = G._GetOpsData("")
    took, read = {1: [], 2: []}, {1: [], 2: []}
    for mode in (1, 2, 1, 2):  # mode 1 first, on the model's first solve
        start = time.perf_counter()
        r = G._GetOpsEigens(d, mode, 4, 1)
        took[mode].append(time.perf_counter() - start)
        read[mode].append(r["EigenValues"])
    first, second = ops.eigen(2)
    assert first == pytest.approx(second, rel=1e-6)  # two equal modes
    assert read[1] == [[pytest.approx(first, rel=1e-9)]] * 2
    assert read[2] == [[pytest.approx(first, rel=1e-9), pytest.approx(second, rel=1e-9)]] * 2
    assert min(took[1]) < 3 * min(took[2]) + 0.05
    ops.wipe()


class EigenCalls:
    """Wraps the interpreter's eigen: records each call's arguments and
    answers with the real answer, or, for the first `failing` calls, with as
    many values `answer` in its place."""

    def __init__(self, monkeypatch, ops, answer=None, failing=math.inf):
        self.calls, self.real, self.answer, self.failing = [], ops.eigen, answer, failing
        monkeypatch.setattr(ops, "eigen", self)

    def __call__(self, *args):
        self.calls.append(args)
        values = self.real(*args)
        if self.answer is None or len(self.calls) > self.failing:
            return values
        return [self.answer] * len(values)


@pytest.mark.parametrize("answer", [6.9e-310, 0.0, -3.0, math.inf, math.nan])
def test_every_solve_failing_prints_one_line(monkeypatch, capsys, answer):
    ops = rm.shell_roof_frame(analysis_objects=True)
    d = G._GetOpsData("")
    calls = EigenCalls(monkeypatch, ops, answer)
    assert G._GetOpsEigens(d, 1, 4, 1) is None
    assert capsys.readouterr().out == SOLVER_FAILED.format(1)
    # two modes, one mode, then the dense solver of this small model; the
    # solver replaced after each failed solve
    assert calls.calls == [(2,), REPLACE, (1,), REPLACE, ("-fullGenLapack", 1), REPLACE]
    calls.answer = None
    assert G._GetOpsEigens(d, 3, 4, 1)["EigenValues"] == pytest.approx(ops.eigen(3))
    ops.wipe()


@pytest.mark.parametrize("model, retry", [
    (lambda: rm.shell_roof_frame(), ("-fullGenLapack", 1)),  # small: the dense solver
    (lambda: rm.square_building(4, 4), (3,)),  # 600 free degrees of freedom: one more mode
])
def test_a_failed_solve_is_tried_once_more(monkeypatch, capsys, model, retry):
    ops = model()
    d = G._GetOpsData("")
    # the pair, the replacing call and mode 1 alone fail
    calls = EigenCalls(monkeypatch, ops, answer=6.9e-310, failing=3)
    r = G._GetOpsEigens(d, 1, 4, 1)
    assert calls.calls == [(2,), REPLACE, (1,), REPLACE, retry] and capsys.readouterr().out == ""
    for tag in d["NodesTags"]:
        assert same(r["NodesEigenDict"][tag], cut(1, ops.nodeEigenvector(tag, 1)))
    assert r["EigenValues"] == [pytest.approx(calls.real(2)[0], rel=1e-6)]
    ops.wipe()


def test_mode_1_of_a_small_model_without_room_for_two_modes_comes_from_the_dense_solver(monkeypatch, capsys):
    ops = rm.top_massed_portal()  # a mass matrix of rank 2: too few for the pair's search
    d = G._GetOpsData("")
    calls = EigenCalls(monkeypatch, ops)
    r = G._GetOpsEigens(d, 1, 4, 1)
    assert calls.calls == [(2,), REPLACE, ("-fullGenLapack", 1)]
    assert r["EigenValues"] == [pytest.approx(calls.real("-fullGenLapack", 2)[0], rel=1e-12)]
    for tag in d["NodesTags"]:  # the sway of the dense solve (a plane model: x as it is)
        assert r["NodesEigenDict"][tag][0] == cut(1, ops.nodeEigenvector(tag, 1))[0]
    assert abs(r["NodesEigenDict"][2][0]) > 0.1
    assert ops.eigen(1) == [pytest.approx(r["EigenValues"][0])]  # the interpreter still answers
    assert capsys.readouterr().out == ""
    ops.wipe()


@pytest.mark.parametrize("eigenvalue", [math.inf, 1e-320, 0.0, -4.0, math.nan, 1.7976931348623157e308])
def test_an_entered_eigenvalue_no_solve_returns_has_no_shape(capsys, eigenvalue):
    BaseData({1: [0.0, 0.0, 0.0]}, {})
    EigenData([1, 2], [{1: [1.0, 0, 0]}, {1: [1.0, 0, 0]}], [100.0, eigenvalue])
    d = G._GetOpsData("")
    assert G._GetOpsEigens(d, 2, 3, 1) is None
    assert capsys.readouterr().out == SOLVER_FAILED.format(2)
    assert G._GetOpsEigens(d, 1, 3, 1)["EigenValues"] == [100.0]


@pytest.mark.parametrize("line, printed", [("100.0 0.0", SOLVER_FAILED.format(1)), ("4.0 1e-320", SOLVER_FAILED.format(1)),
                                           ("100.0 400.0", "")])
def test_a_file_eigenvalue_no_solve_returns_has_no_shape(tmp_path, capsys, line, printed):
    path = tmp_path / "model.txt"
    path.write_text(f"%EigenValues% 2: {line}\n%NodeEigenVector% 1: 1.0 0 0\n")
    d = {"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}
    r = G._GetOpsEigens(d, 1, 3, 1, dataFile=str(path))
    assert capsys.readouterr().out == printed
    assert (r is None) == bool(printed)


def test_an_answer_that_is_no_list_of_numbers_is_left_alone():
    class Odd:
        def eigen(self, mode):
            return "answer"

        def nodeEigenvector(self, tag, mode):
            return [1.0, 0.0, 0.0]

    _objs.BaseDataObj = Odd()
    r = G._GetOpsEigens({"NodesTags": [1], "NodeCoordDict": {1: [0.0, 0.0, 0.0]}, "DimNumb": 3}, 1, 3, 1)
    assert r["EigenValues"] == "answer"


@pytest.mark.parametrize("mode, asked", [(3, [("-symmBandLapack", 1), ("-fullGenLapack", 3)]), (4, [])])
def test_a_mode_the_model_cannot_have_is_not_asked_for(mode, asked):
    # A cantilever with three free degrees of freedom has two modes an
    # iterative solve can find and three the dense solve finds; asking the
    # iterative solver for more leaves the interpreter in a state whose next
    # eigen analysis crashes it, so this runs in a child. Before the dense
    # solve, a call that solves nothing builds the system, whose size tells
    # whether the constraint handler keeps equations of its own.
    child = run_python(f"""
        import openseespy.opensees as ops
        from quorvane import _Glyphcore as G
        ops.model("basic", "-ndm", 2, "-ndf", 3)
        ops.node(1, 0.0, 0.0)
        ops.node(2, 0.0, 3.0)
        ops.fix(1, 1, 1, 1)
        ops.geomTransf("Linear", 1)
        ops.element("elasticBeamColumn", 1, 1, 2, 0.01, 2.0e8, 1e-4, 1)
        ops.mass(2, 1.0, 1.0, 0.01)
        for command, args in [("constraints", ("Plain",)), ("numberer", ("RCM",)), ("system", ("BandGeneral",)),
                              ("algorithm", ("Linear",)), ("integrator", ("LoadControl", 1.0)),
                              ("analysis", ("Static",))]:
            getattr(ops, command)(*args)
        d = G._GetOpsData("")
        asked = []
        real = ops.eigen
        ops.eigen = lambda *args: asked.append(args) or real(*args)
        r = G._GetOpsEigens(d, {mode}, 4, 1)
        print(asked)
        print(None if r is None else len(r["EigenValues"]))
        second = G._GetOpsEigens(d, 2, 4, 1)
        assert second["EigenValues"][-1] > 0
        print("second mode read")
    """)
    drawn = mode == 3
    printed = [] if drawn else ["EigenValues Results Error for Entered mode Number ({})!".format(mode)]
    assert child.stdout.splitlines() == printed + [str(asked), str(3 if drawn else None), "second mode read"]
