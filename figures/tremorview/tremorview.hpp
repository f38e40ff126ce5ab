// The mode-shape module: Tremorview(plotmode=3, **kwargs).
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"
#include "figures/shared/entry_options.hpp"

namespace tremorview {

namespace py = pybind11;

const qv::ModuleHome &home();

// The mode shape's option column, in the order the options are read.
const figures::OptionTable &mode_shape_options();

// The period of the drawn mode, 2 * pi / (last eigenvalue) ** 0.5, in the
// interpreter's arithmetic with the module's `_math.pi`. An empty list, or a
// last value that is not greater than zero, gives no period: one line says
// why and a null object is returned.
py::object mode_period(const qv::ModuleHome &home, const py::object &eigenvalues);

// The figure title: the anchored title, the mode number and the period
// rounded to `round_digit` places by the built-in rounding.
py::object mode_shape_title(const py::object &anchored_title, const py::object &mode_number,
                            const py::object &period, const py::object &round_digit);

void register_mode_shape(py::module_ &m);

}  // namespace tremorview
