// The deformed-shape module: Warpview(plotmode=3, **kwargs).
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"
#include "figures/shared/entry_options.hpp"

namespace warpview {

namespace py = pybind11;

const qv::ModuleHome &home();

// The deformed shape's option column, in the order the options are read.
const figures::OptionTable &deformed_shape_options();

void register_deformed_shape(py::module_ &m);

}  // namespace warpview
