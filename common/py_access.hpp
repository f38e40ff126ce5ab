// Reading the interpreter's containers the way its own subscripts, len(),
// `in`, list() and for loops do (same results, same errors), with fast paths
// for exact lists, tuples and dicts. Every item handed out is a new (strong)
// reference, so it stays valid whatever Python code runs afterwards.
#pragma once

#include <pybind11/pybind11.h>

#include <limits>

namespace qv {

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
    if (k >= 0) {
        if (PyList_CheckExact(s) && k < PyList_GET_SIZE(s))
            return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(s, k));
        if (PyTuple_CheckExact(s) && k < PyTuple_GET_SIZE(s))
            return py::reinterpret_borrow<py::object>(PyTuple_GET_ITEM(s, k));
    }
    return steal(PyObject_GetItem(s, py::int_(k).ptr()));
}

// Leaves a tuple of exact floats and ints out of the garbage collector's
// walks, as the collector itself does on its first pass over such a tuple
// (it cannot be part of a cycle); a tuple holding anything else stays.
inline void untrack_number_tuple(py::handle tuple) {
    PyObject *t = tuple.ptr();
    if (!PyTuple_CheckExact(t) || !PyObject_GC_IsTracked(t)) return;
    for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(t); ++k) {
        PyObject *item = PyTuple_GET_ITEM(t, k);
        if (!PyFloat_CheckExact(item) && !PyLong_CheckExact(item)) return;
    }
    PyObject_GC_UnTrack(t);
}

// obj[key], with the dictionary's own KeyError.
py::object item_of(py::handle obj, py::handle key);

// d[key] = value, for a dict.
inline void set_item(py::handle d, py::handle key, py::handle value) {
    if (PyDict_SetItem(d.ptr(), key.ptr(), value.ptr()) != 0) throw py::error_already_set();
}

// value in container
inline bool contains(py::handle container, py::handle value) {
    int in = PySequence_Contains(container.ptr(), value.ptr());
    if (in < 0) throw py::error_already_set();
    return in != 0;
}

// Calls body(item) for each item of iter(iterable), as a for loop does.
template <class Body>
void for_each_item(py::handle iterable, Body body) {
    py::object it = steal(PyObject_GetIter(iterable.ptr()));
    while (PyObject *raw = PyIter_Next(it.ptr())) body(steal(raw));
    if (PyErr_Occurred()) throw py::error_already_set();
}

// A new list of convert(value) for each value, in order; `convert` gives a
// py::object.
template <class Values, class Convert>
py::list list_of(const Values &values, Convert convert) {
    py::list out(values.size());
    Py_ssize_t k = 0;
    for (const auto &value : values) PyList_SET_ITEM(out.ptr(), k++, py::object(convert(value)).release().ptr());
    return out;
}

// A new list of these objects (a vector or array of py::object).
template <class Objects>
py::list list_of(const Objects &items) {
    return list_of(items, [](const py::object &item) { return item; });
}

// list(iterable), item by item as a for loop takes them.
py::list list_from(py::handle iterable);

// [""] * count: a new list of `count` empty texts made by the interpreter's
// own list repetition, in one allocation, so that a count no memory can hold
// raises MemoryError at once instead of growing a list until memory runs out.
py::list empty_texts(Py_ssize_t count);

// The items of an exact list or tuple as they stand now: a new tuple holding
// a list's items, or the tuple itself. C++ that reads items while Python code
// runs (a tag's __hash__ or __eq__, a number's __add__ may change the
// caller's list) reads them from this.
py::object snapshot_of(py::handle seq);

// Tags whose hash agrees with their `==` (exact ints, floats and strs), so
// that a dict or set finds a tag where a scan of a list would.
inline bool plain_tag(PyObject *tag) {
    return PyLong_CheckExact(tag) || PyFloat_CheckExact(tag) || PyUnicode_CheckExact(tag);
}

// Which numbers exact_double takes: exact ints within -int_max..int_max,
// and exact floats, either every one (`any_float`) or only those whose
// magnitude is 0 or within float_min..float_max.
struct DoubleLimits {
    long long int_max;
    bool any_float = true;
    double float_min = 0.0;
    double float_max = std::numeric_limits<double>::infinity();
};

// Whether `o` is an exact float or int within `limits`, a number a double
// holds exactly; its value in `out` when it is.
bool exact_double(PyObject *o, const DoubleLimits &limits, double &out);

}  // namespace qv
