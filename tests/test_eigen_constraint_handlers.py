"""Mode shapes under each constraint handler.

A penalty handler keeps the fixed degrees of freedom as equations, with the
penalty in both matrices (the Auto handler keeps the tied ones so), and a
Lagrange handler adds multipliers: the dense solver then answers the
penalty's own eigenvalues (1.0), or ends the process (openseespy 3.7 cannot
hand a multiplier its eigenvector). The figure asks the dense solver only
where the system holds no more equations than the model has independent
degrees of freedom (the free ones less those a multi-point constraint ties).
Every case that solves for real runs in a child process."""
import pytest

import reader_models as rm
from eigen_children import EIGEN_FAILED, REPLACE, child, dense, titled
from quorvane import _Glyphcore as G

SOLVER_FAILED = "Eigen solver failed for mode {}"
NO_OBJECTS = "massed_portal(10.0, 0.0, lambda: None)"  # the portal without analysis objects

DRAW = """
    ops = rm.{model}
    asked, real = [], ops.eigen
    ops.eigen = lambda *args: asked.append(args) or real(*args)
    T.Tremorview(6, mode_number={mode}, image_filename="mode")
    ops.eigen = real
    print(title("mode") if os.path.exists("mode.html") else "nothing drawn")
    print(any(args[0] == "-fullGenLapack" for args in asked))
    sys.stdout.flush()
    # the interpreter afterwards: under a Lagrange handler eigen(1) ends the
    # process in plain openseespy too, eigen(2) raises
    try:
        print(repr(ops.eigen({check_mode})[0]))
    except Exception as error:
        print(type(error).__name__)
"""


def draw(tmp_path, model, mode):
    """The child's stdout lines: what the figure printed, its title or
    "nothing drawn", whether the dense solver was asked, and the answer of
    the user's next eigen analysis."""
    check_mode = 2 if "Lagrange" in model else 1
    out = child(DRAW.format(model=model, mode=mode, check_mode=check_mode), tmp_path)
    return out.stdout.splitlines()


@pytest.mark.parametrize("model, mode, printed", [
    # the penalty's eigenvalues are never drawn; the portal's iterative
    # solves fail (too few masses), the storey's mode 1 is the real one
    ("top_massed_portal('Penalty')", 1, SOLVER_FAILED.format(1)),
    ("top_massed_portal('Penalty')", 2, EIGEN_FAILED.format(2)),
    ("top_massed_portal('Penalty')", 6, EIGEN_FAILED.format(6)),  # the free count: no solve at all
    ("diaphragm_storey('Penalty')", 2, EIGEN_FAILED.format(2)),
    ("diaphragm_storey('Auto')", 2, EIGEN_FAILED.format(2)),
    # the process lives: the error line, and eigen(2) raises cleanly after
    ("top_massed_portal('Lagrange')", 2, EIGEN_FAILED.format(2)),
    ("top_massed_portal('Lagrange')", 6, EIGEN_FAILED.format(6)),
])
def test_a_handler_that_keeps_constraints_gets_no_dense_solve(tmp_path, model, mode, printed):
    lines = draw(tmp_path, model, mode)
    assert lines[:3] == [printed, "nothing drawn", "False"]
    if "Lagrange" in model:
        assert lines[3] == "OpenSeesError"
    else:
        float(lines[3])  # the user's next eigen analysis answers


@pytest.mark.parametrize("model, mode, expected", [
    ("diaphragm_storey('Penalty')", 1, ("diaphragm_storey('Transformation')", 1)),  # from eigen(1)
    ("diaphragm_storey('Auto')", 1, ("diaphragm_storey('Transformation')", 1)),
    ("diaphragm_storey('Transformation')", 1, None),
    ("diaphragm_storey('Transformation')", 2, None),
    ("diaphragm_storey('Transformation')", 3, None),
    ("top_massed_portal('Plain')", 1, None),
    ("top_massed_portal('Plain')", 2, None),
    ("top_massed_portal('Transformation')", 2, None),
    ("top_massed_portal('Auto')", 2, None),  # no multi-point constraint: nothing kept
    (NO_OBJECTS, 1, None),
    (NO_OBJECTS, 2, None),
])
def test_plain_and_transformation_models_draw_their_modes(tmp_path, model, mode, expected):
    reference, reference_mode = expected or (model, mode)
    value = dense(reference, reference_mode)
    lines = draw(tmp_path, model, mode)
    assert lines[0] == titled(mode, value)
    if expected:
        assert lines[1] == "False" and float(lines[2]) == pytest.approx(value, rel=1e-4)


