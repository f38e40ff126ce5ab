"""Four- and nine-node shells on doubly curved surfaces are filed, drawn and
listed as shells; solid elements stay volumes."""
import math

import pytest

from quorvane import _Glyphcore as G
from quorvane.Meshbook import BaseData

S = pytest.importorskip("quorvane.Scaffview")
ops = pytest.importorskip("openseespy.opensees")

SPAN, RISE, BAYS = 12.0, 2.0, 10


def hypar_height(x, y):
    """A hyperbolic-paraboloid roof: level at two opposite corners, risen by
    RISE at the other two."""
    u, v = x / SPAN, y / SPAN
    return RISE * (u + v - 2 * u * v)


def hypar_roof():
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    step = SPAN / BAYS
    tag = {}
    for i in range(BAYS + 1):
        for j in range(BAYS + 1):
            tag[i, j] = len(tag) + 1
            ops.node(tag[i, j], i * step, j * step, hypar_height(i * step, j * step))
    for i in (0, BAYS):
        for j in (0, BAYS):
            ops.fix(tag[i, j], 1, 1, 1, 0, 0, 0)
    ops.section("ElasticMembranePlateSection", 1, 3.0e7, 0.2, 0.1, 2.4)
    elements = []
    for i in range(BAYS):
        for j in range(BAYS):
            elements.append(len(elements) + 1)
            ops.element("ShellMITC4", elements[-1], tag[i, j], tag[i + 1, j], tag[i + 1, j + 1], tag[i, j + 1], 1)
    return elements


