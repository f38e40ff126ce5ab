/*
 * Turns one recorded step into displaced node coordinates and, when asked, widens the scene bounds
 * to them. A StepMapper is built once with the coordinates, the scale factor and the axis order;
 * map() is then called per step, with bounds first seeded by seed_bounds and later turned into
 * plot ranges by scene_ranges_of. Only exact floats are worked in C++; every other value goes
 * through the interpreter's own arithmetic and comparisons.
 */
#include "timehistory/reelview/step_mapping.hpp"

#include <string>
#include <vector>

#include "common/py_access.hpp"
#include "common/py_compare.hpp"

namespace reelview {

namespace {

using qv::steal;

py::object item(PyObject *seq, Py_ssize_t k) { return qv::item_of_seq(seq, k); }

// c + sf * d as the interpreter works it out.
py::object moved(const py::object &c, const py::object &sf, const py::object &d) {
    PyObject *cp = c.ptr(), *sp = sf.ptr(), *dp = d.ptr();
    // The C++ path runs only when `c` and `d` are exact floats and `sf` is an exact float or an
    // int that fits a double. For example, c=1.0, sf=2, d=0.5 gives s=2.0 and 1.0+1.0=2.0.
    if (PyFloat_CheckExact(cp) && PyFloat_CheckExact(dp)) {
        double s = 0.0;
        bool plain = PyFloat_CheckExact(sp);
        if (plain) {
            s = PyFloat_AS_DOUBLE(sp);
        } else if (PyLong_CheckExact(sp)) {
            // int * float turns the int into a float first.
            s = PyLong_AsDouble(sp);
            // An int too large for a double fails here; its error is cleared and the general path
            // below gives the interpreter's own result or error.
            plain = !(s == -1.0 && PyErr_Occurred());
            if (!plain) PyErr_Clear();
        }
        if (plain) {
            double product = s * PyFloat_AS_DOUBLE(dp);
            return steal(PyFloat_FromDouble(PyFloat_AS_DOUBLE(cp) + product));
        }
    }
    py::object product = steal(PyNumber_Multiply(sp, dp));
    return steal(PyNumber_Add(cp, product.ptr()));
}

bool less(PyObject *a, PyObject *b) {
    // With NaN both orders compare false, as they do in Python.
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) return PyFloat_AS_DOUBLE(a) < PyFloat_AS_DOUBLE(b);
    int r = PyObject_RichCompareBool(a, b, Py_LT);
    if (r < 0) throw py::error_already_set();
    return r != 0;
}

bool greater(PyObject *a, PyObject *b) {
    if (PyFloat_CheckExact(a) && PyFloat_CheckExact(b)) return PyFloat_AS_DOUBLE(a) > PyFloat_AS_DOUBLE(b);
    int r = PyObject_RichCompareBool(a, b, Py_GT);
    if (r < 0) throw py::error_already_set();
    return r != 0;
}

// min() and max() of one coordinate over the step, as those functions walk.
struct Extremes {
    py::object low, high;
    void add(const py::object &v) {
        // The first value seeds both ends. Later values replace an end only when strictly beyond
        // it, so ties keep the earlier value, as min() and max() do.
        if (!low) {
            low = high = v;
            return;
        }
        if (less(v.ptr(), low.ptr())) low = v;
        if (greater(v.ptr(), high.ptr())) high = v;
    }
};

void widen_lower(py::object &lower, const Extremes &e) {
    // A step with no nodes raises min()'s own error. map() widens every lower bound before any
    // upper bound, so widen_upper never sees an empty column.
    if (!e.low) throw py::value_error("min() arg is an empty sequence");
    if (greater(lower.ptr(), e.low.ptr())) lower = e.low;
}

void widen_upper(py::object &upper, const Extremes &e) {
    if (less(upper.ptr(), e.high.ptr())) upper = e.high;
}

}  // namespace

// Draws `n` items, then one more to detect any excess. For example, n=3 and (1, 2) gives "expected
// 3, got 2".
std::vector<py::object> unpack_exactly(const py::object &value, std::size_t n) {
    py::object it = qv::steal(PyObject_GetIter(value.ptr()));
    std::vector<py::object> got;
    for (std::size_t k = 0; k < n; ++k) {
        PyObject *next = PyIter_Next(it.ptr());
        if (!next) {
            if (PyErr_Occurred()) throw py::error_already_set();
            throw py::value_error("not enough values to unpack (expected " + std::to_string(n) + ", got " +
                                  std::to_string(k) + ")");
        }
        got.push_back(qv::steal(next));
    }
    PyObject *extra = PyIter_Next(it.ptr());
    if (extra) {
        Py_DECREF(extra);
        throw py::value_error("too many values to unpack (expected " + std::to_string(n) + ")");
    }
    // A null from PyIter_Next with an error set means the iterator itself raised after the n-th
    // item.
    if (PyErr_Occurred()) throw py::error_already_set();
    return got;
}

