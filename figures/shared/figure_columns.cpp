#include "figures/shared/figure_columns.hpp"

#include <algorithm>

namespace figures {

bool is_ndarray(const py::handle &value) {
    static PyObject *ndarray = nullptr;  // kept for the process once numpy is loaded
    if (!ndarray) {
        // numpy is loaded whenever a figure holds an array, so a missing
        // module means no value can be one.
        PyObject *numpy = PyImport_GetModule(py::str("numpy").ptr());
        if (!numpy) {
            if (PyErr_Occurred()) throw py::error_already_set();
            return false;
        }
        py::object module = py::reinterpret_steal<py::object>(numpy);
        ndarray = py::object(module.attr("ndarray")).release().ptr();
    }
    int is = PyObject_IsInstance(value.ptr(), ndarray);
    if (is < 0) throw py::error_already_set();
    return is == 1;
}

py::object plain_column(const py::handle &value) {
    if (is_ndarray(value) && py::str(value.attr("dtype").attr("kind")).equal(py::str("O")))
        return value.attr("tolist")();
    return py::reinterpret_borrow<py::object>(value);
}

py::object single_text(const py::object &column, Py_ssize_t count) {
    if (!PyList_CheckExact(column.ptr()) && !PyTuple_CheckExact(column.ptr())) return py::object();
    // A snapshot of the items: nothing below runs Python code, and the
    // sequence is held for the whole walk.
    py::object items = py::reinterpret_steal<py::object>(PySequence_Fast(column.ptr(), "column"));
    if (!items) throw py::error_already_set();
    Py_ssize_t n = PySequence_Fast_GET_SIZE(items.ptr());
    if (n != count || n == 0) return py::object();
    PyObject **entries = PySequence_Fast_ITEMS(items.ptr());
    PyObject *first = entries[0];
    if (!PyUnicode_CheckExact(first)) return py::object();
    for (Py_ssize_t i = 1; i < n; ++i) {
        PyObject *entry = entries[i];
        if (entry == first) continue;
        if (!PyUnicode_CheckExact(entry) || PyUnicode_Compare(entry, first) != 0) return py::object();
    }
    return py::reinterpret_borrow<py::object>(first);
}

Py_ssize_t point_count(const py::dict &trace) {
    Py_ssize_t count = -1;
    for (const char *axis : {"x", "y", "z"}) {
        py::object column = trace.attr("get")(axis);  // held while its length is asked
        if (column.is_none()) continue;
        Py_ssize_t n = PyObject_Length(column.ptr());
        if (n < 0) {
            if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
            PyErr_Clear();  // a value without a length counts no points
            continue;
        }
        count = count < 0 ? n : std::min(count, n);
    }
    return count;
}

}  // namespace figures
