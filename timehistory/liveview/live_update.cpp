// LiveviewUpdate(**kwargs): reads the current displacements of the running
// model, merges them into the kept model dictionary and moves the kept
// figure's traces in place; the scene widens when the displaced model no
// longer fits, and the title text is set again. Nothing is drawn anew.
#include "common/py_compare.hpp"
#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_arguments.hpp"
#include "figures/shared/entry_options.hpp"
#include "figures/shared/scene_fit.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

using figures::guarded;

// Rebinds the kept model to its union with the fresh displacement entries;
// false (after the read message) when the read or the union fails.
bool merge_displacements(const qv::ModuleHome &h, const py::object &scale_factor) {
    return guarded(figures::kModelReadFailed, [&] {
        py::object model = h.global(kModel);
        py::object disp = h.global("_GetOpsDisp")(model, scale_factor,
                                                  py::arg("VerticalAxis") = h.global(kVerticalAxis));
        PyObject *merged = PyNumber_Or(model.ptr(), disp.ptr());
        if (!merged) throw py::error_already_set();
        h.bind(kModel, py::reinterpret_steal<py::object>(merged));
    });
}

// The five families, each moved in its own catch-all.
void move_families(const qv::ModuleHome &h, const py::object &fig, const py::object &model,
                   const py::object &tresholdslist) {
    guarded("Error in Updating ZeroLenght Elements",
            [&] { h.call("_UpdateZeroLengthElement", fig, model, tresholdslist); });
    guarded("Error in Updating Constrained Elements", [&] {
        h.call("_UpdatePlotRigids", fig, model, py::arg("RetainedNotPlot") = h.global(kRetainedNotShown));
    });
    guarded("Error in Updating Two Head Elements", [&] { h.call("_UpdateTwoHeadElements", fig, model); });
    guarded("Error in Updating Shell elements", [&] { h.call("_UpdateShellElements", fig, model); });
    guarded("Error in Updating Volume elements", [&] { h.call("_UpdateVolumeElements", fig, model); });
}

void live_update(py::args args, py::kwargs kwargs) {
    figures::require_keywords_only("LiveviewUpdate", args);
    const qv::ModuleHome &h = home();
    py::dict o = figures::resolve_options(h, kwargs, live_update_options());
    if (!merge_displacements(h, o["scale_factor"])) return;

    py::object model = h.global(kModel);
    py::object fig = h.global(kFigure);
    figures::SceneRanges ranges = figures::scene_ranges(model["NodeCoordDispDict"]);
    if (qv::equals_true(o["auto_zoom"])) figures::fit_scene(h, fig, ranges, model["DimNumb"], false);
    move_families(h, fig, model, o["tresholdslist"]);
    fig.attr("update_layout")(py::arg("title") = py::dict(py::arg("text") = figures::anchored_title(o["title"])));
}

}  // namespace

void register_live_update(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Moves the live figure of LiveviewObj to the current displacements of the running model; call it\n"
        "after each analysis step. Keyword options only.",
        nullptr, live_update_options());
    m.def("LiveviewUpdate", &live_update, doc);
}

}  // namespace liveview
