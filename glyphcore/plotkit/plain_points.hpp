// Node coordinates read as plain doubles, for the updates that only move
// points. The plain route takes a node's entry only from an exact dict, as an
// exact list or tuple whose first three items are exact floats (what the
// displacement reader gives), and an element's nodes only from an exact dict
// as an exact list or tuple. For anything else it answers false, raises
// nothing, and the update takes its general route, which gives the
// interpreter's own results and errors. The columns it builds are the float
// arrays the general route's columns give for the same floats.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

namespace glyphcore::plotkit {

namespace py = pybind11;

struct PlainPoint {
    double v[3];
};

// coord_dict[node][0:3] as doubles.
bool plain_point(py::handle coord_dict, py::handle node, PlainPoint &out);
// The same, also handing back the entry coord_dict[node] itself, held.
bool plain_point(py::handle coord_dict, py::handle node, PlainPoint &out, py::object &entry);

// ele_tag_nodes[ele], an exact list or tuple (held in `nodes`).
bool plain_nodes(py::handle ele_tag_nodes, py::handle ele, py::object &nodes);

// The length of an exact list or tuple, 0 for anything else.
inline std::size_t plain_length(py::handle seq) {
    PyObject *s = seq.ptr();
    if (!PyList_CheckExact(s) && !PyTuple_CheckExact(s)) return 0;
    return static_cast<std::size_t>(PySequence_Fast_GET_SIZE(s));
}

// Calls `body(item)` for each item of an exact list or tuple, each held while
// its body runs, until a body answers false. False when `seq` is neither or a
// body answered false.
template <class Body>
bool each_plain_item(py::handle seq, Body body) {
    PyObject *s = seq.ptr();
    if (!PyList_CheckExact(s) && !PyTuple_CheckExact(s)) return false;
    // The size is read anew on every step: a body may run code that changes a list.
    for (Py_ssize_t k = 0; k < PySequence_Fast_GET_SIZE(s); ++k) {
        py::object item = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(s, k));
        if (!body(item)) return false;
    }
    return true;
}

// Three point columns; a break (NaN) where the general route has None.
struct PlainColumns {
    std::vector<double> x, y, z;

    void reserve(std::size_t points);
    void add(const PlainPoint &p) {
        x.push_back(p.v[0]);
        y.push_back(p.v[1]);
        z.push_back(p.v[2]);
    }
    void add_break();
    bool empty() const { return x.empty(); }
    void clear() {
        x.clear();
        y.clear();
        z.clear();
    }
    // {"x": ..., "y": ..., "z": ...} as float64 arrays.
    py::dict xyz() const;
};

}  // namespace glyphcore::plotkit
