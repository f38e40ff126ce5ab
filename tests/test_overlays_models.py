"""The overlays end to end on models read from the real OpenSees interpreter."""
import math

import openseespy.opensees as ops
import plotly.graph_objects as go
import pytest

import reader_models as rm
from drawing_checks import assert_stored_as_plotly_checks_it, plain
from quorvane import _Glyphcore as G


@pytest.fixture(autouse=True)
def own_colour_list(monkeypatch):
    monkeypatch.setattr(G, "collist", list(G.collist))


def fiber_beam():
    """A 3-D column of a force-based element with a fiber section (a steel
    plate of two materials' patches and two single fibers), integrated at
    three Lobatto points; an elastic beam on top, a truss brace and a free
    node."""
    ops.wipe()
    ops.model("basic", "-ndm", 3, "-ndf", 6)
    ops.node(1, 0.0, 0.0, 0.0)
    ops.node(2, 0.0, 0.0, 3.0)
    ops.node(3, 4.0, 0.0, 3.0)
    ops.node(9, 9.0, 9.0, 9.0)
    ops.fix(1, 1, 1, 1, 1, 1, 1)
    ops.uniaxialMaterial("Elastic", 1, 2.0e8)
    ops.uniaxialMaterial("Elastic", 2, 3.0e7)
    ops.section("Fiber", 1, "-GJ", 1.0e6)
    ops.patch("rect", 2, 2, 2, -0.2, -0.1, 0.2, 0.1)
    ops.fiber(0.15, 0.05, 0.001, 1)
    ops.fiber(-0.15, 0.05, 0.001, 1)
    ops.geomTransf("Linear", 1, 1.0, 0.0, 0.0)
    ops.geomTransf("Linear", 2, 0.0, 0.0, 1.0)
    ops.beamIntegration("Lobatto", 1, 1, 3)
    ops.element("forceBeamColumn", 1, 1, 2, 1, 1)
    ops.element("elasticBeamColumn", 2, 2, 3, 0.01, 2.0e8, 8.0e7, 1.0e-4, 1.0e-4, 1.0e-4, 2)
    ops.element("truss", 3, 1, 3, 0.001, 1)


def test_a_3d_beam_with_a_fiber_section_drawn_end_to_end():
    fiber_beam()
    data = G._GetOpsData("")
    locations = data["EleSectionLocations"][1]
    weights = data["EleIPWeights"][1]
    assert locations == pytest.approx([0.0, 1.5, 3.0]) and data["EleSectionTag"][1] == [1, 1, 1]
    values = data["EleFiberData"][1]
    assert len(values) == 3 * 6 * 6

    fig = go.Figure()
    G._PlotNodes(fig, data, True, [9], ["loose"], True, {}, {}, False)
    G._PlotTwoHeadElements(fig, data, False, True, False, [], [], [], [], True, {}, {}, {}, 2, False)
    G._PlotQuivers(fig, data, 1.5)
    G._PlotIPoints(fig, data)
    G._PlotFiberSection(fig, data)
    G._PlotLegend(fig, data, True, True)
    names = [t.name for t in fig.data]
    assert names == ["NodesTrace", "TwoHeadElements", "TwoHeadElementsMiddleNodeTrace", None, None, None, None,
                     None, None, "FiberPoints", "IP Points", "Fiber Sections", "Free Nodes", "Frame Elements"]
    assert_stored_as_plotly_checks_it(fig)

    free = fig.data[0]
    assert free.hovertext == ("NodeTag: 9<br>Coord: [9.0, 9.0, 9.0]<br><br>UserData: loose",)

    # local axes: arrows of 0.02 x the brace length (5.0) at the midpoints of
    # the two beams; the truss gives no axes and is left out
    arrow = 0.02 * 5.0
    xy_lines, z_lines, x_cones, y_cones, z_cones = fig.data[3:8]
    column_axes = data["EleAxis"][1]
    assert xy_lines.x[:3] == (0.0, 0.0 + column_axes[0][0] * arrow, None)
    assert xy_lines.z[:2] == (1.5, 1.5 + column_axes[0][2] * arrow)
    assert len(xy_lines.x) == 12 and len(z_lines.x) == 6
    assert x_cones.sizeref == 1.5 * arrow
    assert z_cones.text == "Section Local Z Axis"
    assert x_cones.u[::2] == (column_axes[0][0], data["EleAxis"][2][0][0])

    # integration points along the column
    ip = fig.data[8]
    assert plain(ip.z) == pytest.approx([0.0, 1.5, 3.0]) and plain(ip.x) == [0.0] * 3
    assert ip.hovertext[1] == (f"ElemenTag: 1 with Total Length: 3.0<br>Section Location: {locations[1]} "
                               f"<br>Section Weight: {weights[1]} <br>Section Tag: 1 "
                               f"<br><br>All Sections Location: {locations}<br>All Sections Weight: {weights} "
                               f"<br>All Sections Tag: [1, 1, 1] ")

    # fibers: six per section, each section centred on the column axis at its
    # location, two materials in two colours
    fibers = fig.data[9]
    xs, ys, zs = plain(fibers.x), plain(fibers.y), plain(fibers.z)
    assert len(xs) == 18
    for section, at in enumerate(locations):
        rows = range(6 * section, 6 * section + 6)
        areas = values[6 * 6 * section + 2:6 * 6 * (section + 1):6]
        assert all(zs[r] == pytest.approx(at) for r in rows)
        assert sum(xs[r] * a for r, a in zip(rows, areas)) == pytest.approx(0.0, abs=1e-12)
        assert sum(ys[r] * a for r, a in zip(rows, areas)) == pytest.approx(0.0, abs=1e-12)
    colours = plain(fibers.marker.color)
    materials = values[3::6]
    assert {(m, c) for m, c in zip(materials, colours)} in ({(2.0, "magenta"), (1.0, "red")},
                                                            {(1.0, "magenta"), (2.0, "red")})

    # the undeformed shadow under a deformed shape, and the free node moved
    data["NodeCoordDispDict"] = {t: [c + 0.25 for c in xyz] for t, xyz in data["NodeCoordDict"].items()}
    shadow = go.Figure()
    G._PlotWireShadow(shadow, data)
    assert [t.name for t in shadow.data] == ["ShadowNodes", "ShadowTwoHead", "TwoHeadElementsMiddleNodeTrace"]
    assert tuple(shadow.data[0].x) == (9.0,)
    G._UpdateNodes(fig, data)
    assert tuple(fig.data[0].x) == (9.25,)


