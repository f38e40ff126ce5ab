/*
 * Reads the model dictionary through the interpreter's own lookups, so missing keys, short lists
 * and bad node lists raise the errors Python code would. The drawing coordinates come from
 * "NodeCoordDispDict" when that key is present, otherwise from "NodeCoordDict". A node's Coord3
 * keeps its three coordinate objects exactly as they are stored.
 */
#include "glyphcore/plotkit/model_entries.hpp"

namespace glyphcore::plotkit {

py::object entry(py::handle all_data, const char *key) {
    py::str name(key);
    return qv::item_of(all_data, name);
}

bool has_entry(py::handle all_data, const char *key) {
    py::str name(key);
    // Membership is tested against keys(), as the Python form `key in AllDataDict.keys()` does.
    return qv::contains(all_data.attr("keys")(), name);
}

py::object drawing_coordinates(py::handle all_data) {
    return entry(all_data, has_entry(all_data, "NodeCoordDispDict") ? "NodeCoordDispDict" : "NodeCoordDict");
}

NodePair first_two_nodes(py::handle nodes) { return {qv::item_of_seq(nodes, 0), qv::item_of_seq(nodes, 1)}; }

NodePair exactly_two_nodes(py::handle nodes) {
    PyObject *seq = nodes.ptr();
    // Exact lists and tuples are unpacked from their item arrays without iterating, while keeping
    // Python's unpacking messages.
    if (PyList_CheckExact(seq) || PyTuple_CheckExact(seq)) {
        Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
        if (n == 2) {
            PyObject **items = PySequence_Fast_ITEMS(seq);
            return {py::reinterpret_borrow<py::object>(items[0]), py::reinterpret_borrow<py::object>(items[1])};
        }
        if (n < 2)
            PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected 2, got %zd)", n);
        else
            PyErr_SetString(PyExc_ValueError, "too many values to unpack (expected 2)");
        throw py::error_already_set();
    }
    // Any other iterable is unpacked through an iterator, one item at a time.
    py::object iter = qv::steal(PyObject_GetIter(nodes.ptr()));
    py::object got[2];
    int count = 0;
    for (; count < 2; ++count) {
        PyObject *next = PyIter_Next(iter.ptr());
        if (!next) {
            // PyIter_Next returns null both at the end and on error, and only a set error tells
            // them apart. For example, an iterable yielding just 5 ends at count 1 and reports
            // "got 1".
            if (PyErr_Occurred()) throw py::error_already_set();
            PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected 2, got %d)", count);
            throw py::error_already_set();
        }
        got[count] = py::reinterpret_steal<py::object>(next);
    }
    // One more item is drawn to detect a third; for instance, (1, 2, 3) yields 3 here and raises
    // "too many values".
    PyObject *extra = PyIter_Next(iter.ptr());
    if (extra) {
        Py_DECREF(extra);
        PyErr_SetString(PyExc_ValueError, "too many values to unpack (expected 2)");
        throw py::error_already_set();
    }
    // A null here may be an error raised by the iterator itself, and that error is passed on
    // instead of being taken as the end.
    if (PyErr_Occurred()) throw py::error_already_set();
    return {got[0], got[1]};
}

Coord3 coordinates_of(py::handle coord_dict, py::handle node) { return first_three(qv::item_of(coord_dict, node)); }

// Items past the third are ignored.
Coord3 first_three(py::handle entry_value) {
    return {{qv::item_of_seq(entry_value, 0), qv::item_of_seq(entry_value, 1), qv::item_of_seq(entry_value, 2)}};
}

}  // namespace glyphcore::plotkit
