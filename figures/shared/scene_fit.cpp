/*
 * Finds each axis's [smallest, largest] over a dict of node coordinates and hands them to the
 * module's `_SetBoudaries` and `_Setzoom`. scene_ranges first tries plain_ranges, a walk over
 * exact floats that makes no interpreter calls; when any value breaks that shape, it collects
 * every coordinate as an object and compares them with rich comparison. Both walks keep the first
 * value among ties.
 */
#include "figures/shared/scene_fit.hpp"

#include <vector>

namespace figures {

namespace {

// Index of the first smallest or first largest entry as min() and max() find it.
std::size_t extreme(const std::vector<py::object> &column, bool largest) {
    // An entry replaces the current best only when it compares strictly better, so ties keep the
    // earlier index: for [2.0, 1.0, 1.0], the smallest is at index 1. A comparison that raises is
    // passed on as the Python error.
    std::size_t best = 0;
    for (std::size_t i = 1; i < column.size(); ++i) {
        const py::object &a = column[i], &b = column[best];
        int better = PyObject_RichCompareBool(a.ptr(), b.ptr(), largest ? Py_GT : Py_LT);
        if (better < 0) throw py::error_already_set();
        if (better) best = i;
    }
    return best;
}

py::list range_of(const std::vector<py::object> &column) {
    py::list range;
    // `column` is never empty here, because scene_ranges gives an empty model one point at the
    // origin.
    range.append(column[extreme(column, false)]);
    range.append(column[extreme(column, true)]);
    return range;
}

py::list pair(PyObject *low, PyObject *high) {
    py::list range;
    // The range holds the very float objects found in the dict, each with a new reference of its
    // own.
    range.append(py::reinterpret_borrow<py::object>(low));
    range.append(py::reinterpret_borrow<py::object>(high));
    return range;
}

// The same walk without the interpreter when every value of an exact dict is
// an exact list or tuple whose first three items are exact floats (the
// readers' coordinates): no code of the caller's can run while it walks.
bool plain_ranges(const py::handle &coords, SceneRanges &out) {
    if (!PyDict_CheckExact(coords.ptr())) return false;
    PyObject *low[3] = {nullptr, nullptr, nullptr}, *high[3] = {nullptr, nullptr, nullptr};
    PyObject *key, *point;
    Py_ssize_t pos = 0;
    while (PyDict_Next(coords.ptr(), &pos, &key, &point)) {
        // A shorter or other kind of point makes the whole fast walk give up, and the general walk
        // then indexes it itself.
        if (!(PyList_CheckExact(point) || PyTuple_CheckExact(point)) || PySequence_Fast_GET_SIZE(point) < 3)
            return false;
        PyObject **items = PySequence_Fast_ITEMS(point);
        for (int axis = 0; axis < 3; ++axis) {
            PyObject *v = items[axis];
            if (!PyFloat_CheckExact(v)) return false;
            // The first point seeds both ends of each axis; a NaN never replaces an end, which
            // matches what the rich comparison does.
            if (!low[axis]) {
                low[axis] = high[axis] = v;
                continue;
            }
            double value = PyFloat_AS_DOUBLE(v);
            if (value < PyFloat_AS_DOUBLE(low[axis])) low[axis] = v;
            if (value > PyFloat_AS_DOUBLE(high[axis])) high[axis] = v;
        }
    }
    // An empty dict returns false, so the general walk gives it its origin point.
    if (!low[0]) return false;
    out = SceneRanges{pair(low[0], high[0]), pair(low[1], high[1]), pair(low[2], high[2])};
    return true;
}

}  // namespace

SceneRanges scene_ranges(const py::handle &coords) {
    SceneRanges plain;
    if (plain_ranges(coords, plain)) return plain;
    std::vector<py::object> columns[3];
    py::object values = coords.attr("values")();
    for (py::handle point : values) {
        for (int axis = 0; axis < 3; ++axis)
            columns[axis].push_back(py::reinterpret_borrow<py::object>(point)[py::int_(axis)]);
    }
    // With no points, each axis becomes [0.0, 0.0].
    if (columns[0].empty()) {
        for (auto &column : columns) column.push_back(py::float_(0.0));
    }
    return SceneRanges{range_of(columns[0]), range_of(columns[1]), range_of(columns[2])};
}

void fit_scene(const qv::ModuleHome &home, const py::object &fig, const SceneRanges &ranges,
               const py::object &dim, bool zoom) {
    // `_SetBoudaries` always runs before `_Setzoom`, and both get the same ranges and `dim`.
    home.call("_SetBoudaries", fig, ranges.xrange, ranges.yrange, ranges.zrange, dim);
    if (zoom) home.call("_Setzoom", fig, ranges.xrange, ranges.yrange, ranges.zrange, dim);
}

}  // namespace figures
