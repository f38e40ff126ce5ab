"""Small real models for the reader tests: OpenSees models built through
openseespy, the same models entered through Meshbook, and model data files."""
import openseespy.opensees as ops

MODEL_KEYS = ["NodesTags", "NodeCoordDict", "EleTagNodes", "EleTags", "EleSectionLocations", "EleFiberData",
              "EleAxis", "AllEleNodes", "ZeroElements", "TwoHeadElements", "ShellElements", "VolumeElements",
              "DimNumb", "EleSectionTag", "EleIPWeights", "RetainedNodes", "ConstrainedNodes"]


def same(a, b):
    """Equal values of the same types all the way down (1 is not 1.0, a
    list is not a tuple); NaN equals NaN."""
    if type(a) is not type(b):
        return False
    if isinstance(a, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict):
        return list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, float) and a != a:
        return b != b
    return a == b


def frame_3d():
    """A 3-D frame, 6 DOF per node: two columns, a beam with fibre-free
    force-based sections, a zero-length spring at coincident nodes, a truss
    brace; a rigid link and an equalDOF constraint."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0)
    ops.node(2, 0.0, 0.0, 3.0)
    ops.node(3, 4.0, 0.0, 3.0)
    ops.node(4, 4.0, 0.0, 0.0)
    ops.node(5, 4.0, 0.0, 0.0)
    ops.node(6, 4.0, 2.0, 3.0)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.fix(5, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.element("elasticBeamColumn", 1, 1, 2, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 1)
    ops.section("Elastic", 1, 2.0e8, 0.01, 1.0e-4, 1.0e-4, 8.0e7, 1.0e-4)
    ops.beamIntegration("Lobatto", 1, 1, 3)
    ops.element("forceBeamColumn", 2, 2, 3, 2, 1)
    ops.element("elasticBeamColumn", 3, 3, 4, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 1)
    ops.uniaxialMaterial("Elastic", 5, 1000.0)
    ops.element("zeroLength", 4, 4, 5, "-mat", 5, "-dir", 1)
    ops.element("truss", 5, 1, 3, 0.001, 5)
    ops.rigidLink("beam", 3, 6)
    ops.equalDOF(2, 3, 1)
    return ops


def analyse(node, *load):
    """One linear static step under a load at one node."""
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(node, *load)
    ops.constraints("Transformation")
    ops.numberer("RCM")
    ops.system("BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 1.0)
    ops.analysis("Static")
    assert ops.analyze(1) == 0


def load_and_analyse_3d():
    analyse(2, 10.0, 0.0, -5.0, 0.0, 0.0, 0.0)


def frame_2d():
    """A 2-D portal frame, 3 DOF per node."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 3)
    ops.node(1, 0.0, 0.0)
    ops.node(2, 0.0, 3.0)
    ops.node(3, 5.0, 3.0)
    ops.node(4, 5.0, 0.0)
    ops.fix(1, 1, 1, 1)
    ops.fix(4, 1, 1, 1)
    ops.geomTransf("Linear", 1)
    ops.element("elasticBeamColumn", 1, 1, 2, 0.01, 2.0e8, 1.0e-4, 1)
    ops.element("elasticBeamColumn", 2, 2, 3, 0.01, 2.0e8, 1.0e-4, 1)
    ops.element("elasticBeamColumn", 3, 3, 4, 0.01, 2.0e8, 1.0e-4, 1)
    return ops


def analyse_2d():
    analyse(2, 10.0, -3.0, 0.0)


def shells_and_bricks():
    """A flat four-node shell, a three-node shell and an eight-node brick."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for tag, xyz in enumerate([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (2, 0, 0)], start=1):
        ops.node(tag, *map(float, xyz))
    ops.nDMaterial("ElasticIsotropic", 1, 2.0e8, 0.3)
    ops.section("ElasticMembranePlateSection", 1, 2.0e8, 0.3, 0.2, 0.0)
    ops.element("ShellMITC4", 1, 1, 2, 3, 4, 1)
    ops.element("ShellDKGT", 2, 2, 5, 3, 1)
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    for tag, xyz in enumerate([(0, 0, 5), (1, 0, 5), (1, 1, 5), (0, 1, 5),
                               (0, 0, 6), (1, 0, 6), (1, 1, 6), (0, 1, 6)], start=11):
        ops.node(tag, *map(float, xyz))
    ops.element("stdBrick", 3, 11, 12, 13, 14, 15, 16, 17, 18, 1)
    return ops


def modal_2d():
    """The 2-D portal frame with masses and a transient analysis set up, so
    that eigen can be asked again and again."""
    frame_2d()
    ops.mass(2, 10.0, 10.0, 0.0)
    ops.mass(3, 10.0, 10.0, 0.0)
    ops.constraints("Plain")
    ops.numberer("Plain")
    ops.system("BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("Newmark", 0.5, 0.25)
    ops.analysis("Transient")
    return ops
