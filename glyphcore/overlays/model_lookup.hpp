// Looking up entries of the model dictionary that an overlay can do without:
// an element whose entry is absent is left out instead of failing.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::overlays {

namespace py = pybind11;

// mapping[key] when the key is there and its value is not None; a null
// object otherwise. Other errors of the lookup reach the caller.
py::object present_entry(py::handle mapping, py::handle key);

}  // namespace glyphcore::overlays
