"""The mode-shape reader on models where OpenSees' iterative eigen solver
fails: the interpreter stays whole for the next eigen analysis, and mode 1
comes from a two-mode solve whatever the source of the mass.

A failed iterative solve leaves openseespy's interpreter in a state whose
next eigen analysis ends the process, so every case that might leave it so
runs in a child process."""
import math
import sys

import pytest

import reader_models as rm
from eigen_children import (EIGEN_FAILED, FAILED_SOLVE_LINES, REPLACE, RETRIED_SOLVE_LINES, child, dense,
                            first_of_two, titled)
from quorvane import _Glyphcore as G

CANTILEVER = 3 * 2.0e8 * (1e-3 / 3) / 3.0 ** 3  # 3EI/L^3 over a unit mass: 7407.4


@pytest.mark.parametrize("model, mode", [
    ("cantilever_3d('node')", 4),  # three masses: the dense solve's fourth value is infinite
    ("cantilever_3d('node')", 5),
    ("cantilever_3d('element')", 4),
    ("two_bar_truss()", 3),  # two free degrees of freedom: never asked
    ("partly_massed_portal()", 5),  # six free degrees of freedom, four massed
])
def test_a_failed_solve_leaves_the_interpreter_whole(tmp_path, model, mode):
    out = child(f"""
        ops = rm.{model}
        T.Tremorview(6, mode_number={mode}, image_filename="failed")
        print(os.path.exists("failed.html"))
        print(repr(ops.eigen(1)[0]))  # the user's own next eigen analysis
        T.Tremorview(6, mode_number=1, image_filename="mode1")
        print(title("mode1"))
        ops = rm.{model}  # the model anew: its first eigen analysis
        print(repr(ops.eigen(1)[0]))
    """, tmp_path)
    lines = out.stdout.splitlines()
    assert lines[:2] == [EIGEN_FAILED.format(mode), "False"]
    assert float(lines[2]) == pytest.approx(float(lines[-1]), rel=1e-9)
    assert lines[3] == titled(1, float(lines[-1]))
    if model.startswith("cantilever"):
        assert float(lines[2]) == pytest.approx(CANTILEVER, rel=1e-9)
    # one failed solve says why, the last one tried (the dense solve); the
    # iterative attempt before it, the dense solver's warning and the
    # replacing call's lines are dropped
    asked = not model.startswith("two_bar")  # a mode past the free degrees of freedom is not asked
    assert out.stderr.count(f"the eigenvalue {mode} is numerically undetermined") == int(asked)
    assert out.stderr.count("numerically undetermined") == int(asked)  # not those of the modes below it
    for line in RETRIED_SOLVE_LINES:
        assert line not in out.stderr


@pytest.mark.parametrize("model, mode", [
    ("top_massed_portal()", 1),  # two massed degrees of freedom
    ("top_massed_portal()", 2),
    ("cantilever_3d('node')", 1),  # three
    ("cantilever_3d('node')", 2),
    ("cantilever_3d('element')", 3),
    ("cantilever_3d('node', False)", 1),  # without analysis objects
    ("two_bar_truss()", 2),  # as many modes as free degrees of freedom
    ("column_after_transient()", 1),  # one mass, after a transient analysis
])
def test_a_small_model_draws_the_modes_its_masses_give(tmp_path, model, mode):
    """Where the iterative solver has too few masses to work with, the
    dense solve draws the mode, and the console shows nothing of the
    attempts before it."""
    expected = dense(model, mode)
    out = child(f"""
        ops = rm.{model}
        T.Tremorview(6, mode_number={mode}, image_filename="mode")
        print(title("mode"))
    """, tmp_path)
    assert out.stdout.splitlines() == [titled(mode, expected)]
    for line in FAILED_SOLVE_LINES:
        assert line not in out.stderr


