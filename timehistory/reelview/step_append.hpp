// Appending one recorded step to the recorder file in one write. The end of
// the file is looked at first: a step whose writing was cut short there (a
// proper prefix of a step as Record writes it) is cut off, and a file that
// ends in anything else is left byte for byte as it is (ValueError naming it).
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

namespace reelview {

namespace py = pybind11;

// `step` is the step's text with its closing "%%"; `path_object` is what
// recorder_file_path gave for `name`, which the errors name.
void append_step(const py::object &name, const py::object &path_object, std::string_view step);

}  // namespace reelview
