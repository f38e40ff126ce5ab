// The interpreter's route of the geometry functions: the same algorithm on
// values that are not plain numbers (other number types, ints too large for
// a double, custom sequences) or when a function it calls has been replaced.
// It works with the interpreter's arithmetic on the values as given, calls
// the other functions through the module globals at call time, and raises and
// prints what the interpreter would.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::geometry {

namespace py = pybind11;

py::object perpendicular_interpreted(py::object P, py::object a, py::object L);
py::object side_line_interpreted(py::object coords, py::object plate_nodes, py::object line_nodes);
py::object parallel_interpreted(py::object V1, py::object V2);

py::tuple shell_test_interpreted(py::object xs, py::object ys, py::object zs);
py::object shell_simplices_interpreted(py::object points);
// The points' coordinates `axis_a` and `axis_b` triangulated through the
// module's _Delaunay: its simplices as a list of lists.
py::object delaunay_triangles(py::handle points, int axis_a, int axis_b);

py::object outside_plate_interpreted(py::object coords, py::object elenodes, py::object plate_nodes);
py::list side_plates_interpreted(py::object coords, py::object elenodes);
py::list outline_interpreted(py::object coords, py::object plate);

}  // namespace glyphcore::geometry