def test_the_diaphragm_storey_sways_with_its_floor_level(tmp_path):
    """Mode 1 of a storey with three massed degrees of freedom, drawn again
    and again: a single-mode iterative search after the failed pair may give
    the right value with a shape twisted out of the floor's plane."""
    expected = dense("diaphragm_storey()", 1)
    out = child("""
        ops = rm.diaphragm_storey()
        figures, writer = [], T._plot
        T._plot = lambda fig, **kwargs: figures.append(fig) or writer(fig, auto_open=False, **kwargs)
        for k in range(4):
            T.Tremorview(6, mode_number=1, image_filename="mode")
            print(title("mode"))
            traces = {trace.name: trace for trace in figures[-1].data}
            # the drawn ends of the elements whose undeformed ends are on the floor
            storey = [z for z, level in zip(traces["TwoHeadElements"].z, traces["ShadowTwoHead"].z) if level == 3.0]
            print(len(storey), max(abs(z - 3.0) for z in storey))
    """, tmp_path)
    lines = out.stdout.splitlines()
    assert lines[::2] == [titled(1, expected)] * 4
    for line in lines[1::2]:
        count, off_level = line.split()
        assert int(count) == 12 and float(off_level) < 0.03
    for line in FAILED_SOLVE_LINES:
        assert line not in out.stderr


def test_a_model_without_mass_says_why_nothing_is_drawn(tmp_path):
    out = child("""
        ops = rm.massless_portal()
        T.Tremorview(6, mode_number=1, image_filename="mode")
        print(os.path.exists("mode.html"))
    """, tmp_path)
    assert out.stdout.splitlines() == [EIGEN_FAILED.format(1), "False"]
    assert out.stderr.count("the eigenvalue 1 is numerically undetermined or infinite") == 1
    assert "Starting vector is zero" not in out.stderr and "VERY SLOW" not in out.stderr


def test_mode_1_of_a_cantilever_whose_masses_leave_no_room_for_two_modes(tmp_path):
    # without analysis objects too, where mode 1 alone is the model's second
    # eigen analysis: the failed pair's solver replaced, it runs
    for mass_from, analysis_objects in (("node", True), ("element", True), ("node", False)):
        out = child(f"""
            ops = rm.cantilever_3d({mass_from!r}, {analysis_objects})
            asked, real = [], ops.eigen
            ops.eigen = lambda *args: asked.append(args) or real(*args)
            r = G._GetOpsEigens(G._GetOpsData(""), 1, 4, 1)
            print(asked)
            print(repr(r["EigenValues"]), r["NodesEigenDict"][2] == tuple(int(v * 100000000) / 100000000 for v in ops.nodeEigenvector(2, 1)[:3]))
            if {analysis_objects}:
                print(repr(real(1)[0]))  # the user's next eigen analysis
        """, tmp_path)
        lines = out.stdout.splitlines()
        assert lines[0] == str([(2,), REPLACE, ("-fullGenLapack", 1)])
        values, same_vector = lines[1].rsplit(" ", 1)
        assert eval(values) == [pytest.approx(CANTILEVER, rel=1e-9)] and same_vector == "True"
        if analysis_objects:
            assert float(lines[2]) == pytest.approx(CANTILEVER, rel=1e-9)


@pytest.mark.parametrize("model", ["slab_on_columns(mesh=10)", "slab_on_columns(mesh=16)",
                                   "slab_on_columns(panels=2, mesh=8, width=5.0)", "brick_column()"])
