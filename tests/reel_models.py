"""Small real OpenSees models for the recorder and the players, and the
fixture that runs a test in its own folder with no recording cached."""
import openseespy.opensees as ops
import pytest

from quorvane import Reelview


@pytest.fixture(autouse=True)
def in_tmp(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    Reelview._AllDataDict = None
    yield tmp_path
    Reelview._AllDataDict = None


def portal_3d(static=True):
    """A 3-D L-shaped frame: node 1 fixed, nodes 2 and 3 free, node 4 a
    three-DOF node on a truss-like zero-length spring, and a rigid link."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0)
    ops.node(2, 0.0, 0.0, 3.0)
    ops.node(3, 4.0, 0.0, 3.0)
    ops.node(5, 4.0, 0.0, 3.0)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.fix(5, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.element("elasticBeamColumn", 1, 1, 2, 0.1, 2e8, 8e7, 0.01, 0.01, 0.01, 1)
    ops.element("elasticBeamColumn", 2, 2, 3, 0.1, 2e8, 8e7, 0.01, 0.01, 0.01, 2)
    ops.uniaxialMaterial("Elastic", 1, 1e4)
    ops.element("zeroLength", 3, 5, 3, "-mat", 1, 1, 1, 1, 1, 1, "-dir", 1, 2, 3, 4, 5, 6)
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    ops.node(4, 0.0, 2.0, 3.0)
    ops.equalDOF(2, 4, 1, 2, 3)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(3, 10.0, 5.0, -3.0, 0.0, 0.0, 0.0)
    analysis_setup()


def planar_2d():
    """A 2-D cantilever with three DOFs per node and a two-DOF node."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 3)
    ops.node(1, 0.0, 0.0)
    ops.node(2, 0.0, 3.0)
    ops.node(3, 2.0, 3.0)
    ops.fix(1, 1, 1, 1)
    ops.geomTransf("Linear", 1)
    ops.element("elasticBeamColumn", 1, 1, 2, 0.1, 2e8, 0.01, 1)
    ops.element("elasticBeamColumn", 2, 2, 3, 0.1, 2e8, 0.01, 1)
    ops.model("basic", "-ndm", 2, "-ndf", 2)
    ops.node(4, 2.0, 4.0)
    ops.equalDOF(3, 4, 1, 2)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(3, 10.0, -5.0, 1.0)
    analysis_setup()


def analysis_setup():
    ops.system("BandGen")
    ops.numberer("RCM")
    ops.constraints("Transformation")
    ops.test("NormDispIncr", 1e-8, 10)
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 0.1)
    ops.analysis("Static")


def frame_with_shells(storeys=2):
    """A small 3-D frame with shell floors and a transient analysis (ground
    motion along X), for the end-to-end recordings."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    tag = 0
    tags = {}
    for k in range(storeys + 1):
        for j in range(2):
            for i in range(2):
                tag += 1
                tags[i, j, k] = tag
                ops.node(tag, 4.0 * i, 4.0 * j, 3.0 * k)
                if k == 0:
                    ops.fix(tag, 1, 1, 1, 1, 1, 1)
                else:
                    ops.mass(tag, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.section("ElasticMembranePlateSection", 1, 3e7, 0.2, 0.15, 0.0)
    ele = 0
    for k in range(storeys + 1):
        for j in range(2):
            for i in range(2):
                if k < storeys:
                    ele += 1
                    ops.element("elasticBeamColumn", ele, tags[i, j, k], tags[i, j, k + 1],
                                0.09, 3e7, 1.2e7, 0.001, 0.0007, 0.0007, 1)
                if k > 0 and i == 0:
                    ele += 1
                    ops.element("elasticBeamColumn", ele, tags[0, j, k], tags[1, j, k],
                                0.09, 3e7, 1.2e7, 0.001, 0.0007, 0.0007, 2)
                if k > 0 and j == 0:
                    ele += 1
                    ops.element("elasticBeamColumn", ele, tags[i, 0, k], tags[i, 1, k],
                                0.09, 3e7, 1.2e7, 0.001, 0.0007, 0.0007, 2)
        if k > 0:
            ele += 1
            ops.element("ShellMITC4", ele, tags[0, 0, k], tags[1, 0, k], tags[1, 1, k], tags[0, 1, k], 1)
    ops.timeSeries("Path", 1, "-dt", 0.02, "-values",
                   *[0.0, 1.0, 2.0, 1.0, -1.0, -2.0, -1.0, 0.0, 1.0, 0.5, 0.0, 0.0])
    ops.pattern("UniformExcitation", 1, 1, "-accel", 1)
    ops.system("BandGen")
    ops.numberer("RCM")
    ops.constraints("Plain")
    ops.test("NormDispIncr", 1e-8, 10)
    ops.algorithm("Newton")
    ops.integrator("Newmark", 0.5, 0.25)
    ops.analysis("Transient")


def record_portal(steps=3):
    """The 3-D portal recorded over `steps` analysis steps; the steps read back."""
    portal_3d()
    Reelview.RecorderReset()
    for _ in range(steps):
        ops.analyze(1)
        Reelview.Record()
    return Reelview._RecorderReadStepListAll()
