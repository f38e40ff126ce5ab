/*
 * Lookups into the model dictionary that treat an absent key and a None value alike, so that
 * callers test one null object; local_axes reads an element's three axis vectors through
 * present_entry.
 */
#include "glyphcore/overlays/model_lookup.hpp"

#include "common/py_compare.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

py::object present_entry(py::handle mapping, py::handle key) {
    PyObject *value = nullptr;
    // PyDict_GetItemWithError gives a borrowed reference and sets no error for a missing key, so
    // it needs the Py_INCREF below to own the value as PyObject_GetItem's result does.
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
            // Only KeyError means absent here, and it is cleared so that no pending error reaches
            // later calls.
            if (!PyErr_ExceptionMatches(PyExc_KeyError)) throw py::error_already_set();
            PyErr_Clear();
            return py::object();
        }
    }
    py::object out = py::reinterpret_steal<py::object>(value);
    if (out.is_none()) return py::object();
    return out;
}

bool local_axes(py::handle ele_axis, py::handle tag, py::object (&axes)[3]) {
    py::object entry = present_entry(ele_axis, tag);
    if (!entry || qv::length_of(entry) < 3) return false;
    // Items past the third are ignored, and axes stays filled even when false is returned.
    for (int k = 0; k < 3; ++k) axes[k] = qv::item_of_seq(entry, k);
    return !qv::equals_empty_list(axes[0]) && !qv::equals_empty_list(axes[1]) && !qv::equals_empty_list(axes[2]);
}

}  // namespace glyphcore::overlays
