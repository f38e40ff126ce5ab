// The element drawing functions of the module: a Plot function per element
// family that adds the family's traces to a figure, and an Update function
// that moves them to displaced coordinates (see update_result.hpp).
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/elements/family_options.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

py::object plot_two_head_elements(py::object fig, py::object all_data, const FamilyOptions &options);
py::object update_two_head_elements(py::object fig, py::object all_data);

py::object plot_zero_length_elements(py::object fig, py::object all_data, const FamilyOptions &options);
py::object update_zero_length_element(py::object fig, py::object all_data, py::object tresholdslist);

py::object plot_rigids(py::object fig, py::object all_data, py::object size, py::object retained_not_plot,
                       py::object draw_nodes, py::object plotgray);
py::object update_plot_rigids(py::object fig, py::object all_data, py::object retained_not_plot);

py::object plot_shell_elements(py::object fig, py::object all_data, const FamilyOptions &options);
py::object update_shell_elements(py::object fig, py::object all_data);

py::object plot_volume_elements(py::object fig, py::object all_data, const FamilyOptions &options);
py::object update_volume_elements(py::object fig, py::object all_data);

}  // namespace glyphcore::elements
