// The model figure: Scaffview(plotmode=3, **kwargs).
#pragma once

#include <pybind11/pybind11.h>

#include "figures/shared/entry_options.hpp"

namespace scaffview {

namespace py = pybind11;

// The model figure's option column, in the order the options are read.
const figures::OptionTable &model_figure_options();

void register_model_figure(py::module_ &m);

}  // namespace scaffview