@pytest.mark.parametrize("model, mode", [
    ("top_massed_portal('Transformation')", 6),  # two masses, six free degrees of freedom
    (NO_OBJECTS, 6),
    ("massed_beam()", 480),  # the free count: the dense solve is asked directly
    ("massed_beam()", 40),  # after the iterative solve raised
])
def test_one_line_for_the_mode_the_dense_solve_cannot_give(tmp_path, model, mode):
    out = child(DRAW.format(model=model, mode=mode, check_mode=1), tmp_path)
    assert out.stdout.splitlines()[:3] == [EIGEN_FAILED.format(mode), "nothing drawn", "True"]
    undetermined = [line for line in out.stderr.splitlines() if "numerically undetermined" in line]
    assert undetermined == [f"FullGenEigenSolver::solve() - the eigenvalue {mode} is numerically undetermined "
                            "or infinite"]


PLAIN_EIGEN = """
    ops = rm.{model}
    ops.eigen(1)
"""

FIGURE = """
    import io
    ops = rm.{model}
    if {own_stream}:
        sys.stderr = io.StringIO()
    T.Tremorview(6, mode_number=1, image_filename="mode")
    print("the process went on")
"""


@pytest.mark.parametrize("model", ["top_massed_portal('Lagrange')", "diaphragm_storey('Lagrange')"])
@pytest.mark.parametrize("own_stream", [False, True])
def test_the_console_says_why_when_openseespy_ends_the_process(tmp_path, model, own_stream):
    """openseespy ends the process with exit() inside these eigen analyses:
    the lines the figure held back reach the C stream stderr first, as the
    plain eigen analysis's do, whatever the user's sys.stderr is. On the
    portal the failed two-mode solve comes first, then mode 1 alone ends the
    process; on the storey the first eigen analysis does."""
    plain = child(PLAIN_EIGEN.format(model=model), tmp_path, check=False)
    figure = child(FIGURE.format(model=model, own_stream=own_stream), tmp_path, check=False)
    assert plain.returncode == figure.returncode == 255
    assert "the process went on" not in figure.stdout
    said = plain.stderr.splitlines()
    assert said and figure.stderr.splitlines()[-1] == said[-1]
    assert set(said) <= set(figure.stderr.splitlines())
    # the call that replaced the failed pair's solver answered nothing the user asked
    assert "only does standard problem" not in figure.stderr


@pytest.mark.parametrize("handler, retried", [("Transformation", True), ("Penalty", False)])
def test_no_retry_with_one_more_mode_where_the_system_keeps_constraints(monkeypatch, handler, retried):
    """A larger model (600 free degrees of freedom) whose solves answer a
    denormal: mode 1 is retried with one more mode only where the system
    keeps no constraint as an equation (a failing solve under a penalty
    handler can take minutes)."""
    ops = rm.massed_beam(elements=200, handler=handler)
    d = G._GetOpsData("")
    calls, real = [], ops.eigen

    def eigen(*args):
        calls.append(args)
        if args[0] == "-symmBandLapack":
            return real(*args)  # refuses the model's problem, as after any failed solve
        return [6.9e-310] * args[-1]

    monkeypatch.setattr(ops, "eigen", eigen)
    assert G._GetOpsEigens(d, 1, 4, 1) is None
    assert calls == [(2,), REPLACE, (1,), REPLACE] + ([(3,), REPLACE] if retried else [])
    monkeypatch.undo()
    ops.wipe()
