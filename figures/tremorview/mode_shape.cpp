// One mode-shape figure: the model and the mode shape read without a
// catch-all, the period of the mode, the scene fitted to the mode-shape
// coordinates, the grey wire shadow and the element families in one
// catch-all, the legend entries and the constraint links, and a title that
// carries the mode number and the period; the figure's widget is closed when
// the call ends.
#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/hover_texts.hpp"
#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"
#include "figures/shared/scene_fit.hpp"
#include "figures/tremorview/tremorview.hpp"

namespace tremorview {

namespace {

void mode_shape(py::object plotmode, py::kwargs kwargs) {
    // The figure's columns, the model and the page are all new objects that
    // stay reachable until the call returns: no collection runs midway.
    qv::GcPause gc_pause;
    const qv::ModuleHome &h = home();
    figures::EntryCall call = figures::begin_entry(h, plotmode, kwargs, mode_shape_options(), {1, 2, 3, 4, 5, 6});
    py::dict &o = call.options;
    py::object scale = o["scale_factor"];

    py::object model = h.global("_GetOpsData")(o["TCL_datafile"], py::arg("VerticalAxis") = o["vertical_axis"]);
    py::object shape =
        h.global("_GetOpsEigens")(model, o["mode_number"], o["round_digit"], scale,
                                  py::arg("VerticalAxis") = o["vertical_axis"], py::arg("dataFile") = o["TCL_datafile"]);
    // The reader has printed why it has no mode shape.
    if (shape.is_none()) return;
    model = model | shape;
    py::object period = mode_period(h, model["EigenValues"]);
    if (!period) return;

    // Only the element hover texts are brought to the length of their tags.
    o["elements_data"] = figures::filled_hover_texts(o["elements_data_tag"], o["elements_data"]);
    py::object fig = figures::new_white_figure(h, figures::plotmode_is(plotmode, {1, 2, 3}));
    figures::with_widget_closed(fig, [&] {
        figures::fit_scene(h, fig, figures::scene_ranges(model["NodeCoordDispDict"]), model["DimNumb"], true);

        figures::guarded("Error in ModeShape Plotting", [&] {
            if (qv::equals_true(o["draw_wire_shadow"])) figures::draw_wire_shadow(h, fig, model);
            figures::draw_families(h, fig, model, figures::family_arguments(o, call.maps), false,
                                   figures::kNoFamilyGuarded);
        });
        figures::draw_legend_and_links(h, fig, model, o);

        py::object title = mode_shape_title(o["title"], o["mode_number"], period, o["round_digit"]);
        figures::dress_and_output(h, fig, plotmode, o, title, figures::kModeShapeLook);
    });
}

}  // namespace

void register_mode_shape(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Draws one mode shape of the model over a grey shadow of the undeformed model, as an interactive 3-D "
        "figure\nwhose title carries the mode number and its period.",
        figures::kStaticPlotmodeHelp, mode_shape_options());
    m.def("Tremorview", &mode_shape, doc, py::arg("plotmode") = 3);
}

}  // namespace tremorview
