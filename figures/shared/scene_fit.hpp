// Fitting a figure's 3-D scene to the model's coordinates.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

struct SceneRanges {
    py::list xrange, yrange, zrange;  // each [smallest, largest]
};

// The smallest and largest first, second and third coordinate over the
// values of `coords` (node tag -> three coordinates), compared as the
// interpreter compares them (ties go to the first value met). A model without
// nodes counts as one point at the origin.
SceneRanges scene_ranges(const py::handle &coords);

// Calls the module's `_SetBoudaries` and, when `zoom`, `_Setzoom` with the
// ranges and the model dimension.
void fit_scene(const qv::ModuleHome &home, const py::object &fig, const SceneRanges &ranges,
               const py::object &dim, bool zoom);

}  // namespace figures
