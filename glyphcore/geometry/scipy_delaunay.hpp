// The simplices of scipy.spatial.Delaunay with its default options, computed
// without the interpreter by the Qhull release that scipy runs (see
// delaunay_run.h and third_party/README.md): the same simplices in the same
// order, each with its vertices in the same order, for the same points.
#pragma once

#include <vector>

namespace glyphcore::geometry {

// True while the module's `_Delaunay` is scipy's own Delaunay and the
// installed scipy runs the Qhull release built in here.
bool scipy_delaunay_native();

// The simplices of the points (`dim` coordinates each, row after row), as
// rows of dim + 1 point indices. False when Qhull cannot triangulate them or
// a coordinate is not finite: scipy then answers for the same points.
bool scipy_delaunay(const std::vector<double> &points, int dim, std::vector<int> &simplices);

}  // namespace glyphcore::geometry
