// Python's `==` as the package tests its flags and sentinels: a flag counts as
// set when it equals True (True or 1) and as cleared when it equals False
// (False or 0), each test on its own, so None is neither; a list or text is
// tested against [] or "" the same way. Errors of a custom __eq__ propagate.
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

// bool(a == b), the expression's own result (no identity shortcut, so a NaN
// never equals itself)
bool equals(py::handle a, py::handle b);

bool equals_true(py::handle value);        // value == True
bool equals_false(py::handle value);       // value == False
bool equals_none(py::handle value);        // value == None
bool equals_empty_list(py::handle value);  // value == []
bool equals_empty_str(py::handle value);   // value == ""

}  // namespace qv
