"""The deformed-shape and mode-shape figures drawn end to end from a real
OpenSees frame with shells and a rigid link, and from a model data file."""
import math

import pytest

import reader_models as rm
from drawing_checks import captured, plain

W = pytest.importorskip("quorvane.Warpview")
T = pytest.importorskip("quorvane.Tremorview")
ops = pytest.importorskip("openseespy.opensees")
from quorvane import _Glyphcore as G  # noqa: E402

EIGENVALUE_ONE_SECOND = 4 * math.pi ** 2
EIGEN_FAILED = "EigenValues Results Error for Entered mode Number ({})!"




def frame_with_shell_floor(analysis=True):
    """A one-storey 3-D frame: four columns, four beams, a shell floor, floor
    masses and a rigid link from a floor corner to a node above it; with
    `analysis`, a lateral load and a static analysis run (with the
    transformation constraint handler the link needs)."""
    rm.shell_roof_frame()
    ops.node(20, 0.0, 0.0, 4.5)
    ops.rigidLink("beam", 11, 20)
    if analysis:
        ops.timeSeries("Linear", 1)
        ops.pattern("Plain", 1, 1)
        ops.load(13, 40.0, 25.0, 0.0, 0.0, 0.0, 0.0)
        rm.static_analysis_objects(constraints="Transformation")
        assert ops.analyze(1) == 0


def points(trace):
    """The (x, y, z) points of a line trace, separators left out."""
    xs, ys, zs = plain(trace.x), plain(trace.y), plain(trace.z)
    return [(x, y, z) for x, y, z in zip(xs, ys, zs) if x is not None]


def flat(point_list):
    return [c for point in point_list for c in point]


def trace_named(fig, name):
    """The last trace of that name (a legend entry may come first)."""
    return [t for t in fig.data if t.name == name][-1]


@pytest.mark.parametrize("scale", [1, 10])
def test_deformed_frame_after_a_static_analysis(in_tmp, monkeypatch, capsys, scale):
    frame_with_shell_floor()
    figures = captured(monkeypatch, W)
    assert W.Warpview(6, scale_factor=scale, image_filename="deformed", show_constrained=True, plot_legends=True) is None
    assert capsys.readouterr().out == ""
    assert (in_tmp / "deformed.html").stat().st_size > 100_000
    (fig,) = figures

    def displaced(tag):
        return tuple(c + scale * d for c, d in zip(ops.nodeCoord(tag), ops.nodeDisp(tag)[:3]))

    model = G._GetOpsData("")
    expected = []
    for element in model["TwoHeadElements"]:
        expected += [displaced(n) for n in model["EleTagNodes"][element]]
    assert flat(points(trace_named(fig, "TwoHeadElements"))) == pytest.approx(flat(expected), abs=1e-12)
    shadow = []
    for element in model["TwoHeadElements"]:
        shadow += [tuple(ops.nodeCoord(n)) for n in model["EleTagNodes"][element]]
    assert flat(points(trace_named(fig, "ShadowTwoHead"))) == pytest.approx(flat(shadow))
    outline = points(trace_named(fig, "ShellElementsLinePoints"))
    for point in outline:
        assert any(point == pytest.approx(displaced(n), abs=1e-12) for n in (11, 12, 13, 14))
    assert flat(points(trace_named(fig, "Constrained"))) == pytest.approx(flat([displaced(11), displaced(20)]),
                                                                          abs=1e-12)
    names = [t.name for t in fig.data]
    assert names.index("ShadowShell") < names.index("ShellElements")
    for name in ("Constrained", "Frame Elements", "Shell Elements"):
        assert name in names
    assert "IP Points" not in names and "Fiber Sections" not in names
    assert max(fig.layout.scene.xaxis.range) >= displaced(13)[0]
    ops.wipe()


