// The event annotation: the announcement text and link of the module globals
// `_Event` and `_EventLink`, escaped, at the bottom left of the figure.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

void add_event_annotation(const qv::ModuleHome &home, const py::object &fig);

}  // namespace figures
