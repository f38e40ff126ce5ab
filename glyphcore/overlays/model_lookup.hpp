// Looking up entries of the model dictionary: entries an overlay can do
// without (an element whose entry is absent is left out instead of failing),
// and scans of a dictionary's values.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::overlays {

namespace py = pybind11;

// mapping[key] when the key is there and its value is not None; a null
// object otherwise. Other errors of the lookup reach the caller.
py::object present_entry(py::handle mapping, py::handle key);

// The element's local x, y and z axes, items 0 to 2 of its "EleAxis" entry;
// false when the model does not give all three: no entry (or None), fewer
// than three items, or an axis that is the empty list.
bool local_axes(py::handle ele_axis, py::handle tag, py::object (&axes)[3]);

// Whether some value of the dictionary passes `test` (the values are taken
// through values() and the scan stops at the first that passes).
template <class Test>
bool some_value(py::handle mapping, Test test) {
    py::object values = mapping.attr("values")();
    py::object it = py::reinterpret_steal<py::object>(PyObject_GetIter(values.ptr()));
    if (!it) throw py::error_already_set();
    while (PyObject *raw = PyIter_Next(it.ptr())) {
        py::object value = py::reinterpret_steal<py::object>(raw);
        if (test(value)) return true;
    }
    if (PyErr_Occurred()) throw py::error_already_set();
    return false;
}

}  // namespace glyphcore::overlays