def test_mode_shapes_after_the_users_eigen_analysis(in_tmp, monkeypatch, capsys):
    frame_with_shell_floor()
    eigenvalues = ops.eigen(3)
    figures = captured(monkeypatch, T)
    for mode in (1, 3):
        assert T.Tremorview(6, mode_number=mode, image_filename=f"mode{mode}", scale_factor=2,
                            show_constrained=True) is None
        assert (in_tmp / f"mode{mode}.html").exists()
        # the vectors of the eigen analysis the figure just ran
        roof, vector = ops.nodeCoord(13), ops.nodeEigenvector(13, mode)
        drawn = points(trace_named(figures[-1], "TwoHeadElements"))
        assert any(p == pytest.approx([c + 2 * v for c, v in zip(roof, vector[:3])], abs=1e-7) for p in drawn)
        period = 2 * math.pi / math.sqrt(eigenvalues[mode - 1])
        title = figures[-1].layout.title.text
        assert title.endswith(f"<br> Mode Number {mode}<br> Tn={round(period, 4)} Sec")
        assert float(title.rsplit("Tn=", 1)[1].split()[0]) == pytest.approx(period, abs=1e-4)
    assert capsys.readouterr().out == ""
    ops.wipe()


def test_mode_1_where_a_single_mode_solve_gives_up(in_tmp, monkeypatch, capsys):
    """OpenSees' eigen(1) answers a denormal for this frame without raising."""
    first_of_two = rm.shell_roof_frame().eigen(2)[0]
    rm.shell_roof_frame()
    figures = captured(monkeypatch, T)
    assert T.Tremorview(6, mode_number=1, image_filename="mode1") is None
    period = 2 * math.pi / math.sqrt(first_of_two)
    assert figures[-1].layout.title.text.endswith(f"<br> Mode Number 1<br> Tn={round(period, 4)} Sec")
    roof, vector = ops.nodeCoord(13), ops.nodeEigenvector(13, 1)
    drawn = points(trace_named(figures[-1], "TwoHeadElements"))
    assert any(p == pytest.approx([c + v for c, v in zip(roof, vector[:3])], abs=1e-7) for p in drawn)
    assert capsys.readouterr().out == ""
    ops.wipe()


def test_every_failed_solve_prints_one_line_and_draws_nothing(in_tmp, monkeypatch, capsys):
    rm.shell_roof_frame()
    monkeypatch.setattr(ops, "eigen", lambda *args: [6.9e-310] * args[-1])
    figures = captured(monkeypatch, T)
    assert T.Tremorview(6, mode_number=2) is None
    assert capsys.readouterr().out == "Eigen solver failed for mode 2\n"
    assert figures == [] and list(in_tmp.iterdir()) == []
    ops.wipe()


def test_an_unknown_mode_prints_the_readers_message_and_draws_nothing(in_tmp, monkeypatch, capsys):
    frame_with_shell_floor()
    figures = captured(monkeypatch, T)
    assert T.Tremorview(6, mode_number=40) is None
    assert capsys.readouterr().out == EIGEN_FAILED.format(40) + "\n"
    assert figures == [] and list(in_tmp.iterdir()) == []
    ops.wipe()


def test_eigen_twice_without_analysis_objects(in_tmp, monkeypatch, capsys):
    """The OpenSees interpreter refuses a second eigen analysis on a model
    without analysis objects; the figure never changes the user's set-up."""
    rm.portal_frame()
    figures = captured(monkeypatch, T)
    assert T.Tremorview(6, image_filename="first") is None  # the first eigen of the model works
    assert capsys.readouterr().out == ""
    assert T.Tremorview(6, image_filename="second") is None
    assert capsys.readouterr().out == EIGEN_FAILED.format(1) + "\n"
    ops.wipeAnalysis()
    ops.eigen(3)  # the user's own eigen analysis is the first again
    assert T.Tremorview(6, mode_number=2, image_filename="after_users") is None
    assert capsys.readouterr().out == EIGEN_FAILED.format(2) + "\n"
    assert len(figures) == 1 and sorted(p.name for p in in_tmp.iterdir()) == ["first.html"]
    ops.wipe()


