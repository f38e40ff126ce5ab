// The steps the two players share: the options read with the tag-to-style
// maps, the static drawing of the model at its undeformed coordinates (each
// step in its own catch-all), the recorded steps read back, and the element
// updates of one step, in place or as new traces.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>

#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_options.hpp"
#include "figures/shared/style_maps.hpp"
#include "timehistory/reelview/step_mapping.hpp"

namespace reelview {

namespace py = pybind11;

// The option columns, in the order the options are read.
const figures::OptionTable &frame_animation_options();
const figures::OptionTable &gif_animation_options();

// Raises ValueError unless `vertical_axis` equals 1, 2 or 3 (the recorded
// vectors have a mapping for these only), and TypeError unless
// `recorderfilename` is a str or an os.PathLike (recorder_file_path), before
// anything is drawn or read; then brings `elements_data` to the length of
// `elements_data_tag`.
void check_playback_options(py::dict &options);

// `_GetOpsData(TCL_datafile, VerticalAxis=vertical_axis)` in its catch-all;
// a null object after the failure message.
py::object read_playback_model(const py::dict &options);

// The per-step mapping for the model's coordinates and the options.
StepMapper step_mapper(const py::object &model, const py::dict &options);

// Which drawings of the static figure failed in their catch-all: their
// traces are not moved afterwards.
struct StaticFailures {
    figures::FamilyFailures families;
    bool links = false;
};

// The grey wire shadow (when `draw_wire_shadow` == True), the four element
// families, the legend entries (when `with_legend`) and the constraint links.
StaticFailures draw_static_model(const py::object &fig, const py::object &model, const py::dict &options,
                                 const figures::StyleMaps &maps, bool with_legend);

// `_RecorderReadStepListAll(recorderfilename)` through the module global;
// when it holds no step, prints that there is nothing to play and returns
// an empty list.
py::list read_steps_to_play(const py::dict &options);

// tqdm's console bar over `steps`, imported at the time of the call.
py::object progress_over(const py::list &steps);

// The five element updates of one step, in their order (zero-length, links,
// two-node, shell, volume), each with `target` as its figure argument (None
// for new traces, the figure to move it in place); a family whose static
// drawing failed is left out. `on_result` gets each update's result.
void update_elements(const py::object &target, const py::object &model, const py::dict &options,
                     const StaticFailures &failed, const std::function<void(const py::object &)> &on_result);

}  // namespace reelview
