// One deformed-shape figure: the model and its displacements read in one
// catch-all, the scene fitted to the displaced coordinates, the grey wire
// shadow under the displaced element families, the legend entries and the
// constraint links, each step in its own catch-all; the figure's widget is
// closed when the call ends.
#include "common/gc_pause.hpp"
#include "figures/shared/drawing_steps.hpp"
#include "figures/shared/entry_call.hpp"
#include "figures/shared/hover_texts.hpp"
#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"
#include "figures/shared/scene_fit.hpp"
#include "figures/warpview/warpview.hpp"

namespace warpview {

namespace {

void deformed_shape(py::object plotmode, py::kwargs kwargs) {
    // The figure's columns, the model and the page are all new objects that
    // stay reachable until the call returns: no collection runs midway.
    qv::GcPause gc_pause;
    const qv::ModuleHome &h = home();
    figures::EntryCall call =
        figures::begin_entry(h, plotmode, kwargs, deformed_shape_options(), {1, 2, 3, 4, 5, 6});
    py::dict &o = call.options;
    // Only the element hover texts are brought to the length of their tags.
    o["elements_data"] = figures::filled_hover_texts(o["elements_data_tag"], o["elements_data"]);

    py::object fig = figures::new_white_figure(h, figures::plotmode_is(plotmode, {1, 2, 3}));
    figures::with_widget_closed(fig, [&] {
        py::object model;
        bool read = figures::guarded(figures::kModelReadFailed, [&] {
            model = h.global("_GetOpsData")(o["TCL_datafile"], py::arg("VerticalAxis") = o["vertical_axis"]);
            py::object displaced =
                h.global("_GetOpsDisp")(model, o["scale_factor"], o["vertical_axis"], o["TCL_datafile"]);
            model = model | displaced;
        });
        if (!read) return;

        figures::fit_scene(h, fig, figures::scene_ranges(model["NodeCoordDispDict"]), model["DimNumb"], true);
        figures::draw_guarded_wire_shadow(h, fig, model, o);
        figures::draw_families(h, fig, model, figures::family_arguments(o, call.maps), false,
                               figures::kEachFamilyGuarded);
        figures::draw_legend_and_links(h, fig, model, o);

        figures::dress_and_output(h, fig, plotmode, o, o["title"], figures::kDeformedShapeLook);
    });
}

}  // namespace

void register_deformed_shape(py::module_ &m) {
    const char *doc = figures::option_docstring(
        "Draws the deformed shape of the model over a grey shadow of the undeformed model, as an interactive 3-D "
        "figure.\nEach element is drawn at its nodes' coordinates plus scale_factor times their displacements; a node\n"
        "that belongs to no element (a rigid diaphragm's retained node, say) appears only in the grey shadow,\n"
        "undisplaced.",
        figures::kStaticPlotmodeHelp, deformed_shape_options());
    m.def("Warpview", &deformed_shape, doc, py::arg("plotmode") = 3);
}

}  // namespace warpview
