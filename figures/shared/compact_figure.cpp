#include "figures/shared/compact_figure.hpp"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace figures {

namespace {

// The per-point attributes, by trace type, that plotly.js draws the same for
// one text as for a column holding that text at every point. Number columns
// are never folded: plotly.js sizes an array of marker sizes differently from
// one size, and reads a number column of colours through the colour scale.
const std::set<std::string> &foldable_text_columns(const std::string &type) {
    static const std::set<std::string> none;
    static const std::set<std::string> hover = {
        "text", "hovertext", "hovertemplate", "hoverinfo", "hoverlabel.bgcolor", "hoverlabel.bordercolor",
        "hoverlabel.font.color", "hoverlabel.font.family", "hoverlabel.align",
    };
    static const std::set<std::string> points = [] {
        std::set<std::string> s = hover;
        s.insert({"textposition", "texttemplate", "marker.color", "marker.symbol", "marker.line.color", "line.color",
                  "textfont.color", "textfont.family"});
        return s;
    }();
    if (type == "scatter3d") return points;
    if (type == "mesh3d" || type == "cone") return hover;
    return none;
}

bool is_ndarray(const py::handle &value) {
    // numpy is loaded whenever a figure holds an array, so a missing module
    // means no value can be one.
    PyObject *numpy = PyImport_GetModule(py::str("numpy").ptr());
    if (!numpy) {
        if (PyErr_Occurred()) throw py::error_already_set();
        return false;
    }
    py::object module = py::reinterpret_steal<py::object>(numpy);
    static PyObject *ndarray = nullptr;
    if (!ndarray) ndarray = py::object(module.attr("ndarray")).release().ptr();  // kept for the process
    int is = PyObject_IsInstance(value.ptr(), ndarray);
    if (is < 0) throw py::error_already_set();
    return is == 1;
}

bool holds_objects(const py::handle &array) { return py::str(array.attr("dtype").attr("kind")).equal(py::str("O")); }

// A column of Python objects as a list the JSON encoder writes directly.
py::object plain_column(const py::handle &value) {
    if (is_ndarray(value) && holds_objects(value)) return value.attr("tolist")();
    return py::reinterpret_borrow<py::object>(value);
}

// The one text every entry of `column` holds when it holds `count` entries,
// all of them exactly str and equal; otherwise a null object.
py::object single_text(const py::object &column, Py_ssize_t count) {
    if (!PyList_CheckExact(column.ptr()) && !PyTuple_CheckExact(column.ptr())) return py::object();
    // A snapshot of the items: nothing below runs Python code, and the
    // sequence is held for the whole walk.
    py::object items = py::reinterpret_steal<py::object>(PySequence_Fast(column.ptr(), "column"));
    if (!items) throw py::error_already_set();
    Py_ssize_t n = PySequence_Fast_GET_SIZE(items.ptr());
    if (n != count || n == 0) return py::object();
    PyObject **entries = PySequence_Fast_ITEMS(items.ptr());
    PyObject *first = entries[0];
    if (!PyUnicode_CheckExact(first)) return py::object();
    for (Py_ssize_t i = 1; i < n; ++i) {
        PyObject *entry = entries[i];
        if (entry == first) continue;
        if (!PyUnicode_CheckExact(entry) || PyUnicode_Compare(entry, first) != 0) return py::object();
    }
    return py::reinterpret_borrow<py::object>(first);
}

// The number of points of a trace: the shortest of its x, y and z columns
// (plotly.js draws no more), or -1 when it has none of them.
Py_ssize_t point_count(const py::dict &trace) {
    Py_ssize_t count = -1;
    for (const char *axis : {"x", "y", "z"}) {
        PyObject *column = PyDict_GetItemString(trace.ptr(), axis);  // borrowed, used at once
        if (!column || column == Py_None) continue;
        Py_ssize_t n = PyObject_Length(column);
        if (n < 0) {
            PyErr_Clear();
            continue;
        }
        count = count < 0 ? n : std::min(count, n);
    }
    return count;
}

// Columns of at least this many entries are checked for a repeating pattern.
constexpr Py_ssize_t kRepeatFrom = 64;
// The longest pattern looked for (a two-node element writes three points).
constexpr Py_ssize_t kLongestPattern = 8;

bool same_entry(PyObject *a, PyObject *b) {
    if (a == b) return true;
    if (Py_TYPE(a) != Py_TYPE(b)) return false;
    if (PyUnicode_CheckExact(a)) return PyUnicode_Compare(a, b) == 0;
    if (PyFloat_CheckExact(a)) return PyFloat_AS_DOUBLE(a) == PyFloat_AS_DOUBLE(b);
    if (PyLong_CheckExact(a)) {
        int equal = PyObject_RichCompareBool(a, b, Py_EQ);  // exact ints: no Python code runs
        if (equal < 0) throw py::error_already_set();
        return equal == 1;
    }
    return false;
}

bool plain_entry(PyObject *entry) {
    return PyUnicode_CheckExact(entry) || PyFloat_CheckExact(entry) || PyLong_CheckExact(entry);
}

// The shortest period of `count` entries, each compared by `same(i, j)`, or 0.
template <class Same>
Py_ssize_t period_of(Py_ssize_t count, Same same) {
    for (Py_ssize_t period = 1; period <= kLongestPattern && period * 2 <= count; ++period) {
        Py_ssize_t i = period;
        while (i < count && same(i, i - period)) ++i;
        if (i == count) return period;
    }
    return 0;
}

py::dict repeat_marker(const py::object &pattern, Py_ssize_t count) {
    py::dict marker;
    marker[kRepeatKey] = pattern;
    marker["length"] = count;
    return marker;
}

// A list column of plain texts or numbers that repeats a short pattern.
py::object repeated_list(const py::object &column) {
    if (!PyList_CheckExact(column.ptr())) return py::object();
    Py_ssize_t n = PyList_GET_SIZE(column.ptr());
    if (n < kRepeatFrom) return py::object();
    // Nothing below runs Python code, so the list cannot change while it is read.
    PyObject **entries = reinterpret_cast<PyListObject *>(column.ptr())->ob_item;
    for (Py_ssize_t i = 0; i < std::min(n, kLongestPattern); ++i)
        if (!plain_entry(entries[i])) return py::object();
    Py_ssize_t period = period_of(n, [&](Py_ssize_t i, Py_ssize_t j) { return same_entry(entries[i], entries[j]); });
    if (period == 0) return py::object();
    return repeat_marker(column[py::slice(0, period, 1)], n);
}

// A one-dimensional number array that repeats a short pattern, compared entry
// by entry as bytes (so the encoder writes every repeat with the same text).
py::object repeated_array(const py::object &column) {
    if (!is_ndarray(column)) return py::object();
    std::string kind = py::str(column.attr("dtype").attr("kind"));
    if (kind != "f" && kind != "i" && kind != "u") return py::object();
    py::buffer_info info = py::buffer(column).request();
    if (info.ndim != 1 || info.size < kRepeatFrom || info.strides[0] != info.itemsize) return py::object();
    const char *bytes = static_cast<const char *>(info.ptr);
    const size_t size = static_cast<size_t>(info.itemsize);
    Py_ssize_t period = period_of(info.size, [&](Py_ssize_t i, Py_ssize_t j) {
        return std::memcmp(bytes + i * size, bytes + j * size, size) == 0;
    });
    if (period == 0) return py::object();
    return repeat_marker(column[py::slice(0, period, 1)].attr("copy")(), info.size);
}

py::object copy_containers(const py::handle &value);

py::list copy_list_of_dicts(const py::handle &sequence) {
    py::list copy;
    for (py::handle item : sequence) copy.append(copy_containers(item));
    return copy;
}

bool holds_a_dict(const py::handle &sequence) {
    for (py::handle item : sequence)
        if (PyDict_Check(item.ptr())) return true;
    return false;
}

// New dicts (and new lists where a list holds dicts); every other value is
// shared with the figure.
py::object copy_containers(const py::handle &value) {
    if (PyDict_Check(value.ptr())) {
        py::dict copy;
        for (auto item : py::reinterpret_borrow<py::dict>(value)) copy[item.first] = copy_containers(item.second);
        return std::move(copy);
    }
    if ((PyList_Check(value.ptr()) || PyTuple_Check(value.ptr())) && holds_a_dict(value))
        return copy_list_of_dicts(value);
    return plain_column(value);
}

py::dict compact_level(const py::dict &level, const std::string &path, const std::set<std::string> &foldable,
                       Py_ssize_t count, bool repeats) {
    py::dict out;
    for (auto item : level) {
        py::object key = py::reinterpret_borrow<py::object>(item.first);
        py::object value = py::reinterpret_borrow<py::object>(item.second);
        if (PyDict_Check(value.ptr()) && PyUnicode_Check(key.ptr())) {
            out[key] = compact_level(py::reinterpret_borrow<py::dict>(value), path + key.cast<std::string>() + ".",
                                     foldable, count, repeats);
            continue;
        }
        py::object column = copy_containers(value);
        if (count > 0 && PyUnicode_Check(key.ptr()) && foldable.count(path + key.cast<std::string>())) {
            py::object single = single_text(column, count);
            if (single) column = single;
        }
        if (repeats) {
            py::object repeated = repeated_list(column);
            if (!repeated) repeated = repeated_array(column);
            if (repeated) column = repeated;
        }
        out[key] = column;
    }
    return out;
}

py::object plotly_json(const py::handle &value) {
    if (PyDict_Check(value.ptr())) return py::reinterpret_borrow<py::object>(value);
    return value.attr("to_plotly_json")();
}

}  // namespace

