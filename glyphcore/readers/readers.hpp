// The model readers: the model dictionary, the displacements and one mode
// shape, from the model data file, the Meshbook user model or the OpenSees
// interpreter, the source chosen anew on every call.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::readers {

namespace py = pybind11;

py::dict get_ops_data(py::object data_file, py::object vertical_axis);
py::dict get_ops_disp(py::object all_data, py::object scale_factor, py::object vertical_axis, py::object data_file);
py::object get_ops_eigens(py::object all_data, py::object mode_number, py::object round_digit,
                          py::object scale_factor, py::object vertical_axis, py::object data_file);

// dataFile == "": the model source is queried, no file is read.
inline bool names_no_file(py::handle data_file) { return data_file.equal(py::str("")); }

}  // namespace glyphcore::readers
