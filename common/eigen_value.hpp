// Whether an eigenvalue is one that a real eigen solve returns: finite,
// positive, at least the smallest normal double and below the largest one. A
// solver that gave up leaves a denormal or garbage in its answer, and a dense
// solver marks an infinite eigenvalue with the largest double; none of these
// has a period or a mode shape.
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

bool is_solved_eigenvalue(double value);

enum class EigenValueKind {
    solved,  // a number that a real solve returns
    failed,  // a number that no real solve returns
    unread,  // no number this test can read (left to the caller's own rules)
};

// The kind of a Python value read as a float (its __float__ or __index__).
EigenValueKind eigenvalue_kind(py::handle value);

}  // namespace qv
