// The element drawing functions as the module defines them.
#include "glyphcore/elements/elements.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore {

namespace {

using elements::FamilyOptions;

// The Plot functions of the two-node and zero-length families: their
// parameters, read into one FamilyOptions.
void def_line_family(py::module_ &m, const char *name,
                     py::object (*plot)(py::object, py::object, const FamilyOptions &)) {
    m.def(
        name,
        [plot](py::object fig, py::object all_data, py::object show_elemens_tag, py::object draw_nodes,
               py::object show_nodes_tag, py::object nodes_data_tag, py::object nodes_data,
               py::object elements_data_tag, py::object elements_data, py::object onhover_message,
               py::object nodes_tag_color_dict, py::object ele_tag_color_dict, py::object nodes_tag_size_dict,
               py::object elements_width, py::object plotgray) {
            return plot(fig, all_data,
                        FamilyOptions{show_elemens_tag, draw_nodes, show_nodes_tag, nodes_data_tag, nodes_data,
                                      elements_data_tag, elements_data, onhover_message, nodes_tag_color_dict,
                                      ele_tag_color_dict, nodes_tag_size_dict, elements_width, plotgray});
        },
        py::arg("fig"), py::arg("AllDataDict"), py::arg("show_elemens_tag"), py::arg("draw_nodes"),
        py::arg("show_nodes_tag"), py::arg("nodes_data_tag"), py::arg("nodes_data"), py::arg("elements_data_tag"),
        py::arg("elements_data"), py::arg("onhover_message"), py::arg("nodes_tag_color_dict"),
        py::arg("ele_tag_color_dict"), py::arg("nodes_tag_size_dict"), py::arg("elements_width"),
        py::arg("plotgray"));
}

// The Plot functions of the shell and volume families: the same parameters
// without elements_width.
void def_surface_family(py::module_ &m, const char *name,
                        py::object (*plot)(py::object, py::object, const FamilyOptions &)) {
    m.def(
        name,
        [plot](py::object fig, py::object all_data, py::object show_elemens_tag, py::object draw_nodes,
               py::object show_nodes_tag, py::object nodes_data_tag, py::object nodes_data,
               py::object elements_data_tag, py::object elements_data, py::object onhover_message,
               py::object nodes_tag_color_dict, py::object ele_tag_color_dict, py::object nodes_tag_size_dict,
               py::object plotgray) {
            return plot(fig, all_data,
                        FamilyOptions{show_elemens_tag, draw_nodes, show_nodes_tag, nodes_data_tag, nodes_data,
                                      elements_data_tag, elements_data, onhover_message, nodes_tag_color_dict,
                                      ele_tag_color_dict, nodes_tag_size_dict, py::none(), plotgray});
        },
        py::arg("fig"), py::arg("AllDataDict"), py::arg("show_elemens_tag"), py::arg("draw_nodes"),
        py::arg("show_nodes_tag"), py::arg("nodes_data_tag"), py::arg("nodes_data"), py::arg("elements_data_tag"),
        py::arg("elements_data"), py::arg("onhover_message"), py::arg("nodes_tag_color_dict"),
        py::arg("ele_tag_color_dict"), py::arg("nodes_tag_size_dict"), py::arg("plotgray"));
}

}  // namespace

void register_elements(Definitions &defs) {
    using namespace elements;
    defs["_PlotTwoHeadElements"] = [](py::module_ &m) {
        def_line_family(m, "_PlotTwoHeadElements", &plot_two_head_elements);
    };
    defs["_UpdateTwoHeadElements"] = [](py::module_ &m) {
        m.def("_UpdateTwoHeadElements", &update_two_head_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotZeroLengthElements"] = [](py::module_ &m) {
        def_line_family(m, "_PlotZeroLengthElements", &plot_zero_length_elements);
    };
    defs["_UpdateZeroLengthElement"] = [](py::module_ &m) {
        m.def("_UpdateZeroLengthElement", &update_zero_length_element, py::arg("fig"), py::arg("AllDataDict"),
              py::arg("tresholdslist"));
    };
    defs["_PlotShellElements"] = [](py::module_ &m) {
        def_surface_family(m, "_PlotShellElements", &plot_shell_elements);
    };
    defs["_UpdateShellElements"] = [](py::module_ &m) {
        m.def("_UpdateShellElements", &update_shell_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotVolumeElements"] = [](py::module_ &m) {
        def_surface_family(m, "_PlotVolumeElements", &plot_volume_elements);
    };
    defs["_UpdateVolumeElements"] = [](py::module_ &m) {
        m.def("_UpdateVolumeElements", &update_volume_elements, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotRigids"] = [](py::module_ &m) {
        m.def("_PlotRigids", &plot_rigids, py::arg("fig"), py::arg("AllDataDict"), py::arg("Size"),
              py::arg("RetainedNotPlot"), py::arg("draw_nodes"), py::arg("plotgray"));
    };
    defs["_UpdatePlotRigids"] = [](py::module_ &m) {
        m.def("_UpdatePlotRigids", &update_plot_rigids, py::arg("fig"), py::arg("AllDataDict"),
              py::arg("RetainedNotPlot"));
    };
}

}  // namespace glyphcore