def test_mode_1_from_element_masses_is_the_first_of_two(tmp_path, model):
    expected = first_of_two(model)
    out = child(f"""
        ops = rm.{model}
        d = G._GetOpsData("")
        took = {{}}
        for mode in (1, 2, 1, 2):  # mode 1 on the model's first eigen analysis
            start = time.perf_counter()
            r = G._GetOpsEigens(d, mode, 4, 1)
            took.setdefault(mode, []).append(time.perf_counter() - start)
            print(repr(r["EigenValues"][0]), len(r["EigenValues"]))
        print(took[1][0], min(took[2]))
        ops = rm.{model}
        T.Tremorview(6, mode_number=1, image_filename="mode1")
        print(title("mode1")[1])
    """, tmp_path)
    lines = out.stdout.splitlines()
    for line, count in zip(lines[:4], (1, 2, 1, 2)):
        value, length = line.split()
        assert float(value) == pytest.approx(expected, rel=1e-7) and int(length) == count
    first, second = map(float, lines[4].split())
    assert first < 3 * second + 0.1
    assert lines[5] == str(round(2 * math.pi / math.sqrt(expected), 4))
    assert "Eigen solver failed" not in out.stdout


def test_the_lines_passed_on_reach_the_users_own_stderr(tmp_path):
    """A drawn figure writes nothing to the user's stream, a failed one the
    lines of one solve; the stream is the user's again afterwards, and with
    no stream at all the lines go to the process's standard error."""
    out = child("""
        import io
        for stream in (io.StringIO(), None):
            for model, mode in (("top_massed_portal", 2), ("cantilever_3d", 4)):
                getattr(rm, model)()
                sys.stderr = stream
                T.Tremorview(6, mode_number=mode, image_filename="mode")
                back = sys.stderr is stream
                sys.stderr = sys.__stderr__
                print(model, back, None if stream is None else repr(stream.getvalue()))
                sys.stderr.flush()
    """, tmp_path)
    undetermined = "FullGenEigenSolver::solve() - the eigenvalue 4 is numerically undetermined or infinite\n"
    assert out.stdout.splitlines() == [
        "top_massed_portal True ''", EIGEN_FAILED.format(4), f"cantilever_3d True {undetermined!r}",
        "top_massed_portal True None", EIGEN_FAILED.format(4), "cantilever_3d True None"]
    assert out.stderr.count(undetermined) == 1
    for line in RETRIED_SOLVE_LINES:
        assert line not in out.stderr


def test_the_replacing_call_keeps_its_lines_off_the_console(monkeypatch, capfd):
    """Shells have a consistent mass matrix: the band solver warns once per
    element. The user's sys.stderr is in place afterwards."""
    ops = rm.slab_on_columns(mesh=4)
    d = G._GetOpsData("")
    calls, real = [], ops.eigen

    def eigen(*args):
        calls.append(args)
        values = real(*args)
        return [6.9e-310] * len(values)

    monkeypatch.setattr(ops, "eigen", eigen)
    stderr = sys.stderr
    assert G._GetOpsEigens(d, 2, 4, 1) is None
    assert sys.stderr is stderr
    out, err = capfd.readouterr()
    assert out == "Eigen solver failed for mode 2\n"
    assert calls == [(2,), REPLACE, ("-fullGenLapack", 2), REPLACE]
    assert "not diagonal" not in err and "only does standard problem" not in err
    monkeypatch.undo()
    assert ops.eigen(2) == [pytest.approx(v) for v in real(2)]
    ops.wipe()


@pytest.mark.parametrize("first", ["figure", "user"])
def test_a_refused_eigen_analysis_is_not_unlocked(capfd, first):
    """On a model without analysis objects the interpreter runs only the
    first eigen analysis, the figure's or the user's; the reader does not
    get around the refusal, and the console says why nothing is drawn."""
    rm.portal_frame()
    ops = rm.ops
    d = G._GetOpsData("")
    if first == "figure":
        assert G._GetOpsEigens(d, 1, 4, 1) is not None
    else:
        ops.eigen(1)
    capfd.readouterr()
    for mode in (1, 2):
        assert G._GetOpsEigens(d, mode, 4, 1) is None
        out, err = capfd.readouterr()
        assert out == EIGEN_FAILED.format(mode) + "\n"
        assert err.count("no EigenSOE has been set") == 1
    with pytest.raises(Exception):
        ops.eigen(1)
    ops.wipe()
