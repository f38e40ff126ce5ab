/*
 * Turns Python's rich comparisons into C++ bools: py_compare makes the comparison, then takes the
 * truth of its result. The empty-value tests answer exact types without calling the interpreter.
 */
#include "common/py_compare.hpp"

namespace qv {

bool py_compare(py::handle a, py::handle b, int op) {
    PyObject *result = PyObject_RichCompare(a.ptr(), b.ptr(), op);
    if (!result) throw py::error_already_set();
    int truth = PyObject_IsTrue(result);
    Py_DECREF(result);
    if (truth < 0) throw py::error_already_set();
    return truth != 0;
}

bool equals_empty_list(py::handle value) {
    // A list subclass is left to its own __eq__.
    if (PyList_CheckExact(value.ptr())) return PyList_GET_SIZE(value.ptr()) == 0;
    py::list empty;
    return py_eq(value, empty);
}

bool equals_empty_str(py::handle value) {
    if (PyUnicode_CheckExact(value.ptr())) return PyUnicode_GET_LENGTH(value.ptr()) == 0;
    py::str empty("");
    return py_eq(value, empty);
}

}  // namespace qv
