// The standard look every interactive figure gets after its drawing: title in
// the product anchor, size, legend, scene axes, margins, the product logo and
// the invisible link over it.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

// How the legend and the margins are set.
enum class LegendStep {
    WithMargins,        // one call: legend shown at its place and no margins, before the scene
    MarginsAfterScene,  // the legend in its own call, the margins in a call after the scene
    Hidden,             // only showlegend=False: no legend place, the margins left alone
};

struct DressingLook {
    double title_y = 0.99;
    int title_size = 25;
    double logo_x = 0.01;
    double logo_y = 0.91;
    LegendStep legend = LegendStep::WithMargins;
    bool logo_link = true;  // the invisible link over the logo, always at 0.01, 0.91
};

// The looks of the figure functions. The deformed shape is the reference;
// the frame animation and the live figure share it.
inline constexpr DressingLook kDeformedShapeLook{};
inline constexpr DressingLook kModeShapeLook{0.97, 15, 0.01, 0.86, LegendStep::WithMargins, true};
inline constexpr DressingLook kModelFigureLook{0.99, 25, 0.01, 0.91, LegendStep::MarginsAfterScene, true};
inline constexpr DressingLook kGifFrameLook{0.99, 25, -0.085, 1.05, LegendStep::Hidden, false};

// Dresses `fig` (the title text already anchored).
void dress_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &title_text,
                  const py::object &width, const py::object &height, const DressingLook &look);

// The logo file at the module's `_Logpath`, as a data address for an image.
py::str logo_data_address(const qv::ModuleHome &home);

}  // namespace figures
