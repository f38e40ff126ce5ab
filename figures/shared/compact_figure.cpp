#include "figures/shared/compact_figure.hpp"

#include "figures/shared/figure_columns.hpp"
#include "figures/shared/foldable_columns.hpp"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace figures {

namespace {

// Columns of at least this many entries are checked for a repeating pattern.
constexpr Py_ssize_t kRepeatFrom = 64;
// The longest pattern looked for (a two-node element writes three points).
constexpr Py_ssize_t kLongestPattern = 8;
// A text column is written as its distinct texts and an index per entry while
// it holds at most this many distinct texts.
constexpr size_t kMostPickedTexts = 16;

bool same_entry(PyObject *a, PyObject *b) {
    if (a == b) return true;
    if (Py_TYPE(a) != Py_TYPE(b)) return false;
    if (PyUnicode_CheckExact(a)) return PyUnicode_Compare(a, b) == 0;
    if (PyFloat_CheckExact(a)) {  // bit for bit: -0.0 is written apart from 0.0
        double x = PyFloat_AS_DOUBLE(a), y = PyFloat_AS_DOUBLE(b);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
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

// A list column of texts that holds only a few distinct texts: those texts
// and, per entry, the position of its text among them.
py::object picked_texts(const py::object &column) {
    if (!PyList_CheckExact(column.ptr())) return py::object();
    Py_ssize_t n = PyList_GET_SIZE(column.ptr());
    if (n < kRepeatFrom) return py::object();
    // Nothing below runs Python code, so the list cannot change while it is read.
    PyObject **entries = reinterpret_cast<PyListObject *>(column.ptr())->ob_item;
    std::vector<PyObject *> texts;
    py::array_t<std::uint8_t> index(n);
    std::uint8_t *at = index.mutable_data();
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject *entry = entries[i];
        if (!PyUnicode_CheckExact(entry)) return py::object();
        size_t k = 0;
        while (k < texts.size() && texts[k] != entry && PyUnicode_Compare(texts[k], entry) != 0) ++k;
        if (k == texts.size()) {
            if (texts.size() == kMostPickedTexts) return py::object();
            texts.push_back(entry);
        }
        at[i] = static_cast<std::uint8_t>(k);
    }
    py::list distinct;
    for (PyObject *text : texts) distinct.append(py::reinterpret_borrow<py::object>(text));
    py::dict marker;
    marker[kPickKey] = distinct;
    marker["index"] = index;
    return marker;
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
            if (!repeated) repeated = picked_texts(column);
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
    Py_ssize_t count = point_count(props);
    return compact_level(props, "", foldable_columns(props, type_name, count), count, repeats);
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
        if (frame.is_none()) {  // a frame without properties, as its dictionary has it
            out.append(py::none());
            continue;
        }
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
    // A method set on the figure itself stands in front of its class's.
    py::object own = py::getattr(fig, "__dict__", py::none());
    if (PyDict_Check(own.ptr()) && own.contains(method)) return false;
    py::object function = py::type::of(fig).attr(method);
    py::object module = py::getattr(function, "__module__", py::none());
    py::object name = py::getattr(function, "__qualname__", py::none());
    return module.equal(py::str("plotly.basedatatypes")) &&
           name.equal(py::str(std::string("BaseFigure.") + method));
}

py::dict compact_figure(const py::handle &fig, bool repeats) {
    py::object data, layout, frames;
    bool readable = plotly_own(fig, "to_dict") && py::hasattr(fig, "_data") && py::hasattr(fig, "_layout") &&
                    py::hasattr(fig, "_frame_objs");
    if (readable) {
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
