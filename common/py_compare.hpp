// Comparisons as the interpreter makes them in an `if`: the rich comparison,
// then the truth of its result (no identity shortcut, so a NaN is not equal
// to itself and a result such as an array decides by its own truth rule).
// Errors of a custom __eq__ propagate.
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

bool py_compare(py::handle a, py::handle b, int op);

inline bool py_eq(py::handle a, py::handle b) { return py_compare(a, b, Py_EQ); }
inline bool py_ne(py::handle a, py::handle b) { return py_compare(a, b, Py_NE); }
inline bool py_lt(py::handle a, py::handle b) { return py_compare(a, b, Py_LT); }

// The package tests its flags and sentinels by `==`: a flag counts as set when
// it equals True (True or 1) and as cleared when it equals False (False or 0),
// each test on its own, so None is neither.
inline bool equals(py::handle a, py::handle b) { return py_eq(a, b); }
inline bool equals_true(py::handle value) { return py_eq(value, Py_True); }
inline bool equals_false(py::handle value) { return py_eq(value, Py_False); }
inline bool equals_none(py::handle value) { return py_eq(value, Py_None); }
bool equals_empty_list(py::handle value);  // value == []
bool equals_empty_str(py::handle value);   // value == ""

}  // namespace qv