SceneBounds seed_bounds(const py::object &model) {
    py::object tags = model["NodesTags"];
    // The model needs at least one tag in NodesTags, since the bounds start from the coordinates
    // of NodesTags[0].
    py::object first = tags[py::int_(0)];
    std::vector<py::object> c = unpack_exactly(model["NodeCoordDict"][first], 3);
    return SceneBounds{c[0], c[1], c[2], c[0], c[1], c[2]};
}

figures::SceneRanges scene_ranges_of(const SceneBounds &b) {
    auto pair = [](const py::object &low, const py::object &high) {
        py::list range;
        range.append(low);
        range.append(high);
        return range;
    };
    return figures::SceneRanges{pair(b.xmin, b.xmax), pair(b.ymin, b.ymax), pair(b.zmin, b.zmax)};
}

StepMapper::StepMapper(py::object node_coords, py::object scale_factor, const py::object &vertical_axis)
    : node_coords_(std::move(node_coords)), scale_factor_(std::move(scale_factor)) {
    // Axis 3 keeps the recorded order. Axis 2 builds [v0, v2, v1] and axis 1 builds [v2, v1, v0].
    // For example, with v=(a, b, c) and axis 2 the vector becomes [a, c, b].
    remap_ = qv::py_ne(vertical_axis, py::int_(3));
    if (qv::py_eq(vertical_axis, py::int_(2))) {
        axes_[0] = 0, axes_[1] = 2, axes_[2] = 1;
    } else if (qv::py_eq(vertical_axis, py::int_(1))) {
        axes_[0] = 2, axes_[1] = 1, axes_[2] = 0;
    }
}

MappedStep StepMapper::map(const py::object &record, SceneBounds *bounds) const {
    py::object node_disp = record;
    if (remap_) {
        py::dict remapped;
        // A new dictionary of three-item lists is built, so the recorded one is left unchanged.
        // Each recorded value must be indexable at the positions in axes_.
        for (py::handle entry : record.attr("items")()) {
            py::object tag = py::reinterpret_borrow<py::tuple>(entry)[0];
            py::object v = py::reinterpret_borrow<py::tuple>(entry)[1];
            py::list three(3);
            for (int k = 0; k < 3; ++k) PyList_SET_ITEM(three.ptr(), k, item(v.ptr(), axes_[k]).release().ptr());
            qv::set_item(remapped, tag, three);
        }
        node_disp = remapped;
    }

    py::dict coord_disp;
    Extremes columns[3];
    auto add_node = [&](PyObject *tag, PyObject *d) {
        // Each coordinate k becomes c[k] + sf * d[k], where c is the node's coordinate and d is
        // its (possibly remapped) displacement.
        py::object c = steal(PyObject_GetItem(node_coords_.ptr(), tag));
        py::object point = steal(PyTuple_New(3));
        for (Py_ssize_t k = 0; k < 3; ++k) {
            py::object value = moved(item(c.ptr(), k), scale_factor_, item(d, k));
            if (bounds) columns[k].add(value);
            PyTuple_SET_ITEM(point.ptr(), k, value.release().ptr());
        }
        qv::set_item(coord_disp, tag, point);
    };
    if (PyDict_CheckExact(node_disp.ptr())) {
        // A snapshot of the items: the arithmetic may run Python code.
        py::list items = steal(PyDict_Items(node_disp.ptr()));
        for (py::handle entry : items)
            add_node(PyTuple_GET_ITEM(entry.ptr(), 0), PyTuple_GET_ITEM(entry.ptr(), 1));
    } else {
        for (py::handle entry : node_disp.attr("items")()) {
            py::tuple pair = py::reinterpret_borrow<py::tuple>(entry);
            add_node(pair[0].ptr(), pair[1].ptr());
        }
    }
    // The bounds change only after every node has been mapped, so a step that raises partway
    // leaves them untouched.
    if (bounds) {
        widen_lower(bounds->xmin, columns[0]);
        widen_lower(bounds->ymin, columns[1]);
        widen_lower(bounds->zmin, columns[2]);
        widen_upper(bounds->xmax, columns[0]);
        widen_upper(bounds->ymax, columns[1]);
        widen_upper(bounds->zmax, columns[2]);
    }
    return MappedStep{node_disp, coord_disp};
}

}  // namespace reelview
