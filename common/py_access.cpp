/*
 * Helpers for reading Python containers and numbers: item lookup with a dict fast path, list and
 * tuple copies, and a strict test for values usable as a double.
 */
#include "common/py_access.hpp"

#include <cmath>

namespace qv {

py::object item_of(py::handle obj, py::handle key) {
    // Only an exact dict takes this path; subclasses go through PyObject_GetItem so their
    // __missing__ or __getitem__ still runs.
    if (PyDict_CheckExact(obj.ptr())) {
        PyObject *value = PyDict_GetItemWithError(obj.ptr(), key.ptr());
        if (value) return py::reinterpret_borrow<py::object>(value);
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

py::list list_from(py::handle iterable) {
    py::list out;
    for_each_item(iterable, [&](py::object item) { out.append(item); });
    return out;
}

py::list empty_texts(Py_ssize_t count) {
    py::list one(1);
    PyList_SET_ITEM(one.ptr(), 0, py::str("").release().ptr());
    return py::reinterpret_borrow<py::list>(steal(PySequence_Repeat(one.ptr(), count)));
}

py::object snapshot_of(py::handle seq) {
    if (PyTuple_CheckExact(seq.ptr())) return py::reinterpret_borrow<py::object>(seq);
    return steal(PyList_AsTuple(seq.ptr()));
}

bool exact_double(PyObject *o, const DoubleLimits &limits, double &out) {
    // bool and subclasses of float or int fail the exact checks and are rejected.
    if (PyFloat_CheckExact(o)) {
        double v = PyFloat_AS_DOUBLE(o);
        if (!limits.any_float) {
            double a = std::fabs(v);
            // NaN fails both comparisons and is rejected unless any_float is set; zero of either
            // sign is accepted.
            if (!(a == 0 || (a >= limits.float_min && a <= limits.float_max))) return false;
        }
        out = v;
        return true;
    }
    if (PyLong_CheckExact(o)) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow || (v == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return false;
        }
        if (v < -limits.int_max || v > limits.int_max) return false;
        out = static_cast<double>(v);
        return true;
    }
    return false;
}

}  // namespace qv
