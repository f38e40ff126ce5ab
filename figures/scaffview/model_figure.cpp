/*
 * Registers Scaffview, which reads a model file through the module's _GetOpsData and draws it into
 * a new figure. The entry call checks the plotmode and fills the options, and the hover texts are
 * filled before any drawing. Inside with_widget_closed the model is read, the scene is fitted to
 * the node coordinates, and the overlays and element families are drawn. The figure is then
 * dressed, annotated and output, but a failed read returns early and nothing is output.
 */
#include "figures/scaffview/model_figure.hpp"

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "figures/scaffview/scaffview.hpp"
#include "figures/shared/dressing.hpp"
#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/event_annotation.hpp"
#include "figures/shared/hover_texts.hpp"
#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"
#include "figures/shared/scene_fit.hpp"

namespace scaffview {

namespace {

using figures::guarded;

// The overlays around the element families and the families themselves, in
// their order, each step in its own catch-all (the solid elements excepted).
void draw_model(const qv::ModuleHome &h, const py::object &fig, const py::object &model, const py::dict &o,
                const figures::StyleMaps &maps) {
    // Every step here draws in colour; the same flag goes to the nodes, the families and the
    // constraint links.
    const bool plotgray = false;
    py::object quivers = o["quivers_size"];
    // Only exact types pass: a quivers_size of True is a bool rather than an int, so no quivers
    // are drawn, while 0.5 or 2 draws them.
    if (Py_IS_TYPE(quivers.ptr(), &PyLong_Type) || Py_IS_TYPE(quivers.ptr(), &PyFloat_Type))
        guarded("Error in plotting quivers", [&] { h.call("_PlotQuivers", fig, model, quivers); });
    guarded("Error in plottig Fiber Sections", [&] {
        // Only True or 1 draws the fibers; None leaves them out.
        if (qv::equals_true(o["plot_fibers"])) h.call("_PlotFiberSection", fig, model);
    });
    guarded("Error in plotting Nodes", [&] {
        h.global("_PlotNodes")(fig, model, o["show_nodes_tag"], o["nodes_data_tag"], o["nodes_data"],
                               o["onhover_message"], maps.nodes_tag_color_dict, maps.nodes_tag_size_dict,
                               py::arg("plotgray") = py::bool_(plotgray));
    });
    figures::draw_families(h, fig, model, figures::family_arguments(o, maps), plotgray, figures::kSolidsUnguarded);
    guarded("Error in plotting Integration points", [&] {
        if (qv::equals_true(o["plot_integration_points"])) h.call("_PlotIPoints", fig, model);
    });
    guarded(figures::kLegendFailed, [&] {
        if (qv::equals_true(o["plot_legends"]))
            h.call("_PlotLegend", fig, model, o["plot_integration_points"], o["plot_fibers"]);
    });
    figures::draw_constraint_links(h, fig, model, o, plotgray);
}

void model_figure(py::object plotmode, py::kwargs kwargs) {
    // The figure's columns, the model and the page are all new objects that
    // stay reachable until the call returns: no collection runs midway.
    qv::GcPause gc_pause;
    const qv::ModuleHome &h = home();
    figures::EntryCall call = figures::begin_entry(h, plotmode, kwargs, model_figure_options(), {1, 2, 3, 4, 5, 6});
    py::dict &o = call.options;
    // These are filled here, before any drawing step reads them.
    o["elements_data"] = figures::filled_hover_texts(o["elements_data_tag"], o["elements_data"]);
    o["nodes_data"] = figures::filled_hover_texts(o["nodes_data_tag"], o["nodes_data"]);

    py::object fig = figures::new_white_figure(h, figures::plotmode_is(plotmode, {1, 2, 3}));
    figures::with_widget_closed(fig, [&] {
        py::object model;
        bool read = guarded(figures::kModelReadFailed, [&] {
            model = h.global("_GetOpsData")(o["TCL_datafile"], py::arg("VerticalAxis") = o["vertical_axis"]);
        });
        // After a failed read the lambda returns before any drawing, so the figure is neither
        // dressed nor output.
        if (!read) return;

        // The scene is fitted before drawing, from the node coordinates and the model's dimension
        // count.
        figures::fit_scene(h, fig, figures::scene_ranges(model["NodeCoordDict"]), model["DimNumb"], true);
        draw_model(h, fig, model, o, call.maps);

        figures::dress_figure(h, fig, o["title"], o["fig_width"], o["fig_height"], figures::kModelFigureLook);
        figures::add_event_annotation(h, fig);
        figures::output_dressed_figure(h, fig, plotmode, o);
    });
}

}  // namespace

void register_model_figure(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Draws the model as an interactive 3-D figure.", figures::kStaticPlotmodeHelp, model_figure_options());
    // plotmode defaults to 3; the other options come in as keyword arguments.
    m.def("Scaffview", &model_figure, doc, py::arg("plotmode") = 3);
}

}  // namespace scaffview
