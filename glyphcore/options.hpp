// _SetKWarg (an option's value: the caller's keyword, else the default) and
// _TresholdSizer (a per-degree-of-freedom list in the six-slot layout).
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore {

namespace py = pybind11;

py::object set_kwarg(py::object name, py::object KWargsList, py::object defaults);                // _SetKWarg
py::object threshold_sizer(py::object TresholdList, py::object DimNumb, py::object DofNumb);  // _TresholdSizer

}  // namespace glyphcore
