// `plotmode`: which figure class an entry function makes and how it outputs
// the figure. Values are compared by numeric equality (2.0 counts as 2).
#pragma once

#include <pybind11/pybind11.h>

#include <initializer_list>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

// True when `plotmode` equals one of `modes`.
bool plotmode_is(const py::handle &plotmode, std::initializer_list<int> modes);

// Raises ValueError naming the allowed values unless `plotmode` equals one of
// them; entry functions check before they do any work.
void require_plotmode(const py::handle &plotmode, std::initializer_list<int> allowed);

// A new empty figure of the module's `_go`: a FigureWidget when
// `widget` is true (a plain Figure where the widget library is missing),
// else a Figure.
py::object new_figure(const qv::ModuleHome &home, bool widget);

}  // namespace figures
