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


def massed_portal(horizontal, vertical, analysis_objects):
    """The 2-D portal frame with these masses at its two top nodes and the
    analysis objects `analysis_objects` defines."""
    frame_2d()
    ops.mass(2, horizontal, vertical, 0.0)
    ops.mass(3, horizontal, vertical, 0.0)
    analysis_objects()
    return ops


def modal_2d():
    """The 2-D portal frame with masses and a transient analysis set up, so
    that eigen can be asked again and again."""
    return massed_portal(10.0, 10.0, transient_analysis_objects)


def transient_analysis_objects():
    """A linear transient analysis, average acceleration."""
    ops.constraints("Plain")
    ops.numberer("Plain")
    ops.system("BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("Newmark", 0.5, 0.25)
    ops.analysis("Transient")


# The arguments of each constraint handler's command.
HANDLERS = {"Plain": ("Plain",), "Transformation": ("Transformation",), "Penalty": ("Penalty", 1.0e12, 1.0e12),
            "Lagrange": ("Lagrange",), "Auto": ("Auto",)}


def handler_analysis_objects(handler):
    """A linear transient analysis under the constraint handler `handler`
    (a key of HANDLERS), with the system of equations it works with."""
    ops.constraints(*HANDLERS[handler])
    ops.numberer("RCM")
    ops.system("UmfPack" if handler == "Lagrange" else "BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("Newmark", 0.5, 0.25)
    ops.analysis("Transient")


def static_analysis_objects(constraints="Plain"):
    """A linear static analysis in one load step."""
    ops.constraints(constraints)
    ops.numberer("RCM")
    ops.system("BandGeneral")
    ops.algorithm("Linear")
    ops.integrator("LoadControl", 1.0)
    ops.analysis("Static")


def storey_frame(column, beam):
    """Four columns 3 m high on a 6 m x 4 m plan, fixed at their feet (nodes
    1 to 4, tops 11 to 14), and four beams joining their tops, 6 DOF per
    node; `column` and `beam` are the elastic sections (A, E, G, J, Iy, Iz)."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    corners = {1: (0.0, 0.0), 2: (6.0, 0.0), 3: (6.0, 4.0), 4: (0.0, 4.0)}
    for tag, (x, y) in corners.items():
        ops.node(tag, x, y, 0.0)
        ops.node(tag + 10, x, y, 3.0)
        ops.fix(tag, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 0.0, 1.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    for tag in corners:
        ops.element("elasticBeamColumn", tag, tag, tag + 10, *column, 1)
    for tag, (i, j) in {5: (11, 12), 6: (12, 13), 7: (13, 14), 8: (14, 11)}.items():
        ops.element("elasticBeamColumn", tag, i, j, *beam, 2)


def shell_roof_frame(analysis_objects=False):
    """A one-bay, one-storey 3-D frame with a shell roof and translational
    masses at the four roof nodes: OpenSees' eigen(1) gives up on it."""
    storey_frame((0.09, 3.0e7, 1.2e7, 1e-3, 6.75e-4, 6.75e-4), (0.08, 3.0e7, 1.2e7, 8e-4, 6e-4, 4e-4))
    for tag in (11, 12, 13, 14):
        ops.mass(tag, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0)
    ops.section("ElasticMembranePlateSection", 1, 3.0e7, 0.2, 0.15, 2.4)
    ops.element("ShellMITC4", 9, 11, 12, 13, 14, 1)
    if analysis_objects:
        static_analysis_objects()
    return ops


def square_building(bays, storeys):
    """A 3-D frame of `bays` x `bays` square bays and `storeys` storeys with
    floor masses and the analysis objects defined: its first two modes are
    equal."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.geomTransf("Linear", 1, 0.0, 1.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)

    def tag(i, j, k):
        return 1 + i + (bays + 1) * (j + (bays + 1) * k)

    for k in range(storeys + 1):
        for j in range(bays + 1):
            for i in range(bays + 1):
                ops.node(tag(i, j, k), 5.0 * i, 5.0 * j, 3.0 * k)
                if k == 0:
                    ops.fix(tag(i, j, k), 1, 1, 1, 1, 1, 1)
                else:
                    ops.mass(tag(i, j, k), 10.0, 10.0, 0.0, 0.0, 0.0, 0.0)
    element = 1
    for k in range(1, storeys + 1):
        for j in range(bays + 1):
            for i in range(bays + 1):
                ops.element("elasticBeamColumn", element, tag(i, j, k - 1), tag(i, j, k),
                            0.25, 3e7, 1.2e7, 9e-3, 5.2e-3, 5.2e-3, 1)
                element += 1
                for di, dj in ((1, 0), (0, 1)):
                    if i + di <= bays and j + dj <= bays:
                        ops.element("elasticBeamColumn", element, tag(i, j, k), tag(i + di, j + dj, k),
                                    0.2, 3e7, 1.2e7, 5e-3, 4e-3, 2e-3, 2)
                        element += 1
    static_analysis_objects()
    return ops


def portal_frame():
    """Two columns and a beam with masses at the top, no analysis objects."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    for tag, xyz in {1: (0, 0, 0), 2: (5, 0, 0), 3: (0, 0, 3), 4: (5, 0, 3)}.items():
        ops.node(tag, *map(float, xyz))
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.fix(2, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 0.0, 1.0, 0.0)
    for tag, (i, j) in {1: (1, 3), 2: (2, 4), 3: (3, 4)}.items():
        ops.element("elasticBeamColumn", tag, i, j, 0.01, 2.0e8, 8.0e7, 1e-4, 1e-4, 1e-4, 1)
    for tag in (3, 4):
        ops.mass(tag, 1.0, 1.0, 1.0, 0.01, 0.01, 0.01)


def cantilever_3d(mass_from="node", analysis_objects=True):
    """A 3 m steel-like column fixed at its foot, its only mass on the free
    node's three translations, from a nodal mass or from the element's
    lumped `-mass`: three masses, so an iterative solve finds one mode
    (eigenvalue 3EI/L^3/m = 7407.4, twice) and fails when asked for two."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0)
    ops.node(2, 0.0, 0.0, 3.0)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    inertia = 1e-3 / 3
    section = (0.01, 2.0e8, 8.0e7, 1e-4, inertia, inertia, 1)
    if mass_from == "node":
        ops.element("elasticBeamColumn", 1, 1, 2, *section)
        ops.mass(2, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0)
    else:
        ops.element("elasticBeamColumn", 1, 1, 2, *section, "-mass", 2.0 / 3.0)  # half of it at each end
    if analysis_objects:
        static_analysis_objects()
    return ops


def two_bar_truss():
    """Two bars from pinned supports to an apex, mass from the bars' density."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 2)
    ops.node(1, 0.0, 0.0)
    ops.node(2, 4.0, 0.0)
    ops.node(3, 2.0, 3.0)
    ops.fix(1, 1, 1)
    ops.fix(2, 1, 1)
    ops.uniaxialMaterial("Elastic", 1, 2.0e8)
    ops.element("Truss", 1, 1, 3, 0.01, 1, "-rho", 80.0)
    ops.element("Truss", 2, 2, 3, 0.01, 1, "-rho", 80.0)
    static_analysis_objects()
    return ops


def partly_massed_portal():
    """The 2-D portal with six free degrees of freedom, four of them massed."""
    return massed_portal(10.0, 10.0, static_analysis_objects)


def slab_on_columns(panels=1, mesh=10, width=6.0, height=3.0):
    """`panels` square ShellDKGQ slab panels in a row, each `mesh` x `mesh`
    elements on an elastic plate section with density, carried by columns
    with a distributed mass at the panels' corners; no nodal mass. Its
    first two modes are equal for one panel."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.section("ElasticMembranePlateSection", 1, 3.0e10, 0.2, 0.2, 2500.0)
    across = panels * mesh

    def tag(i, j):
        return 1 + i * (across + 1) + j

    for i in range(mesh + 1):
        for j in range(across + 1):
            ops.node(tag(i, j), width * j / mesh, width * i / mesh, height)
    element = 1
    for i in range(mesh):
        for j in range(across):
            ops.element("ShellDKGQ", element, tag(i, j), tag(i, j + 1), tag(i + 1, j + 1), tag(i + 1, j), 1)
            element += 1
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    corners = [(i, j) for i in (0, mesh) for j in range(0, across + 1, mesh)]
    for k, (i, j) in enumerate(corners):
        foot = tag(mesh, across) + 1 + k
        ops.node(foot, width * j / mesh, width * i / mesh, 0.0)
        ops.fix(foot, 1, 1, 1, 1, 1, 1)
        ops.element("elasticBeamColumn", element, foot, tag(i, j), 0.16, 3.0e10, 1.25e10, 3.6e-3, 2.13e-3, 2.13e-3,
                    1, "-mass", 400.0)
        element += 1
    static_analysis_objects()
    return ops


def brick_column(storeys=6):
    """A 2 x 2 x `storeys` block of stdBricks fixed at its foot, with mass
    from the material's density only: its first two modes are equal."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    ops.nDMaterial("ElasticIsotropic", 1, 3.0e10, 0.2, 2500.0)

    def tag(i, j, k):
        return 1 + i + 3 * (j + 3 * k)

    for k in range(storeys + 1):
        for j in range(3):
            for i in range(3):
                ops.node(tag(i, j, k), 0.5 * i, 0.5 * j, 0.5 * k)
                if k == 0:
                    ops.fix(tag(i, j, k), 1, 1, 1)
    element = 1
    for k in range(storeys):
        for j in range(2):
            for i in range(2):
                ops.element("stdBrick", element, tag(i, j, k), tag(i + 1, j, k), tag(i + 1, j + 1, k),
                            tag(i, j + 1, k), tag(i, j, k + 1), tag(i + 1, j, k + 1), tag(i + 1, j + 1, k + 1),
                            tag(i, j + 1, k + 1), 1)
                element += 1
    static_analysis_objects()
    return ops


def top_massed_portal(handler=None):
    """The 2-D portal with its mass lumped at the two top nodes, horizontal
    only: a mass matrix of rank 2, too few for an iterative two-mode search.
    Static analysis objects, or transient ones under `handler`."""
    if handler is None:
        return massed_portal(10.0, 0.0, static_analysis_objects)
    return massed_portal(10.0, 0.0, lambda: handler_analysis_objects(handler))


def massless_portal():
    """The 2-D portal with its analysis objects and no mass at all."""
    frame_2d()
    static_analysis_objects()
    return ops


def diaphragm_storey(handler=None):
    """The storey frame with its floor a rigid diaphragm whose master node
    carries all the mass (two translations and the rotation about the
    vertical): three massed degrees of freedom. Mode 1 is a sway in x that
    keeps the floor level. Static analysis objects under the Transformation
    handler, or transient ones under `handler`."""
    e = 2.5e7
    storey_frame((0.16, e, 0.4 * e, 4.26e-3, 2.13e-3, 2.13e-3), (0.15, e, 0.4 * e, 3.125e-3, 3.125e-3, 1.5625e-3))
    ops.node(100, 3.0, 2.0, 3.0)
    ops.fix(100, 0, 0, 1, 1, 1, 0)
    ops.rigidDiaphragm(3, 100, 11, 12, 13, 14)
    ops.mass(100, 40.0, 40.0, 0.0, 0.0, 0.0, 173.3)
    if handler is None:
        static_analysis_objects(constraints="Transformation")
    else:
        handler_analysis_objects(handler)
    return ops


def column_after_transient():
    """A 2-D cantilever column with one lumped horizontal mass on top,
    after a gravity load and a short transient analysis under a sine ground
    motion, its transient analysis objects still defined."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 3)
    ops.node(1, 0.0, 0.0)
    ops.node(2, 0.0, 432.0)
    ops.fix(1, 1, 1, 1)
    ops.mass(2, 5.18, 0.0, 0.0)
    ops.geomTransf("Linear", 1)
    ops.element("elasticBeamColumn", 1, 1, 2, 3600.0, 3225.0, 1080000.0, 1)
    ops.timeSeries("Linear", 1)
    ops.pattern("Plain", 1, 1)
    ops.load(2, 0.0, -2000.0, 0.0)
    static_analysis_objects()
    ops.integrator("LoadControl", 0.1)
    ops.analysis("Static")
    assert ops.analyze(10) == 0
    ops.loadConst("-time", 0.0)
    ops.timeSeries("Sine", 2, 0.0, 10.0, 0.5, "-factor", 386.0)
    ops.pattern("UniformExcitation", 2, 1, "-accel", 2)
    ops.wipeAnalysis()
    transient_analysis_objects()
    assert ops.analyze(100, 0.02) == 0
    return ops


def massed_beam(elements=160, length=10.0, every=10, handler="Plain"):
    """A simply supported 2-D beam of `elements` elastic elements (three
    degrees of freedom a node, so 3 * elements free ones), with 0.5 in x and
    y on every `every`-th node: far fewer masses than free degrees of
    freedom, so the dense solve leaves most of its values undetermined.
    Transient analysis objects under `handler`."""
    ops.wipe()
    ops.model("basic", "-ndm", 2, "-ndf", 3)
    for i in range(elements + 1):
        ops.node(i + 1, length * i / elements, 0.0)
    ops.fix(1, 1, 1, 0)
    ops.fix(elements + 1, 0, 1, 0)
    ops.geomTransf("Linear", 1)
    for i in range(elements):
        ops.element("elasticBeamColumn", i + 1, i + 1, i + 2, 0.01, 2.0e8, 1.0e-4, 1)
    for i in range(0, elements + 1, every):
        ops.mass(i + 1, 0.5, 0.5, 0.0)
    handler_analysis_objects(handler)
    return ops
