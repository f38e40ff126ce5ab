/*
 * Implements the plain route. It looks up an entry in an exact dict and accepts it only when the
 * entry is an exact list or tuple, of floats in the case of points. Every refusal, lookup errors
 * included, comes back as false with no error set. PlainColumns gathers the accepted points as
 * doubles, with NaN breaks, and turns them into float arrays.
 */
#include "glyphcore/plotkit/plain_points.hpp"

#include <limits>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::plotkit {

namespace {

// mapping[key] from an exact dict, held; false (no error set) when it is
// missing or the lookup fails.
bool plain_lookup(py::handle mapping, py::handle key, py::object &value) {
    if (!PyDict_CheckExact(mapping.ptr())) return false;
    // The lookup yields null both for a missing key and on an error, such as an unhashable tag or
    // a raising __eq__. Clearing the error lets both mean "take the general route".
    PyObject *found = PyDict_GetItemWithError(mapping.ptr(), key.ptr());
    if (!found) {
        PyErr_Clear();
        return false;
    }
    // The result is a borrowed reference, so it is held before any other code can run and drop it.
    value = py::reinterpret_borrow<py::object>(found);
    return true;
}

bool exact_sequence(PyObject *obj) { return PyList_CheckExact(obj) || PyTuple_CheckExact(obj); }

}  // namespace

bool plain_point(py::handle coord_dict, py::handle node, PlainPoint &out) {
    py::object entry;
    return plain_point(coord_dict, node, out, entry);
}

bool plain_point(py::handle coord_dict, py::handle node, PlainPoint &out, py::object &entry) {
    if (!plain_lookup(coord_dict, node, entry)) return false;
    PyObject *e = entry.ptr();
    // The size is checked before reading items; for example, (1.0, 2.0) is refused.
    if (!exact_sequence(e) || PySequence_Fast_GET_SIZE(e) < 3) return false;
    PyObject **items = PySequence_Fast_ITEMS(e);
    for (int k = 0; k < 3; ++k) {
        // An int such as 0, or a float subclass, sends the node to the general route.
        if (!PyFloat_CheckExact(items[k])) return false;
        out.v[k] = PyFloat_AS_DOUBLE(items[k]);
    }
    return true;
}

bool plain_nodes(py::handle ele_tag_nodes, py::handle ele, py::object &nodes) {
    // `nodes` stays set to the looked-up value even when that value is not an exact list or tuple
    // and the answer is false.
    return plain_lookup(ele_tag_nodes, ele, nodes) && exact_sequence(nodes.ptr());
}

void PlainColumns::reserve(std::size_t points) {
    x.reserve(points);
    y.reserve(points);
    z.reserve(points);
}

void PlainColumns::add_break() {
    // A NaN in all three columns breaks the line just as the general route's None does.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    x.push_back(nan);
    y.push_back(nan);
    z.push_back(nan);
}

py::dict PlainColumns::xyz() const {
    py::dict out;
    out["x"] = float_array(x);
    out["y"] = float_array(y);
    out["z"] = float_array(z);
    return out;
}

}  // namespace glyphcore::plotkit
