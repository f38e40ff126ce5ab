/*
 * Implements the steps both players share: checking the options, reading the model through the
 * module global `_GetOpsData`, drawing the undeformed figure with each part in its own guard,
 * reading the recorded steps and replaying the element updates. draw_static_model returns a
 * StaticFailures record, and update_elements reads that same record to skip any family or link
 * trace that never got drawn. Every Python call goes through the module home, so the globals in
 * place at call time are what run.
 */
#include "timehistory/reelview/playback.hpp"

#include <string>

#include "common/console.hpp"
#include "common/module_home.hpp"
#include "common/py_compare.hpp"
#include "figures/shared/hover_texts.hpp"
#include "timehistory/reelview/recorder_file.hpp"
#include "timehistory/reelview/reelview.hpp"

namespace reelview {

void check_playback_options(py::dict &o) {
    py::object vertical_axis = o["vertical_axis"];
    bool known = false;
    // Equality is tested with qv::py_eq on the Python objects, not with a C++ cast, so any object
    // that compares equal to 1, 2 or 3 is accepted.
    for (int axis : {1, 2, 3}) known = known || qv::py_eq(vertical_axis, py::int_(axis));
    if (!known)
        throw py::value_error("vertical_axis must be 1, 2 or 3, not " + py::repr(vertical_axis).cast<std::string>());
    // The returned path is thrown away; this call is made only for its check.
    recorder_file_path(o["recorderfilename"]);  // TypeError unless a str or an os.PathLike
    o["elements_data"] = figures::filled_hover_texts(o["elements_data_tag"], o["elements_data"]);
}

py::object read_playback_model(const py::dict &o) {
    py::object model;
    // When the read fails, the caller gets a null py::object, not None, so it must test the result
    // before using it.
    bool read = figures::guarded(figures::kModelReadFailed, [&] {
        model = home().global("_GetOpsData")(o["TCL_datafile"], py::arg("VerticalAxis") = o["vertical_axis"]);
    });
    return read ? model : py::object();
}

StepMapper step_mapper(const py::object &model, const py::dict &o) {
    return StepMapper(model["NodeCoordDict"], o["scale_factor"], o["vertical_axis"]);
}

StaticFailures draw_static_model(const py::object &fig, const py::object &model, const py::dict &o,
                                 const figures::StyleMaps &maps, bool with_legend) {
    const qv::ModuleHome &h = home();
    // plotgray is fixed to false for both the family drawing and the constraint-link drawing.
    const bool plotgray = false;
    figures::draw_guarded_wire_shadow(h, fig, model, o);
    StaticFailures failed;
    failed.families = figures::draw_families(h, fig, model, figures::family_arguments(o, maps), plotgray,
                                             figures::kEachFamilyGuarded);
    // The drawing functions return true on success, so the result is negated: true here means the
    // link traces failed, and _UpdatePlotRigids will be skipped.
    failed.links = with_legend ? !figures::draw_legend_and_links(h, fig, model, o)
                               : !figures::draw_constraint_links(h, fig, model, o, plotgray);
    return failed;
}

py::list read_steps_to_play(const py::dict &o) {
    py::object steps = home().call("_RecorderReadStepListAll", o["recorderfilename"]);
    py::list all = py::list(steps);
    // The empty list is still returned after the message, so the caller's loop over steps simply
    // runs zero times.
    if (all.empty()) {
        qv::print(py::str("Nothing to play: the recorder file {} holds no recorded step")
                      .attr("format")(py::repr(o["recorderfilename"])));
    }
    return all;
}

py::object progress_over(const py::list &steps) { return qv::import_name("tqdm", "tqdm")(steps); }

void update_elements(const py::object &target, const py::object &model, const py::dict &o,
                     const StaticFailures &failed, const std::function<void(const py::object &)> &on_result) {
    const qv::ModuleHome &h = home();
    // The rigid-link update below reads not_show_retained_list from the options, so that key must
    // already be in the dict.
    if (!failed.families.zero_length) on_result(h.call("_UpdateZeroLengthElement", target, model, o["tresholdslist"]));
    if (!failed.links)
        on_result(h.call("_UpdatePlotRigids", target, model, py::arg("RetainedNotPlot") = o["not_show_retained_list"]));
    if (!failed.families.two_node) on_result(h.call("_UpdateTwoHeadElements", target, model));
    if (!failed.families.shell) on_result(h.call("_UpdateShellElements", target, model));
    if (!failed.families.volume) on_result(h.call("_UpdateVolumeElements", target, model));
}

}  // namespace reelview
