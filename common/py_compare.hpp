// Comparisons as the interpreter makes them in an `if`: the rich comparison,
// then the truth of its result (no identity shortcut, so a NaN is not equal
// to itself and a result such as an array decides by its own truth rule).
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

bool py_compare(py::handle a, py::handle b, int op);

inline bool py_eq(py::handle a, py::handle b) { return py_compare(a, b, Py_EQ); }
inline bool py_ne(py::handle a, py::handle b) { return py_compare(a, b, Py_NE); }
inline bool py_lt(py::handle a, py::handle b) { return py_compare(a, b, Py_LT); }

}  // namespace qv
