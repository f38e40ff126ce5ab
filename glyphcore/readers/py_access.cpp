/*
 * Looks up obj[key] like a subscript. An exact dict is read directly, and a missing key raises
 * KeyError with the key packed in a one-item tuple; other objects use the generic subscript.
 */
#include "glyphcore/readers/py_access.hpp"

namespace glyphcore::readers {

py::object item_of(py::handle obj, py::handle key) {
    if (PyDict_CheckExact(obj.ptr())) {
        PyObject *value = PyDict_GetItemWithError(obj.ptr(), key.ptr());
        if (value) return py::reinterpret_borrow<py::object>(value);
        // A null result with an error pending means hashing or comparing failed, and that error is
        // raised as is.
        if (PyErr_Occurred()) throw py::error_already_set();
        // As the dictionary raises it: KeyError(key), a tuple key kept whole.
        PyObject *arg = PyTuple_Pack(1, key.ptr());
        if (arg) {
            PyErr_SetObject(PyExc_KeyError, arg);
            Py_DECREF(arg);
        }
        throw py::error_already_set();
    }
    return steal(PyObject_GetItem(obj.ptr(), key.ptr()));
}

}  // namespace glyphcore::readers