py::dict compact_trace(const py::handle &trace, bool repeats) {
    py::dict props = plotly_json(trace);
    py::object type = props.attr("get")("type", "scatter");
    std::string type_name = PyUnicode_Check(type.ptr()) ? type.cast<std::string>() : std::string();
    return compact_level(props, "", foldable_text_columns(type_name), point_count(props), repeats);
}

py::list compact_traces(const py::handle &traces, bool repeats) {
    py::list out;
    for (py::handle trace : traces) out.append(compact_trace(trace, repeats));
    return out;
}

namespace {

py::list compact_frames(const py::handle &frames, bool repeats) {
    py::list out;
    for (py::handle frame : frames) {
        py::dict props = plotly_json(frame);
        py::dict copy;
        for (auto item : props)
            copy[item.first] = py::str(item.first).equal(py::str("data")) ? py::object(compact_traces(item.second, repeats))
                                                                           : copy_containers(item.second);
        out.append(copy);
    }
    return out;
}

}  // namespace

bool plotly_own(const py::handle &fig, const char *method) {
    py::object base_figure = py::module_::import("plotly.basedatatypes").attr("BaseFigure");
    if (!py::isinstance(fig, base_figure)) return false;
    py::object function = py::type::of(fig).attr(method);
    py::object module = py::getattr(function, "__module__", py::none());
    py::object name = py::getattr(function, "__qualname__", py::none());
    return module.equal(py::str("plotly.basedatatypes")) &&
           name.equal(py::str(std::string("BaseFigure.") + method));
}

py::dict compact_figure(const py::handle &fig, bool repeats) {
    py::object data, layout, frames;
    if (plotly_own(fig, "to_dict")) {
        // What to_dict would deep-copy, read in place.
        data = fig.attr("_data");
        layout = fig.attr("_layout");
        frames = py::list();
        for (py::handle frame : fig.attr("_frame_objs")) frames.attr("append")(frame.attr("_props"));
    } else {
        py::dict dict = PyDict_Check(fig.ptr()) ? py::reinterpret_borrow<py::dict>(fig)
                                                : py::dict(fig.attr("to_dict")());
        data = dict.attr("get")("data", py::list());
        layout = dict.attr("get")("layout", py::dict());
        frames = dict.attr("get")("frames", py::list());
    }
    py::dict out;
    out["data"] = compact_traces(data, repeats);
    out["layout"] = copy_containers(layout);
    if (py::bool_(frames)) out["frames"] = compact_frames(frames, repeats);
    return out;
}

}  // namespace figures
