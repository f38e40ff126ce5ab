// The standard look every interactive figure gets after its drawing: title in
// the product anchor, size, legend, scene axes, margins, the product logo and
// the invisible link over it.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

struct DressingLook {
    double title_y = 0.99;
    int title_size = 25;
    double logo_x = 0.01;
    double logo_y = 0.91;
    // The model figure sets the legend and the margins in calls of their own
    // (legend, scene, margins); the other figures set legend and margins in
    // one call before the scene.
    bool margins_apart = false;
    bool logo_link = true;
};

// Dresses `fig` (the title text already anchored).
void dress_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &title_text,
                  const py::object &width, const py::object &height, const DressingLook &look);

// The logo file at the module's `_Logpath`, as a data address for an image.
py::str logo_data_address(const qv::ModuleHome &home);

}  // namespace figures
