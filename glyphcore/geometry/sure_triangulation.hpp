// Whether the native triangulation of a shell polygon (shell_projection, then
// Qhull's Delaunay of the projected points) surely succeeds, decided from the
// points alone without running Qhull. Plain C++.
//
// Qhull fails on input that is flat, or nearly so, within its own rounding:
// points nearly on one line, or distinct points nearly on top of each other,
// both measured against the size of the coordinates it is given. The answer
// is true only far from either: the projected polygon has a width of at least
// a thousandth of its length, its length is at least a millionth of its
// largest coordinate, and any two of its points are either the same point or
// apart by at least a thousandth of its length. Each margin stands several
// orders of magnitude clear of where Qhull was seen to fail. False means only
// "not sure"; the caller then triangulates.
#pragma once

#include <cstddef>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

// `points`: a shell's coordinates in node order (components within
// kMaxCoordinate, as vector3.hpp asks; any that is not finite answers false).
bool surely_triangulated(const Vec3 *points, std::size_t count);

}  // namespace glyphcore::geometry
