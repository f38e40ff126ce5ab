// The native route of _meshv (solid_mesh.cpp) for callers that read the
// points themselves: the volume drawing keeps an element's triangles and
// puts its displaced points on them.
#pragma once

#include <vector>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

// True while _meshv would reach scipy's own tetrahedralisation through numpy
// (the module's _ar, _asr and _Delaunay are numpy's and scipy's own).
bool meshv_native();

// The triangles _meshv gives for these points (read as its native route
// reads them, plain numbers) with offset 0: three point indices per
// triangle, in its order. False when there are no points or Qhull cannot
// triangulate them; _meshv then answers through the interpreter.
bool meshv_triangles(const std::vector<Vec3> &points, std::vector<int> &triangles);

}  // namespace glyphcore::geometry
