#include "figures/scaffview/model_figure.hpp"

#include <functional>
#include <string>

#include "common/catch_all.hpp"
#include "common/console.hpp"
#include "common/py_compare.hpp"
#include "figures/scaffview/scaffview.hpp"
#include "figures/shared/dressing.hpp"
#include "figures/shared/entry_options.hpp"
#include "figures/shared/hover_texts.hpp"
#include "figures/shared/output.hpp"
#include "figures/shared/plotmode.hpp"
#include "figures/shared/scene_fit.hpp"
#include "figures/shared/style_maps.hpp"

namespace scaffview {

namespace {

using figures::default_bool;
using figures::default_empty_list;
using figures::default_int;
using figures::default_none;
using figures::default_str;

const figures::OptionTable &model_figure_options() {
    static const figures::OptionTable table = {
        {"vertical_axis", default_int(3)},
        {"fig_width", default_int(1000)},
        {"fig_height", default_int(800)},
        {"draw_nodes", default_bool(true)},
        {"show_nodes_tag", default_bool(false)},
        {"show_elemens_tag", default_bool(false)},
        {"onhover_message", default_bool(false)},
        {"title", default_str("Quorvane")},
        {"nodes_data_tag", default_empty_list()},
        {"nodes_data", default_empty_list()},
        {"elements_data_tag", default_empty_list()},
        {"elements_data", default_empty_list()},
        {"TCL_datafile", default_str("")},
        {"image_type", default_none()},
        {"image_filename", default_str("Quorvane")},
        {"quivers_size", default_none()},
        {"plot_fibers", default_bool(false)},
        {"plot_integration_points", default_bool(false)},
        {"plot_legends", default_bool(false)},
        {"show_constrained", default_bool(false)},
        {"not_show_retained_list", default_empty_list()},
        {"constrained_size", default_int(6)},
        {"Nodes_color_tag", default_empty_list()},
        {"Nodes_color", default_empty_list()},
        {"Element_color_tag", default_empty_list()},
        {"Elements_color", default_empty_list()},
        {"Nodes_Size_tag", default_empty_list()},
        {"Nodes_Size", default_empty_list()},
        {"Elements_width", default_int(3)},
    };
    return table;
}

const char *const kDocstring =
    "Draws the model as an interactive 3-D figure.\n"
    "\n"
    "plotmode: 1, 2, 3 make a FigureWidget and 4, 5, 6 a Figure; 1 and 4 show the figure,\n"
    "    2 and 5 draw it in a notebook, 3 and 6 write it as an HTML file (default 3).\n"
    "Keyword options:\n"
    "vertical_axis: the model axis that points up, 1, 2 or 3 (default 3)\n"
    "fig_width, fig_height: figure size in pixels (default 1000, 800)\n"
    "draw_nodes: node markers on the elements (default True)\n"
    "show_nodes_tag, show_elemens_tag: node and element tag labels (default False)\n"
    "onhover_message: hover texts on nodes and elements (default False)\n"
    "title: the figure title (default \"Quorvane\")\n"
    "nodes_data_tag, nodes_data: node tags and the user texts shown on hover\n"
    "elements_data_tag, elements_data: element tags and the user texts shown on hover\n"
    "TCL_datafile: a model data file to read instead of the running model (default \"\")\n"
    "image_type: image format of the download button, such as \"png\" or \"svg\" (default None)\n"
    "image_filename: name of the downloaded image and base of the HTML file name (default \"Quorvane\")\n"
    "quivers_size: draw the element local axes at this size (default None: not drawn)\n"
    "plot_fibers: draw the fibers of the sections (default False)\n"
    "plot_integration_points: draw the integration points (default False)\n"
    "plot_legends: add the legend entries (default False)\n"
    "show_constrained: draw the links from retained to constrained nodes (default False)\n"
    "not_show_retained_list: retained nodes whose links are not drawn\n"
    "constrained_size: width of the links and size of their markers (default 6)\n"
    "Nodes_color_tag, Nodes_color: node tags and their colours, or one colour for all nodes\n"
    "Element_color_tag, Elements_color: element tags and their colours, or one colour for all\n"
    "Nodes_Size_tag, Nodes_Size: node tags and their marker sizes, or one size for all nodes\n"
    "Elements_width: line width of the two-node and zero-length elements (default 3)";

// One drawing step: a catch-all that prints its message when the step fails.
void guarded(const char *message, const std::function<void()> &step) {
    if (!qv::run_catching_exception(step)) qv::print(message);
}

void draw_model(const qv::ModuleHome &h, const py::object &fig, const py::object &model, const py::dict &o,
                const figures::StyleMaps &maps) {
    py::object plotgray = py::bool_(false);
    auto element_args = [&](bool with_width) {
        py::list args;
        for (py::object v : {py::object(fig), model, py::object(o["show_elemens_tag"]), py::object(o["draw_nodes"]),
                             py::object(o["show_nodes_tag"]), py::object(o["nodes_data_tag"]),
                             py::object(o["nodes_data"]), py::object(o["elements_data_tag"]),
                             py::object(o["elements_data"]), py::object(o["onhover_message"]),
                             py::object(maps.nodes_tag_color_dict), py::object(maps.ele_tag_color_dict),
                             py::object(maps.nodes_tag_size_dict)})
            args.append(v);
        if (with_width) args.append(o["Elements_width"]);
        return py::tuple(args);
    };
    auto call_with_gray = [&](const char *name, const py::tuple &args) {
        h.global(name)(*args, py::arg("plotgray") = plotgray);
    };

    py::object quivers = o["quivers_size"];
    if (Py_IS_TYPE(quivers.ptr(), &PyLong_Type) || Py_IS_TYPE(quivers.ptr(), &PyFloat_Type))
        guarded("Error in plotting quivers", [&] { h.call("_PlotQuivers", fig, model, quivers); });
    guarded("Error in plottig Fiber Sections", [&] {
        if (qv::equals_true(o["plot_fibers"])) h.call("_PlotFiberSection", fig, model);
    });
    guarded("Error in plotting Nodes", [&] {
        h.global("_PlotNodes")(fig, model, o["show_nodes_tag"], o["nodes_data_tag"], o["nodes_data"],
                               o["onhover_message"], maps.nodes_tag_color_dict, maps.nodes_tag_size_dict,
                               py::arg("plotgray") = plotgray);
    });
    guarded("Error in Plotting ZeroLenght Elements",
            [&] { call_with_gray("_PlotZeroLengthElements", element_args(true)); });
    guarded("Error in plotting Two Head Elements", [&] { call_with_gray("_PlotTwoHeadElements", element_args(true)); });
    guarded("Error in plotting Shell elements", [&] { call_with_gray("_PlotShellElements", element_args(false)); });
    // Solid elements are drawn without a catch-all: their errors reach the caller.
    call_with_gray("_PlotVolumeElements", element_args(false));
    guarded("Error in plotting Integration points", [&] {
        if (qv::equals_true(o["plot_integration_points"])) h.call("_PlotIPoints", fig, model);
    });
    guarded("Error in plotting Legends", [&] {
        if (qv::equals_true(o["plot_legends"]))
            h.call("_PlotLegend", fig, model, o["plot_integration_points"], o["plot_fibers"]);
    });
    guarded("Error in plotting constrained and retained nodes", [&] {
        if (qv::equals_true(o["show_constrained"]))
            h.global("_PlotRigids")(fig, model, o["constrained_size"], o["not_show_retained_list"], o["draw_nodes"],
                                    py::arg("plotgray") = plotgray);
    });
}

void add_event_annotation(const qv::ModuleHome &h, const py::object &fig) {
    py::object escape = py::module_::import("html").attr("escape");
    py::str link = escape(py::str(h.global("_EventLink")));
    py::str event = escape(py::str(h.global("_Event")));
    py::str text = py::str("<a href='{}' style='opacity:1'>Current Event: {}</a>").attr("format")(link, event);
    fig.attr("add_annotation")(py::arg("text") = text, py::arg("font") = py::dict(py::arg("size") = 10),
                               py::arg("x") = -0.0, py::arg("y") = 0.0, py::arg("showarrow") = false,
                               py::arg("xref") = "paper", py::arg("yref") = "paper", py::arg("xanchor") = "left",
                               py::arg("yanchor") = "bottom");
}

void model_figure(py::object plotmode, py::kwargs kwargs) {
    const qv::ModuleHome &h = home();
    figures::require_plotmode(plotmode, {1, 2, 3, 4, 5, 6});
    h.call("_kl");

    py::dict o = figures::resolve_options(h, kwargs, model_figure_options());
    figures::StyleMaps maps = figures::build_style_maps(o);
    o["elements_data"] = figures::filled_hover_texts(o["elements_data_tag"], o["elements_data"]);
    o["nodes_data"] = figures::filled_hover_texts(o["nodes_data_tag"], o["nodes_data"]);

    py::object fig = figures::new_figure(h, figures::plotmode_is(plotmode, {1, 2, 3}));
    fig.attr("update_layout")(py::arg("plot_bgcolor") = "white");

    py::object model;
    bool read = qv::run_catching_exception([&] {
        model = h.global("_GetOpsData")(o["TCL_datafile"], py::arg("VerticalAxis") = o["vertical_axis"]);
    });
    if (!read) {
        qv::print("Err: Error in reading data from OpenSees or TCL data file");
        return;
    }

    figures::fit_scene(h, fig, figures::scene_ranges(model["NodeCoordDict"]), model["DimNumb"], true);
    draw_model(h, fig, model, o, maps);

    figures::DressingLook look;
    look.margins_apart = true;
    figures::dress_figure(h, fig, o["title"], o["fig_width"], o["fig_height"], look);
    add_event_annotation(h, fig);
    py::dict config = figures::download_config(o["image_type"], o["image_filename"]);
    figures::output_figure(h, fig, plotmode, o["image_type"], o["image_filename"], config);
}

}  // namespace

void register_model_figure(py::module_ &m) {
    m.def("Scaffview", &model_figure, kDocstring, py::arg("plotmode") = 3);
}

}  // namespace scaffview
