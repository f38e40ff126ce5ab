// The live-figure module: a figure drawn once by LiveviewObj and kept in the
// module, whose traces LiveviewUpdate moves after each analysis step.
#pragma once

#include <pybind11/pybind11.h>

#include "common/module_home.hpp"
#include "figures/shared/entry_options.hpp"

namespace liveview {

namespace py = pybind11;

const qv::ModuleHome &home();

// The module globals the two functions share.
inline constexpr const char *kFigure = "_figReal";                           // the kept figure
inline constexpr const char *kModel = "_allData";                            // its model dictionary
inline constexpr const char *kVerticalAxis = "GVerticalAxis";                // the model's vertical axis
inline constexpr const char *kRetainedNotShown = "Gnot_show_retained_list";  // retained nodes without links

// The option columns, in the order the options are read.
const figures::OptionTable &live_figure_options();
const figures::OptionTable &live_update_options();

void register_live_figure(py::module_ &m);
void register_live_update(py::module_ &m);

}  // namespace liveview
