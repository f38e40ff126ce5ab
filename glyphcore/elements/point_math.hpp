// Arithmetic and comparison on coordinate values as the interpreter does
// them, with a plain C++ path for floats.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

// (a + b) / 2, true division.
py::object mean_of(py::handle a, py::handle b);
// column.add(mean_of(a, b)), without a float object for two floats.
void add_mean(plotkit::TableColumn &column, py::handle a, py::handle b);

// bool(a == b)
bool same_value(py::handle a, py::handle b);

}  // namespace glyphcore::elements
