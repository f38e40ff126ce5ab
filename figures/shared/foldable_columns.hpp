// Which per-point text columns of a trace may be written as one text: those
// that plotly.js draws the same for one text as for a column holding that
// text at every point. Number columns are never folded: plotly.js sizes an
// array of marker sizes differently from one size, and reads a number column
// of colours through the colour scale.
#pragma once

#include <pybind11/pybind11.h>

#include <set>
#include <string>

namespace figures {

namespace py = pybind11;

// The dotted attribute paths ("marker.color") of `trace` (a trace's plotly
// JSON of type `type`, with `count` points) whose single text may stand for
// the column.
std::set<std::string> foldable_columns(const py::dict &trace, const std::string &type, Py_ssize_t count);

}  // namespace figures
