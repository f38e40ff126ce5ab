// The vector functions of the drawing module on the interpreter's objects:
// the arithmetic is the interpreter's own (ints stay ints), and a function
// that calls another calls the module global of that name. Shared by the
// geometry functions and their interpreter routes.
#pragma once

#include <pybind11/pybind11.h>

#include "common/py_access.hpp"

namespace glyphcore::geometry {

namespace py = pybind11;

py::tuple vec(py::handle Point1, py::handle Point2);   // _Vec
py::tuple vec_product(py::handle V1, py::handle V2);   // _VecProduct
py::object dot_product(py::handle V1, py::handle V2);  // _DotPrdct
py::object vec_size(py::handle V);                     // _VecSize

// Whether two vectors (objects whose items 0 to 2 are numbers) point along
// one line, for the shell test, the shell triangulation and the face search:
// the module's own parallel test applied to their unit vectors (tuples of
// floats; a zero vector as it is), so that its tolerance holds for the angle
// between them whatever their lengths. A parallel test a caller has put in
// place of `_isParallel` is asked with the vectors as they are.
py::object parallel_directions(py::handle a, py::handle b);

// float(x)
double float_of(py::handle x);

// (1, -1)[x < 0]
int sign_of(py::handle x);

}  // namespace glyphcore::geometry
