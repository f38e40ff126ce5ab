/*
 * Brings a node's value list to six slots and reorders them for the figure. Axes compares the
 * dimension and vertical axis once. complete_six pads the caller's list in place with integer
 * zeros. first_six then copies slots 0 to 5 into a Six, and raises IndexError when fewer remain.
 * map_vertical or map_planar swaps slot pairs, and tuple_of packs the result.
 */
#include "glyphcore/readers/six_vector.hpp"

#include <utility>

#include "common/py_access.hpp"

namespace glyphcore::readers {

namespace {

bool equals_int(py::handle x, long value) {
    if (PyLong_CheckExact(x.ptr())) {
        int overflow = 0;
        long v = PyLong_AsLongAndOverflow(x.ptr(), &overflow);
        // An exact int that fits a long is compared natively. One that overflows clears the error
        // and, like any other type, is compared with Python's ==, so 3.0 also counts as 3.
        if (!overflow && !(v == -1 && PyErr_Occurred())) return v == value;
        PyErr_Clear();
    }
    return x.equal(py::int_(value));
}

py::object zero() { return py::int_(0); }

void append_zeros(py::handle values, Py_ssize_t count) {
    for (Py_ssize_t i = 0; i < count; ++i) {
        if (PyList_CheckExact(values.ptr())) {
            if (PyList_Append(values.ptr(), zero().ptr()) != 0) throw py::error_already_set();
        } else {
            // A list subclass or other sequence goes through its own append method, so its
            // overrides run.
            values.attr("append")(0);
        }
    }
}

void insert_zero(py::handle values, Py_ssize_t where) {
    if (PyList_CheckExact(values.ptr())) {
        if (PyList_Insert(values.ptr(), where, zero().ptr()) != 0) throw py::error_already_set();
    } else {
        values.attr("insert")(where, 0);
    }
}

}  // namespace

Axes::Axes(py::handle dim_numb, py::handle vertical_axis)
    : dim3(equals_int(dim_numb, 3)),
      dim2(!dim3 && equals_int(dim_numb, 2)),
      dim1(!dim3 && !dim2 && equals_int(dim_numb, 1)),
      vertical2(equals_int(vertical_axis, 2)),
      vertical1(!vertical2 && equals_int(vertical_axis, 1)) {}

void complete_six(py::handle values, const Axes &axes, bool pad_to_six) {
    Py_ssize_t n = qv::length_of(values);
    if (axes.dim3 && n < 6) {
        append_zeros(values, 6 - n);
    } else if (axes.dim2 && n == 3) {
        // Each zero goes in at index 2 and pushes c right: [a, b, c] becomes [a, b, 0, c], then
        // [a, b, 0, 0, c], then [a, b, 0, 0, 0, c].
        for (int i = 0; i < 3; ++i) insert_zero(values, 2);
    } else if (axes.dim2 && n == 2) {
        append_zeros(values, 4);
    } else if (axes.dim1 && n == 1) {
        append_zeros(values, 5);
    }
    if (pad_to_six) {
        n = qv::length_of(values);
        if (n < 6) append_zeros(values, 6 - n);
    }
}

Six first_six(py::handle values) {
    Six d;
    if (PyList_CheckExact(values.ptr()) || PyTuple_CheckExact(values.ptr())) {
        PyObject *seq = values.ptr();
        Py_ssize_t n = PyList_CheckExact(seq) ? PyList_GET_SIZE(seq) : PyTuple_GET_SIZE(seq);
        for (Py_ssize_t i = 0; i < 6; ++i) {
            if (i >= n) {
                // The message matches the interpreter's for the same index. The slots already
                // copied are dropped with d when the error propagates.
                PyErr_SetString(PyExc_IndexError,
                                PyList_CheckExact(seq) ? "list index out of range" : "tuple index out of range");
                throw py::error_already_set();
            }
            PyObject *item = PyList_CheckExact(seq) ? PyList_GET_ITEM(seq, i) : PyTuple_GET_ITEM(seq, i);
            d[static_cast<std::size_t>(i)] = py::reinterpret_borrow<py::object>(item);
        }
        return d;
    }
    // Other sequences go through values[i], so their own __getitem__ decides both the items and
    // the errors.
    for (Py_ssize_t i = 0; i < 6; ++i) d[static_cast<std::size_t>(i)] = values[py::int_(i)];
    return d;
}

void map_vertical(Six &d, const Axes &axes) {
    if (axes.vertical2) {
        // Slots 1 and 2 and their rotations, 4 and 5, trade places; slot 0 and rotation slot 3
        // stay.
        std::swap(d[1], d[2]);
        std::swap(d[4], d[5]);
    } else if (axes.vertical1) {
        std::swap(d[0], d[2]);
        std::swap(d[3], d[5]);
    }
}

void map_planar(Six &d) {
    std::swap(d[1], d[2]);
    std::swap(d[4], d[5]);
}

py::tuple tuple_of(const Six &d) { return py::make_tuple(d[0], d[1], d[2], d[3], d[4], d[5]); }

}  // namespace glyphcore::readers
