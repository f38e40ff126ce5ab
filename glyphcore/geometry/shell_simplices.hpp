// The native route of ShellSimplices, for the module function itself and for
// the shell drawing, which triangulates every shell of the family.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

namespace py = pybind11;

// The triangles ShellSimplices returns for `points3d` (rows of three indices
// into it), computed without the interpreter. False when the native route
// cannot take the points (a geometry function or _Delaunay replaced, a point
// not a list or tuple of three plain numbers, points that span no plane, or
// a projection Qhull cannot triangulate); the caller then calls the module's
// ShellSimplices, which prints and raises as the interpreter does.
bool native_shell_simplices(py::handle points3d, std::vector<int> &triangles);

// Whether the module's ShellSimplices is bound now and would take its native
// route (its geometry functions and _Delaunay the module's own and scipy's).
bool own_native_shell_simplices();

// Whether ShellSimplices, while own_native_shell_simplices(), surely answers
// triangles for a list of these points (the coordinate entries in node
// order) without printing or raising: the native route takes them and their
// triangulation surely succeeds (sure_triangulation.hpp). False means only
// "not sure". `scratch` holds the points read, kept by the caller so that a
// walk over many shells reuses one buffer.
bool shell_simplices_sure(const std::vector<py::object> &points, std::vector<Vec3> &scratch);

// The same for entries whose first three values, all exact floats, were
// already read into `read`.
bool shell_simplices_sure(const std::vector<py::object> &points, const std::vector<Vec3> &read);

}  // namespace glyphcore::geometry
