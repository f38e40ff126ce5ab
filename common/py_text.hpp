// The interpreter's text form of a value (`str`), for values that are
// Python objects; fast paths for exact ints and floats (and lists and tuples
// of them) avoid a call into the interpreter in tight loops.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace qv {

namespace py = pybind11;

std::string str_of(py::handle value);
void append_str_of(std::string &out, py::handle value);

}  // namespace qv
