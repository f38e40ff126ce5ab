/*
 * Drawing steps of the model figure, each calling a Python helper looked up through a
 * qv::ModuleHome with arguments read from the options dictionary. family_arguments packs those
 * options once. draw_families then calls the four element-family helpers in a fixed order
 * (zero-length, two-node, shell, volume), passing arguments either positionally or by keyword. The
 * wire-shadow, legend and constraint-link steps each run only when their option is true. guarded
 * wraps a step so that a failing one prints a message and reports false, and the rest of the
 * figure is still drawn.
 */
#include "figures/shared/drawing_steps.hpp"

#include "common/catch_all.hpp"
#include "common/console.hpp"
#include "common/py_compare.hpp"

namespace figures {

// Returns true when qv::run_catching_exception reports success; otherwise it prints message and
// returns false, so the caller decides whether to go on.
bool guarded(const char *message, const std::function<void()> &step) {
    if (qv::run_catching_exception(step)) return true;
    qv::print(message);
    return false;
}

// Reads every listed key straight from o, so each must be present; the style maps are carried
// along as given.
FamilyArguments family_arguments(const py::dict &o, const StyleMaps &maps) {
    return FamilyArguments{o["show_elemens_tag"], o["draw_nodes"],        o["show_nodes_tag"],
                           o["nodes_data_tag"],   o["nodes_data"],        o["elements_data_tag"],
                           o["elements_data"],    o["onhover_message"],   o["Elements_width"],
                           maps};
}

// Leaves the four data columns null and selects the keyword call, where each null is passed as a
// new empty list.
FamilyArguments family_arguments_without_texts(const py::dict &o, const StyleMaps &maps) {
    FamilyArguments args{o["show_elemens_tag"], o["draw_nodes"],      o["show_nodes_tag"],
                         py::object(),          py::object(),         py::object(),
                         py::object(),          o["onhover_message"], o["Elements_width"],
                         maps};
    args.by_keyword = true;
    return args;
}

namespace {

void draw_family_by_keyword(const qv::ModuleHome &home, const char *function, const py::object &fig,
                            const py::object &model, const FamilyArguments &a, bool with_width, bool plotgray) {
    auto data = [](const py::object &list) { return list ? list : py::object(py::list()); };
    py::dict kwargs;
    kwargs["nodes_data_tag"] = data(a.nodes_data_tag);
    kwargs["nodes_data"] = data(a.nodes_data);
    kwargs["elements_data_tag"] = data(a.elements_data_tag);
    kwargs["elements_data"] = data(a.elements_data);
    kwargs["onhover_message"] = a.onhover_message;
    kwargs["nodes_tag_color_dict"] = a.maps.nodes_tag_color_dict;
    kwargs["ele_tag_color_dict"] = a.maps.ele_tag_color_dict;
    kwargs["nodes_tag_size_dict"] = a.maps.nodes_tag_size_dict;
    if (with_width) kwargs["elements_width"] = a.elements_width;
    kwargs["plotgray"] = py::bool_(plotgray);
    home.global(function)(fig, model, a.show_elemens_tag, a.draw_nodes, a.show_nodes_tag, **kwargs);
}

void draw_family(const qv::ModuleHome &home, const char *function, const py::object &fig, const py::object &model,
                 const FamilyArguments &a, bool with_width, bool plotgray) {
    if (a.by_keyword) {
        draw_family_by_keyword(home, function, fig, model, a, with_width, plotgray);
        return;
    }
    py::list args;
    // Thirteen positional arguments in this order, plus elements_width as the fourteenth when
    // with_width is set; the helper's parameters must follow the same order.
    for (const py::object &v : {fig, model, a.show_elemens_tag, a.draw_nodes, a.show_nodes_tag, a.nodes_data_tag,
                                a.nodes_data, a.elements_data_tag, a.elements_data, a.onhover_message,
                                py::object(a.maps.nodes_tag_color_dict), py::object(a.maps.ele_tag_color_dict),
                                py::object(a.maps.nodes_tag_size_dict)})
        args.append(v);
    if (with_width) args.append(a.elements_width);
    home.global(function)(*py::tuple(args), py::arg("plotgray") = py::bool_(plotgray));
}

}  // namespace

FamilyFailures draw_families(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                             const FamilyArguments &args, bool plotgray, const FamilyMessages &messages) {
    // One row per element family: its helper, whether it takes a width, the message that guards
    // it, and where its failure is recorded.
    struct Family {
        const char *function;
        bool with_width;
        const char *message;
        bool *failed;
    };
    FamilyFailures failures;
    const Family families[] = {{"_PlotZeroLengthElements", true, messages.zero_length, &failures.zero_length},
                               {"_PlotTwoHeadElements", true, messages.two_node, &failures.two_node},
                               {"_PlotShellElements", false, messages.shell, &failures.shell},
                               {"_PlotVolumeElements", false, messages.volume, &failures.volume}};
    for (const Family &family : families) {
        auto step = [&] { draw_family(home, family.function, fig, model, args, family.with_width, plotgray); };
        // With a message, a throwing family is reported and the next one still runs: a shell
        // failure sets failures.shell, and volumes are still drawn. With a null message, the
        // exception leaves draw_families.
        if (family.message)
            *family.failed = !guarded(family.message, step);
        else
            step();
    }
    return failures;
}

void draw_wire_shadow(const qv::ModuleHome &home, const py::object &fig, const py::object &model) {
    home.call("_PlotWireShadow", fig, model);
}

void draw_guarded_wire_shadow(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                              const py::dict &o) {
    // Drawn only when draw_wire_shadow is true; a failure is printed, not returned.
    if (qv::equals_true(o["draw_wire_shadow"]))
        guarded("Error in Drawing Wire_Shadow model", [&] { draw_wire_shadow(home, fig, model); });
}

void draw_legend_entries(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                         const py::object &plot_legends) {
    // The flag check sits inside the guard, so a failure while reading it is also caught; the
    // legend leaves out integration points and fibers.
    guarded(kLegendFailed, [&] {
        if (qv::equals_true(plot_legends))
            home.call("_PlotLegend", fig, model, py::arg("plot_integration_points") = false,
                      py::arg("plot_fibers") = false);
    });
}

bool draw_constraint_links(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                           const py::dict &o, bool plotgray) {
    // Returns false only when the step throws; with show_constrained off, it returns true having
    // drawn nothing.
    return guarded("Error in plotting constrained and retained nodes", [&] {
        if (qv::equals_true(o["show_constrained"]))
            home.call("_PlotRigids", fig, model, o["constrained_size"], o["not_show_retained_list"], o["draw_nodes"],
                      py::arg("plotgray") = py::bool_(plotgray));
    });
}

// Legend first, then links drawn without gray; only the links' outcome is returned, while a legend
// failure is just printed.
bool draw_legend_and_links(const qv::ModuleHome &home, const py::object &fig, const py::object &model,
                           const py::dict &options) {
    draw_legend_entries(home, fig, model, options["plot_legends"]);
    return draw_constraint_links(home, fig, model, options, false);
}

}  // namespace figures
