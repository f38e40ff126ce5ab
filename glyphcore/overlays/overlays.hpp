// The overlays of the drawing module: legend entries, the grey wire shadow
// of the undeformed model, free nodes and their update, element local axes,
// integration points and fiber sections.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::overlays {

namespace py = pybind11;

py::object plot_legend(py::object fig, py::object all_data, py::object plot_integration_points,
                       py::object plot_fibers);

py::object plot_wire_shadow(py::object fig, py::object all_data);

py::object plot_nodes(py::object fig, py::object all_data, py::object show_nodes_tag, py::object nodes_data_tag,
                      py::object nodes_data, py::object onhover_message, py::object nodes_tag_color_dict,
                      py::object nodes_tag_size_dict, py::object plotgray);
py::object update_nodes(py::object fig, py::object all_data);

py::object plot_quivers(py::object fig, py::object all_data, py::object quivers_size);

py::object plot_ipoints(py::object fig, py::object all_data);

py::object plot_fiber_section(py::object fig, py::object all_data);

}  // namespace glyphcore::overlays
