// Appending one recorded step to the recorder file in one write, under an
// exclusive lock on the file held from the look at its end to the append, so
// that recorders sharing one file never cut or overwrite each other's steps.
// The end of the file is looked at first: a step whose writing was cut short
// there (a proper prefix of a step as Record writes it) is cut off, and a file
// that ends in anything else is left byte for byte as it is (ValueError naming
// it). A file that cannot be read is appended to only while it is empty; any
// other is left as it is (PermissionError naming it).
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

namespace reelview {

namespace py = pybind11;

// `step` is the step's text with its closing "%%"; `path_object` is what
// recorder_file_path gave for `name`, which the errors name.
void append_step(const py::object &name, const py::object &path_object, std::string_view step);

}  // namespace reelview
