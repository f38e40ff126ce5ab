// Reading Python containers the way the interpreter's own subscripts and
// len() do (same results, same errors), with fast paths for exact lists,
// tuples and dicts.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::readers {

namespace py = pybind11;

// Takes a new reference from the C API; a null one raises the pending error.
inline py::object steal(PyObject *o) {
    if (!o) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(o);
}

// len(values)
inline Py_ssize_t length_of(py::handle values) {
    Py_ssize_t n = PyObject_Length(values.ptr());
    if (n < 0) throw py::error_already_set();
    return n;
}

// seq[k]
inline py::object item_of_seq(py::handle seq, Py_ssize_t k) {
    PyObject *s = seq.ptr();
    if (PyList_CheckExact(s) && k < PyList_GET_SIZE(s)) return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(s, k));
    if (PyTuple_CheckExact(s) && k < PyTuple_GET_SIZE(s))
        return py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(s, k));
    return steal(PyObject_GetItem(s, py::int_(k).ptr()));
}

// obj[key], with the dictionary's own KeyError.
py::object item_of(py::handle obj, py::handle key);

// d[key] = value
inline void set_item(py::handle d, py::handle key, py::handle value) {
    if (PyDict_SetItem(d.ptr(), key.ptr(), value.ptr()) != 0) throw py::error_already_set();
}

// Calls body(item) for each item of iter(iterable), as a for loop does.
template <class Body>
void for_each_item(py::handle iterable, Body body) {
    py::object it = steal(PyObject_GetIter(iterable.ptr()));
    while (PyObject *raw = PyIter_Next(it.ptr())) body(steal(raw));
    if (PyErr_Occurred()) throw py::error_already_set();
}

}  // namespace glyphcore::readers
