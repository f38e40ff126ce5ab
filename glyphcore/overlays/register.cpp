// The overlay functions as the module defines them.
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/overlays.hpp"

namespace glyphcore {

// Each entry maps a name to a lambda that defines that one function on the module it is given. The
// py::arg names are the keywords that callers use, such as AllDataDict.
void register_overlays(Definitions &defs) {
    using namespace overlays;
    defs["_PlotLegend"] = [](py::module_ &m) {
        m.def("_PlotLegend", &plot_legend, py::arg("fig"), py::arg("AllDataDict"), py::arg("plot_integration_points"),
              py::arg("plot_fibers"));
    };
    defs["_PlotWireShadow"] = [](py::module_ &m) {
        m.def("_PlotWireShadow", &plot_wire_shadow, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotNodes"] = [](py::module_ &m) {
        // pybind11 matches the py::arg names to plot_nodes' parameters by position, so reordering
        // one list without the other would swap arguments.
        m.def("_PlotNodes", &plot_nodes, py::arg("fig"), py::arg("AllDataDict"), py::arg("show_nodes_tag"),
              py::arg("nodes_data_tag"), py::arg("nodes_data"), py::arg("onhover_message"),
              py::arg("nodes_tag_color_dict"), py::arg("nodes_tag_size_dict"), py::arg("plotgray"));
    };
    defs["_UpdateNodes"] = [](py::module_ &m) {
        m.def("_UpdateNodes", &update_nodes, py::arg("fig"), py::arg("AllDataDict"));
    };
    // quivers_size reaches plot_quivers as it is, where it is multiplied with the arrow length
    // through the number protocol to give the cones' sizeref.
    defs["_PlotQuivers"] = [](py::module_ &m) {
        m.def("_PlotQuivers", &plot_quivers, py::arg("fig"), py::arg("AllDataDict"), py::arg("quivers_size"));
    };
    defs["_PlotIPoints"] = [](py::module_ &m) {
        m.def("_PlotIPoints", &plot_ipoints, py::arg("fig"), py::arg("AllDataDict"));
    };
    defs["_PlotFiberSection"] = [](py::module_ &m) {
        m.def("_PlotFiberSection", &plot_fiber_section, py::arg("fig"), py::arg("AllDataDict"));
    };
}

}  // namespace glyphcore
