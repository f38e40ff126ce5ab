"""Real openseespy models for the live figure tests, and what the live figure
should show for them."""
import math

import openseespy.opensees as ops


def frame_with_link():
    """A 3-D frame: two columns and a beam, a cantilever shell slab on the
    beam, a zero-length spring under one column and a rigid link from the
    beam's end to a node off the frame. Masses on the upper nodes."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for tag, xyz in {1: (0.0, 0.0, 0.0), 2: (0.0, 0.0, 3.0), 3: (4.0, 0.0, 3.0), 4: (4.0, 0.0, 0.0),
                     5: (4.0, 0.0, 0.0), 6: (4.0, 2.0, 3.0), 7: (0.0, -2.0, 3.0), 8: (4.0, -2.0, 3.0)}.items():
        ops.node(tag, *xyz)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.fix(4, 0, 1, 1, 1, 1, 1)
    ops.fix(5, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.element("elasticBeamColumn", 1, 1, 2, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 1)
    ops.element("elasticBeamColumn", 2, 2, 3, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 2)
    ops.element("elasticBeamColumn", 3, 3, 4, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 1)
    ops.uniaxialMaterial("Elastic", 5, 1000.0)
    ops.element("zeroLength", 4, 4, 5, "-mat", 5, "-dir", 1)
    ops.section("ElasticMembranePlateSection", 1, 2.0e7, 0.2, 0.1, 0.0)
    ops.element("ShellMITC4", 6, 2, 7, 8, 3, 1)
    ops.rigidLink("beam", 3, 6)
    for tag in (2, 3, 7, 8):
        ops.mass(tag, 1.0, 1.0, 1.0, 0.01, 0.01, 0.01)
    return ops


def transient(load=40.0, period=0.5, dt=0.01):
    """A sine load on the beam's end, integrated step by step (Newmark)."""
    ops.timeSeries("Trig", 1, 0.0, 100.0, period)
    ops.pattern("Plain", 1, 1)
    ops.load(3, load, 0.0, 0.0, 0.0, 0.0, 0.0)
    ops.constraints("Transformation")
    ops.numberer("RCM")
    ops.system("BandGeneral")
    ops.test("NormDispIncr", 1.0e-8, 10)
    ops.algorithm("Linear")
    ops.integrator("Newmark", 0.5, 0.25)
    ops.analysis("Transient")

    def step():
        assert ops.analyze(1, dt) == 0

    return step


def displaced(scale):
    """node tag -> coordinate + scale x nodeDisp, from the interpreter itself."""
    return {t: [c + scale * d for c, d in zip(ops.nodeCoord(t), ops.nodeDisp(t)[:3])] for t in ops.getNodeTags()}


def nan_as_none(values):
    return [None if isinstance(v, float) and math.isnan(v) else float(v) for v in values]


def segments(pairs, coords, axis):
    """One column of a segment trace: both ends, then a break."""
    out = []
    for i, j in pairs:
        out += [coords[i][axis], coords[j][axis], None]
    return out


def trace(fig, name, **match):
    """The one trace of that name (and properties)."""
    found = [t for t in fig.data if t.name == name and all(getattr(t, k) == v for k, v in match.items())]
    assert len(found) == 1, [t.name for t in fig.data]
    return found[0]
