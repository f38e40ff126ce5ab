/*
 * Turns Python's == into a C++ bool: equals makes the rich comparison and then takes the truth of
 * its result. Each sentinel test is equals against a fixed value. The empty tests answer exact
 * lists and strs by their length alone, and give any other value to its own __eq__.
 */
#include "common/py_equal.hpp"

namespace qv {

bool equals(py::handle a, py::handle b) {
    PyObject *outcome = PyObject_RichCompare(a.ptr(), b.ptr(), Py_EQ);
    if (!outcome) throw py::error_already_set();
    int truth = PyObject_IsTrue(outcome);
    Py_DECREF(outcome);
    if (truth < 0) throw py::error_already_set();
    return truth == 1;
}

bool equals_true(py::handle value) { return equals(value, Py_True); }

bool equals_false(py::handle value) { return equals(value, Py_False); }

bool equals_none(py::handle value) { return equals(value, Py_None); }

bool equals_empty_list(py::handle value) {
    if (PyList_CheckExact(value.ptr())) return PyList_GET_SIZE(value.ptr()) == 0;
    py::list empty;
    return equals(value, empty);
}

bool equals_empty_str(py::handle value) {
    if (PyUnicode_CheckExact(value.ptr())) return PyUnicode_GET_LENGTH(value.ptr()) == 0;
    py::str empty("");
    return equals(value, empty);
}

}  // namespace qv