def tetrahedron_block():
    """A 2 x 2 x 2 block of unit cubes, each cut into six tetrahedra about
    its main diagonal."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 3)
    tag = {}
    for i in range(3):
        for j in range(3):
            for k in range(3):
                tag[i, j, k] = len(tag) + 1
                ops.node(tag[i, j, k], float(i), float(j), float(k))
    ops.nDMaterial("ElasticIsotropic", 1, 3.0e7, 0.2)
    paths = [(0, 1, 2), (0, 2, 1), (1, 0, 2), (1, 2, 0), (2, 0, 1), (2, 1, 0)]
    elements = []
    for i in range(2):
        for j in range(2):
            for k in range(2):
                for path in paths:
                    corner = [i, j, k]
                    nodes = [tag[tuple(corner)]]
                    for axis in path:
                        corner[axis] += 1
                        nodes.append(tag[tuple(corner)])
                    elements.append(len(elements) + 1)
                    ops.element("FourNodeTetrahedron", elements[-1], *nodes, 1)
    return elements


def test_every_quad_of_the_roof_is_warped():
    hypar_roof()
    coords = {t: ops.nodeCoord(t) for t in ops.getNodeTags()}
    for e in ops.getEleTags():
        nodes = ops.eleNodes(e)
        xx, yy, zz = ([coords[n][k] for n in nodes] for k in range(3))
        assert G._isShell(xx, yy, zz) == (False, ["A node is not in the plane of the other nodes"])
    ops.wipe()


def test_a_hyperbolic_paraboloid_roof_is_filed_and_drawn_as_shells(tmp_path, monkeypatch):
    elements = hypar_roof()
    model = G._GetOpsData("")
    assert model["ShellElements"] == elements
    assert model["VolumeElements"] == [] and model["TwoHeadElements"] == [] and model["ZeroElements"] == []

    monkeypatch.chdir(tmp_path)
    figures = []
    monkeypatch.setattr(S, "_plot", lambda fig, **kwargs: figures.append(fig))
    S.Scaffview(6, plot_legends=True, image_filename="roof")
    (fig,) = figures
    legend = [t.name for t in fig.data if t.showlegend]
    assert "Shell Elements" in legend and "Volume Elements" not in legend
    (mesh,) = [t for t in fig.data if t.type == "mesh3d"]
    assert len(mesh.x) == 4 * len(elements) and len(mesh.i) == 2 * len(elements)
    # Each quad is cut into two triangles over its own four corners.
    for e in range(len(elements)):
        corners = {mesh.i[2 * e], mesh.j[2 * e], mesh.k[2 * e], mesh.i[2 * e + 1], mesh.j[2 * e + 1],
                   mesh.k[2 * e + 1]}
        assert corners == set(range(4 * e, 4 * e + 4))
    ops.wipe()


def test_a_tetrahedron_mesh_stays_volumes():
    elements = tetrahedron_block()
    model = G._GetOpsData("")
    assert model["VolumeElements"] == elements and model["ShellElements"] == []
    ops.wipe()


def quad(rise, nine=False):
    """A unit square whose last corner is lifted by `rise`; with `nine`, the
    nine-node element over it (side and middle nodes on the warped surface)."""
    corners = [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 1.0, rise)]
    if not nine:
        return corners

    def at(u, v):
        return (u, v, rise * (1 - u) * v)

    return corners + [at(0.5, 0.0), at(1.0, 0.5), at(0.5, 1.0), at(0.0, 0.5), at(0.5, 0.5)]


def family(points):
    BaseData({n + 1: list(p) for n, p in enumerate(points)}, {7: list(range(1, len(points) + 1))})
    model = G._GetOpsData("")
    return ["ShellElements" if model["ShellElements"] == [7] else "VolumeElements" if model["VolumeElements"] == [7]
            else "other"][0]


def thin_brick(thickness):
    base = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    return [(x, y, 0.0) for x, y in base] + [(x, y, thickness) for x, y in base]


# The limit: a tenth of the longest side. The lifted corner's side is
# sqrt(1 + rise**2) long, so a rise of 0.1 is just within it.
@pytest.mark.parametrize("points, expected", [
    (quad(0.0), "ShellElements"),
    (quad(0.05), "ShellElements"),
    (quad(0.1), "ShellElements"),
    (quad(0.1006), "VolumeElements"),
    (quad(0.3), "VolumeElements"),
    (quad(-0.09), "ShellElements"),
    (quad(0.09, nine=True), "ShellElements"),
    (quad(0.2, nine=True), "VolumeElements"),
    ([(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.5, math.sqrt(3) / 2, 0.0), (0.5, math.sqrt(3) / 6, math.sqrt(2 / 3))],
     "VolumeElements"),
    ([(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (2.0, 0.0, 0.0), (3.0, 0.0, 0.0)], "VolumeElements"),
    ([(0.0, 0.0, 0.0)] * 4, "VolumeElements"),
    # Other node counts keep the exact test: a brick of a hundredth of its width.
    (thin_brick(0.01), "VolumeElements"),
    (thin_brick(0.0), "ShellElements"),
    ([(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.5, 1.2, 0.0), (0.0, 1.0, 0.02)], "VolumeElements"),
])
def test_family_of_slightly_and_strongly_warped_elements(points, expected):
    assert family(points) == expected


def test_warped_quads_of_a_model_data_file_are_shells(tmp_path):
    corners = quad(0.05) + [(2.0, 0.0, 0.0), (2.0, 1.0, 0.5)]
    lines = [f"%NodeCoord% {n + 1}: {x} {y} {z}" for n, (x, y, z) in enumerate(corners)]
    lines += ["%EleNode% 1: 1 2 3 4", "%EleNode% 2: 2 5 6 3"]
    path = tmp_path / "model.txt"
    path.write_text("\n".join(lines) + "\n")
    model = G._GetOpsData(str(path))
    assert model["ShellElements"] == [1] and model["VolumeElements"] == [2]


@pytest.mark.parametrize("kind", [int, "numpy"])
def test_coordinates_that_are_not_plain_floats(kind):
    numpy = pytest.importorskip("numpy")
    points = [tuple(numpy.float64(c) for c in p) for p in quad(0.05)]
    if kind is int:
        points = [(0, 0, 0), (20, 0, 0), (20, 20, 0), (0, 20, 1)]
    assert family(points) == "ShellElements"


def test_is_shell_keeps_its_exact_test():
    xx, yy, zz = zip(*quad(0.05))
    assert G._isShell(list(xx), list(yy), list(zz)) == (False, ["A node is not in the plane of the other nodes"])
