// LiveviewObj(plotmode=7, **kwargs): reads the running model, draws it once,
// dresses and outputs the figure, and keeps figure, model and the two options
// the updates need in the module globals.
#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_arguments.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"
#include "figures/shared/scene_fit.hpp"
#include "timehistory/liveview/liveview.hpp"

namespace liveview {

namespace {

using figures::guarded;

const char *const kPlotmodeHelp =
    "plotmode: 1, 2, 3 and 7 make a FigureWidget, 4, 5, 6 and 8 a Figure; 1 and 4 show the figure,\n"
    "    2 and 5 draw it in a notebook, 3 and 6 write it as an HTML file, 7 and 8 hand it to the\n"
    "    notebook's display (default 7: a widget that follows LiveviewUpdate in place).";

// The undeformed model without user hover texts, each step in its own catch-all.
void draw_model(const qv::ModuleHome &h, const py::object &fig, const py::object &model, const py::dict &o,
                const figures::StyleMaps &maps) {
    figures::draw_guarded_wire_shadow(h, fig, model, o);
    figures::draw_families(h, fig, model, figures::family_arguments_without_texts(o, maps), false,
                           figures::kEachFamilyGuarded);
    figures::draw_legend_and_links(h, fig, model, o);
}

void live_figure(py::args args, py::kwargs kwargs) {
    const qv::ModuleHome &h = home();
    figures::PlotmodeCall given = figures::plotmode_call("LiveviewObj", args, kwargs, py::int_(7));
    const py::object &plotmode = given.plotmode;
    figures::EntryCall call =
        figures::begin_entry(h, plotmode, given.kwargs, live_figure_options(), {1, 2, 3, 4, 5, 6, 7, 8});
    py::dict &o = call.options;

    py::object fig = figures::new_white_figure(h, figures::plotmode_is(plotmode, {1, 2, 3, 7}));
    py::object model;
    bool read = guarded(figures::kModelReadFailed, [&] {
        model = h.global("_GetOpsData")(py::str(""), py::arg("VerticalAxis") = o["vertical_axis"]);
    });
    if (!read) return;
    // The kept state changes as one, and only once there is a model to keep:
    // a failed read leaves the earlier figure, model and options working
    // together for the updates.
    h.bind(kVerticalAxis, o["vertical_axis"]);
    h.bind(kRetainedNotShown, o["not_show_retained_list"]);
    h.bind(kFigure, fig);
    h.bind(kModel, model);

    figures::SceneRanges ranges = figures::scene_ranges(model["NodeCoordDict"]);
    figures::fit_scene(h, fig, ranges, model["DimNumb"], true);
    draw_model(h, fig, model, o, call.maps);
    // Plotmodes 7 and 8 have no output of the static figures: the figure goes
    // to the notebook's display instead, without a configuration.
    figures::dress_and_output(h, fig, plotmode, o, o["title"], figures::kDeformedShapeLook);
    if (figures::plotmode_is(plotmode, {7, 8})) figures::display_figure(h, fig);
}

}  // namespace

void register_live_figure(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Draws the running model into the live figure the module keeps and outputs it; LiveviewUpdate then\n"
        "moves that figure to the current displacements after each analysis step.",
        kPlotmodeHelp, live_figure_options());
    m.def("LiveviewObj", &live_figure, doc);
}

}  // namespace liveview