@pytest.mark.parametrize("vertical", [1, 2])
def test_other_vertical_axes(vertical):
    fiber_beam()
    data = G._GetOpsData("", VerticalAxis=vertical)
    fig = go.Figure()
    G._PlotQuivers(fig, data, 1)
    G._PlotIPoints(fig, data)
    G._PlotFiberSection(fig, data)
    assert [t.type for t in fig.data] == ["scatter3d", "scatter3d", "cone", "cone", "cone", "scatter3d", "scatter3d"]
    # the column stands along the vertical axis of the figure
    ip = fig.data[5]
    vertical_column = {1: ip.x, 2: ip.y}[vertical]
    assert plain(vertical_column) == pytest.approx([0.0, 1.5, 3.0])


def test_a_frame_without_fiber_sections():
    rm.frame_3d()
    data = G._GetOpsData("")
    fig = go.Figure()
    G._PlotFiberSection(fig, data)
    assert fig.data == ()
    G._PlotIPoints(fig, data)
    (ip,) = fig.data
    assert plain(ip.x) == [0.0, 2.0, 4.0] and plain(ip.z) == [3.0, 3.0, 3.0]   # the force-based beam 2


def test_a_user_model_has_no_sections_fibers_or_axes_to_draw():
    from quorvane import Meshbook

    Meshbook.BaseData(nodeCoordDict={1: [0.0, 0.0, 0.0], 2: [0.0, 0.0, 3.0], 3: [3.0, 0.0, 3.0], 4: [3.0, 3.0, 3.0]},
                      eleNodesDict={1: [1, 2], 2: [2, 3, 4]})
    data = G._GetOpsData("")
    fig = go.Figure()
    G._PlotIPoints(fig, data)
    G._PlotFiberSection(fig, data)
    assert fig.data == ()
    G._PlotLegend(fig, data, True, True)
    assert "Fiber Sections" not in [t.name for t in fig.data]


@pytest.mark.parametrize("figure", [go.Figure, go.FigureWidget])
def test_large_models_are_stored_as_plotly_checks_them(figure):
    n = 600
    section = [v for k in range(4) for v in (0.1 * k, -0.05 * k, 0.002, float(1 + k // 2), 0.0, 0.0)]
    data = {"NodesTags": list(range(n + 400)), "AllEleNodes": list(range(n + 1)),
            "NodeCoordDict": {t: [float(t), 0.0, math.sin(t)] for t in range(n + 400)},
            "EleTagNodes": {t: [t, t + 1] for t in range(n)}, "TwoHeadElements": list(range(n)), "DimNumb": 3,
            "EleAxis": {t: [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]] for t in range(n)},
            "EleSectionLocations": {t: [0.0, 0.5, 1.0] for t in range(n)},
            "EleSectionTag": {t: [1, 1, 1] for t in range(n)}, "EleIPWeights": {t: [0.25, 0.5, 0.25] for t in range(n)},
            "EleFiberData": {t: section * 3 for t in range(n)}}
    fig = figure()
    G._PlotNodes(fig, data, True, [n + 5], ["five"], True, {n + 7: "red"}, {}, False)
    G._PlotQuivers(fig, data, 1)
    G._PlotIPoints(fig, data)
    G._PlotFiberSection(fig, data)
    assert [len(t.x) for t in fig.data] == [399, 6 * n, 3 * n, 2 * n, 2 * n, 2 * n, 3 * n, 12 * n]
    xy = fig.data[1]
    assert xy.x[6 * 17] == (17.0 + 18.0) / 2 and xy.x[6 * 17 + 2] is None
    assert fig.data[0].marker.color[6] == "red" and fig.data[0].text[4] == str(n + 5)
    assert fig.data[0].hovertext[4].endswith("UserData: five")
    assert_stored_as_plotly_checks_it(fig)
