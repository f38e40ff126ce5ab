// Appending one recorded step to the recorder file in one write. The end of
// the file is looked at first: a step whose writing was cut short there is
// cut off, and a file that ends in anything else no recording wrote is left
// as it is (ValueError naming it).
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

namespace reelview {

namespace py = pybind11;

// `step` is the step's text with its closing "%%".
void append_step(const py::object &name, std::string_view step);

}  // namespace reelview
