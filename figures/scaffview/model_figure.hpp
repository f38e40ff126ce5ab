// The model figure: Scaffview(plotmode=3, **kwargs).
#pragma once

#include <pybind11/pybind11.h>

namespace scaffview {

namespace py = pybind11;

void register_model_figure(py::module_ &m);

}  // namespace scaffview
