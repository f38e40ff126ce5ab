/*
 * Computes midpoints and equality of coordinate values. When both values are exact floats it uses
 * plain C++ doubles; any other pair goes through the interpreter's number protocol.
 */
#include "glyphcore/elements/point_math.hpp"

#include "common/py_compare.hpp"

namespace glyphcore::elements {

py::object mean_of(py::handle a, py::handle b) {
    if (PyFloat_CheckExact(a.ptr()) && PyFloat_CheckExact(b.ptr()))
        return py::float_((PyFloat_AS_DOUBLE(a.ptr()) + PyFloat_AS_DOUBLE(b.ptr())) / 2.0);
    // Any other pair, such as ints 1 and 2, goes through Python addition and then true division,
    // giving 1.5. A failing call rethrows the pending Python exception.
    PyObject *sum = PyNumber_Add(a.ptr(), b.ptr());
    if (!sum) throw py::error_already_set();
    py::object total = py::reinterpret_steal<py::object>(sum);
    py::int_ two(2);
    PyObject *half = PyNumber_TrueDivide(total.ptr(), two.ptr());
    if (!half) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(half);
}

void add_mean(plotkit::TableColumn &column, py::handle a, py::handle b) {
    // Two exact floats reach the column as a raw double, so no float object is made: 1.0 and 2.0
    // give 1.5.
    if (PyFloat_CheckExact(a.ptr()) && PyFloat_CheckExact(b.ptr()))
        column.add_float((PyFloat_AS_DOUBLE(a.ptr()) + PyFloat_AS_DOUBLE(b.ptr())) / 2.0);
    else
        column.add(mean_of(a, b));
}

bool same_value(py::handle a, py::handle b) {
    if (PyFloat_CheckExact(a.ptr()) && PyFloat_CheckExact(b.ptr()))
        return PyFloat_AS_DOUBLE(a.ptr()) == PyFloat_AS_DOUBLE(b.ptr());
    // A mixed pair, such as 1 and 1.0, is compared by the interpreter.
    return qv::equals(a, b);
}

}  // namespace glyphcore::elements