def test_eigen_again_and_again_with_the_analysis_defined(in_tmp, monkeypatch, capsys):
    frame_with_shell_floor(analysis=True)
    ops.eigen(3)
    figures = captured(monkeypatch, T)
    for mode in (1, 2, 3, 1):
        T.Tremorview(6, mode_number=mode, image_filename=f"mode{mode}")
    assert capsys.readouterr().out == "" and len(figures) == 4
    ops.wipe()


MODEL_FILE = (
    "%NodeCoord% 1: 0.0 0.0 0.0\n%NodeCoord% 2: 4.0 0.0 0.0\n%NodeCoord% 3: 4.0 0.0 3.0\n"
    "%NodeCoord% 4: 0.0 0.0 3.0\n%NodeCoord% 5: 2.0 2.0 3.0\n"
    "%EleNode% 1: 1 4\n%EleNode% 2: 2 3\n%EleNode% 3: 4 3\n%EleNode% 4: 3 5 4\n%RetConsNode% 4: 5\n"
    "%NodeDisp% 1: 0 0 0 0 0 0\n%NodeDisp% 2: 0 0 0 0 0 0\n%NodeDisp% 3: 0.5 0.0 -0.25 0 0 0\n"
    "%NodeDisp% 4: 0.5 0.0 0.0 0 0 0\n%NodeDisp% 5: 0.25 0.5 0.0 0 0 0\n"
    "%EigenValues% 3: 100.0 400.0 900.0\n%EigenValues% 3: 1.0 1.0 1.0\n"
    "%NodeEigenVector% 1: 0 0 0 0 0 0\n%NodeEigenVector% 2: 0 0 0 0 0 0\n%NodeEigenVector% 3: 0.1 0 0 0 0 0\n"
    "%NodeEigenVector% 4: 0.1 0 0 0 0 0\n%NodeEigenVector% 5: 0.1 0.2 0 0 0 0\n"
)


def test_both_figures_from_a_model_data_file(in_tmp, monkeypatch, capsys):
    (in_tmp / "model.txt").write_text(MODEL_FILE)
    deformed, modes = captured(monkeypatch, W), captured(monkeypatch, T)
    W.Warpview(6, TCL_datafile="model.txt", scale_factor=2, show_constrained=True, image_filename="file_deformed")
    T.Tremorview(6, TCL_datafile="model.txt", mode_number=3, scale_factor=10, image_filename="file_mode")
    assert capsys.readouterr().out == ""
    assert (in_tmp / "file_deformed.html").exists() and (in_tmp / "file_mode.html").exists()
    lines = trace_named(deformed[0], "TwoHeadElements")
    assert points(lines) == [(0.0, 0.0, 0.0), (1.0, 0.0, 3.0), (4.0, 0.0, 0.0), (5.0, 0.0, 2.5),
                             (1.0, 0.0, 3.0), (5.0, 0.0, 2.5)]
    assert points(trace_named(deformed[0], "Constrained")) == [(1.0, 0.0, 3.0), (2.5, 3.0, 3.0)]
    title = modes[0].layout.title.text
    assert title.endswith("<br> Mode Number 3<br> Tn=" + str(round(2 * math.pi / 30.0, 4)) + " Sec")
    assert points(trace_named(modes[0], "TwoHeadElements"))[1] == (1.0, 0.0, 3.0)


def test_both_figures_from_a_meshbook_model(in_tmp, monkeypatch, capsys):
    from quorvane.Meshbook import BaseData, DispData, EigenData

    BaseData({1: [0.0, 0.0], 2: [4.0, 0.0], 3: [4.0, 3.0]}, {1: [1, 2], 2: [2, 3]})
    DispData({1: [0.0, 0.0, 0.0], 2: [0.1, -0.2, 0.0], 3: [0.3, -0.2, 0.0]})
    EigenData([1], [{1: [0.0, 0.0, 0.0], 2: [0.5, 0.0, 0.0], 3: [1.0, 0.0, 0.0]}], [EIGENVALUE_ONE_SECOND])
    deformed, modes = captured(monkeypatch, W), captured(monkeypatch, T)
    W.Warpview(6, scale_factor=10, image_filename="book_deformed")
    T.Tremorview(6, image_filename="book_mode")
    assert capsys.readouterr().out == ""
    # a 2-D model lies in the X-Z plane of the figure
    assert points(trace_named(deformed[0], "TwoHeadElements")) == [
        (0.0, 0.0, 0.0), (5.0, 0.0, -2.0), (5.0, 0.0, -2.0), (7.0, 0.0, 1.0)]
    assert modes[0].layout.title.text.endswith("<br> Mode Number 1<br> Tn=1.0 Sec")
    assert points(trace_named(modes[0], "TwoHeadElements"))[-1] == (5.0, 0.0, 3.0)


