// The drawing steps the figure entry functions share: the catch-all around
// one step, the element families drawn in their order, the wire shadow, the
// legend entries and the constraint links. Every drawing function is the
// module global of its name, looked up when the step runs.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>

#include "common/module_home.hpp"
#include "figures/shared/style_maps.hpp"

namespace figures {

namespace py = pybind11;

// Runs `step` inside a catch-all of Exception; when it fails, prints
// `message` and returns false (the traces it added stay in the figure).
bool guarded(const char *message, const std::function<void()> &step);

// The message that ends a call whose model read failed.
inline constexpr const char *kModelReadFailed = "Err: Error in reading data from OpenSees or TCL data file";

// What the four element-family drawing functions receive after the figure
// and the model, from the resolved options and the tag-to-style maps.
struct FamilyArguments {
    py::object show_elemens_tag, draw_nodes, show_nodes_tag, nodes_data_tag, nodes_data, elements_data_tag,
        elements_data, onhover_message, elements_width;
    StyleMaps maps;
    // Everything after the first three options is passed by keyword (the
    // live figure); a data list left null is then a new empty list per call.
    bool by_keyword = false;
};

FamilyArguments family_arguments(const py::dict &options, const StyleMaps &maps);

// The same for a figure without user hover texts: the data lists are new
// empty lists in every call, and the options after the first three go by
// keyword.
FamilyArguments family_arguments_without_texts(const py::dict &options, const StyleMaps &maps);

// The message printed when a family's drawing fails; a null message draws
// that family without a catch-all of its own (its error reaches the caller,
// or the catch-all around the whole road).
struct FamilyMessages {
    const char *zero_length, *two_node, *shell, *volume;
};

// Each family in its own catch-all, the solid elements included.
inline constexpr FamilyMessages kEachFamilyGuarded = {
    "Error in Plotting ZeroLenght Elements", "Error in plotting Two Head Elements", "Error in plotting Shell elements",
    "Error in plotting Volume elements"};
// The model figure: the solid elements without a catch-all.
inline constexpr FamilyMessages kSolidsUnguarded = {kEachFamilyGuarded.zero_length, kEachFamilyGuarded.two_node,
                                                     kEachFamilyGuarded.shell, nullptr};
// No family has a catch-all of its own.
inline constexpr FamilyMessages kNoFamilyGuarded = {nullptr, nullptr, nullptr, nullptr};

// Which family drawings ended in their catch-all (their message printed).
struct FamilyFailures {
    bool zero_length = false, two_node = false, shell = false, volume = false;
};

// Draws the zero-length, two-node, shell and volume elements, in that order,
// with `plotgray` as the grey-look switch (the two line families also get
// the line width). Returns which of them failed in their catch-all.
FamilyFailures draw_families(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                   const FamilyArguments &args, bool plotgray, const FamilyMessages &messages);

// `_PlotWireShadow(fig, model)`.
void draw_wire_shadow(const qv::ModuleHome &home, const py::object &fig, const py::object &model);

// When the option `draw_wire_shadow` == True (tested before its catch-all is
// entered): the wire shadow in a catch-all of its own.
void draw_guarded_wire_shadow(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                              const py::dict &options);

inline constexpr const char *kLegendFailed = "Error in plotting Legends";

// In its catch-all, when `plot_legends` == True: `_PlotLegend(fig, model,
// plot_integration_points=False, plot_fibers=False)`.
void draw_legend_entries(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                         const py::object &plot_legends);

// In its catch-all, when the option `show_constrained` == True:
// `_PlotRigids(fig, model, constrained_size, not_show_retained_list,
// draw_nodes, plotgray=plotgray)`. False when the step failed (its message
// printed).
bool draw_constraint_links(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                           const py::dict &options, bool plotgray);

// The two steps after the element families of the deformed-shape, mode-shape
// and time-history figures: the legend entries, then the constraint links,
// in their colours. False when the links step failed (its message printed).
bool draw_legend_and_links(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                           const py::dict &options);

}  // namespace figures
