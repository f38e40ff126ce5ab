#include "glyphcore/overlays/model_lookup.hpp"

namespace glyphcore::overlays {

py::object present_entry(py::handle mapping, py::handle key) {
    PyObject *value = nullptr;
    if (PyDict_CheckExact(mapping.ptr())) {
        value = PyDict_GetItemWithError(mapping.ptr(), key.ptr());
        if (!value) {
            if (PyErr_Occurred()) throw py::error_already_set();
            return py::object();
        }
        Py_INCREF(value);
    } else {
        value = PyObject_GetItem(mapping.ptr(), key.ptr());
        if (!value) {
            if (!PyErr_ExceptionMatches(PyExc_KeyError)) throw py::error_already_set();
            PyErr_Clear();
            return py::object();
        }
    }
    py::object out = py::reinterpret_steal<py::object>(value);
    if (out.is_none()) return py::object();
    return out;
}

}  // namespace glyphcore::overlays