def shell_wall(tilt=0.0):
    """A 3 x 2 shell wall in the X-Z plane (off it by `tilt` per unit of X),
    fixed at its foot and pushed along its plane at the top, with a whisker of
    load across it."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for j in range(3):
        for i in range(4):
            ops.node(1 + i + 4 * j, 2.0 * i, 2.0 * i * tilt, 1.5 * j)
            if j == 0:
                ops.fix(1 + i, 1, 1, 1, 1, 1, 1)
            else:
                ops.mass(1 + i + 4 * j, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0)
    ops.section("ElasticMembranePlateSection", 1, 3.0e7, 0.2, 0.2, 0.0)
    for j in range(2):
        for i in range(3):
            n = 1 + i + 4 * j
            ops.element("ShellMITC4", 1 + i + 3 * j, n, n + 1, n + 5, n + 4, 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    for tag in (9, 12):
        ops.load(tag, 100.0, 1e-9, 0.0, 0.0, 0.0, 0.0)
    return 12


def axial_column():
    """A column along Z in four pieces under an axial load with a whisker of
    lateral load."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for k in range(5):
        ops.node(1 + k, 0.0, 0.0, 1.0 * k)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.mass(5, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0)
    ops.geomTransf("PDelta", 1, 1.0, 0.0, 0.0)
    for k in range(4):
        ops.element("elasticBeamColumn", 1 + k, 1 + k, 2 + k, 0.09, 3.0e7, 1.2e7, 1e-3, 6.75e-4, 6.75e-4, 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(5, 1e-9, 2e-9, -500.0, 0.0, 0.0, 0.0)
    return 5


def analysed(model):
    top = model()
    rm.static_analysis_objects()
    assert ops.analyze(1) == 0
    return top


def camera(fig):
    eye = fig.layout.scene.camera.eye
    return [eye.x, eye.y, eye.z]


def tilted_wall():
    return shell_wall(tilt=1e-9)


@pytest.mark.parametrize("model", [shell_wall, axial_column, tilted_wall])
def test_a_whisker_across_a_flat_or_straight_model_keeps_the_camera(in_tmp, monkeypatch, capsys, model):
    """Deformed and mode shapes whose extent across the model is tiny but not
    zero are viewed as the model figure views the model (the wall sways in its
    plane, the column stands straight under its load, the tilted wall is off
    its plane by round-off)."""
    S = pytest.importorskip("quorvane.Scaffview")
    top = analysed(model)
    across = [0, 1] if model is axial_column else [1]
    assert all(0 < abs(ops.nodeDisp(top)[k]) < 1e-6 for k in across)
    figures = {module: captured(monkeypatch, module) for module in (S, W, T)}
    S.Scaffview(6, image_filename="model")
    W.Warpview(6, scale_factor=10, image_filename="deformed")
    if model is tilted_wall:
        T.Tremorview(6, scale_factor=0.1, image_filename="mode")
        assert 0 < abs(ops.nodeEigenvector(top, 1)[1]) < 1e-6
    assert capsys.readouterr().out == ""
    model_eye = camera(figures[S][0])
    assert max(model_eye) < 10
    for module in (W, T):
        for fig in figures[module]:
            assert camera(fig) == pytest.approx(model_eye, rel=0.1)
    ops.wipe()
