// Whether a set of nodes spans one plane (a shell element), and the coordinate
// plane a shell's polygon is projected on for triangulation. Plain C++.
//
// Both compare directions, not vectors: every parallel test applies the fixed
// tolerance to the unit vectors, so a flat shell passes whatever the size of
// its coordinates (millimetre models included).
#pragma once

#include <cstddef>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

enum class ShellVerdict {
    Shell,             // in one plane and not on one line
    TooFew,            // fewer than three nodes
    AllOnEachOther,    // every node at the place of node 0
    AlongEachOther,    // every node on one line
    NotInPlane,        // a node off the plane of the others
};

struct ShellTest {
    ShellVerdict verdict;
    std::size_t first_other;  // the first node away from node 0 (Vec1 = it - node 0)
    std::size_t spanning;     // the first node off that line (Vec2 = it - node 0)
    Vec3 normal;              // Vec2 x Vec1, when verdict is Shell
};

ShellTest test_shell(const Vec3 *nodes, std::size_t count);

// Whether a four- or nine-node element is a shell that is only slightly
// warped: every node lies within `share` of the longest side of its corner
// quadrilateral (nodes 0 to 3 in order) from the plane through its first three
// nodes not on one line. A plane shell passes; nodes that span no plane, and
// coordinates that are not finite or exceed kMaxCoordinate, do not. The
// bound is far below what any solid element reaches: a tetrahedron's fourth
// node stands off the plane of the other three by about 80% of its edge.
bool nearly_planar(const Vec3 *nodes, std::size_t count, double share);

// The triangulation plane of a shell polygon: points 0, `second` (the first
// point elsewhere) and `third` (the first point off their line) span it with
// the normal (second - 0) x (third - 0).
enum class ProjectionFailure { None, AllOnEachOther, AllInLine };

struct ShellProjection {
    ProjectionFailure failure;
    std::size_t second, third;
    Vec3 normal;
    // The coordinates kept for the 2-D points: (0, 1), (0, 2) or (1, 2).
    int axis_a, axis_b;
};

ShellProjection shell_projection(const Vec3 *points, std::size_t count);

// The plane by the normal's components: x-y unless its z component is 0, then
// x-z when its x component is 0 too, else y-z. A component that is only
// rounding noise (below 1e-10 of the normal's length) counts as 0: the plane
// is then the one facing the normal's largest component.
void projection_axes(const Vec3 &normal, int &axis_a, int &axis_b);

}  // namespace glyphcore::geometry
