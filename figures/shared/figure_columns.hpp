// Reading the columns of a trace's plotly JSON: numpy arrays, columns of
// Python objects, the one text a column may hold at every point, the number
// of points.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

bool is_ndarray(const py::handle &value);

// A numpy array of Python objects as a list (which the JSON encoder writes
// directly); any other value as it is.
py::object plain_column(const py::handle &value);

// The one text every entry of `column` (a list or tuple) holds when it holds
// `count` entries, all of them exactly str and equal; otherwise a null object.
py::object single_text(const py::object &column, Py_ssize_t count);

// The number of points of a trace: the shortest of its x, y and z columns
// (plotly.js draws no more), or -1 when it has none of them.
Py_ssize_t point_count(const py::dict &trace);

}  // namespace figures
