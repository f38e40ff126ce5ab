#include "glyphcore/plotkit/trace_call.hpp"

#include <pybind11/numpy.h>

#include <cmath>
#include <unordered_set>

#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::plotkit {

namespace {

// Shorter columns go to plotly whole: its checks cost little there.
constexpr Py_ssize_t kLongColumn = 256;

// The entries of a list or of a one-dimensional object array; false for any
// other column.
bool entries_of(py::handle column, std::vector<PyObject *> &out) {
    PyObject *obj = column.ptr();
    if (PyList_CheckExact(obj)) {
        Py_ssize_t n = PyList_GET_SIZE(obj);
        // The pointers are borrowed; they stay valid because the LongColumn keeps the list alive
        // and nothing changes it during staging.
        out.assign(PySequence_Fast_ITEMS(obj), PySequence_Fast_ITEMS(obj) + n);
        return true;
    }
    if (!py::isinstance<py::array>(column)) return false;
    py::array arr = py::reinterpret_borrow<py::array>(column);
    // Only 1-D C-contiguous object arrays can be read as a flat pointer run; any other array is
    // handed to plotly whole.
    if (arr.ndim() != 1 || arr.dtype().kind() != 'O' || !(arr.flags() & py::array::c_style)) return false;
    auto **data = static_cast<PyObject **>(const_cast<void *>(arr.data()));
    out.assign(data, data + arr.shape(0));
    return true;
}

// A free text column also passes its missing values: None, or the NaN that
// a table column holds in their place.
bool passes_unchecked(PyObject *entry, TextCheck check) {
    if (check == TextCheck::PlainNumbers)
        return PyFloat_CheckExact(entry) || PyLong_CheckExact(entry) || entry == Py_None;
    if (PyUnicode_CheckExact(entry)) return true;
    if (check != TextCheck::FreeText) return false;
    // For example, a hover column of str entries, None and NaN passes, while a single int sends it
    // through plotly's full checks.
    return entry == Py_None || (PyFloat_CheckExact(entry) && std::isnan(PyFloat_AS_DOUBLE(entry)));
}

// A column of the same kind (list or object array) holding `entries`.
py::object same_kind(py::handle column, const std::vector<py::object> &entries) {
    if (PyList_CheckExact(column.ptr())) {
        py::list out(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k)
            PyList_SET_ITEM(out.ptr(), k, entries[k].inc_ref().ptr());
        return std::move(out);
    }
    return object_array(entries);
}

// The distinct entries in their first order.
std::vector<py::object> distinct(const std::vector<PyObject *> &entries) {
    std::unordered_set<PyObject *> seen_objects;
    py::dict seen_values;
    std::vector<py::object> out;
    for (PyObject *entry : entries) {
        // The identity set skips repeated objects cheaply. The dict then merges entries that are
        // equal, so 1 and 1.0 count once, with the first one kept.
        if (!seen_objects.insert(entry).second) continue;
        int fresh = !PyDict_Contains(seen_values.ptr(), entry);
        if (fresh < 0) throw py::error_already_set();
        if (!fresh) continue;
        if (PyDict_SetItem(seen_values.ptr(), entry, Py_None) < 0) throw py::error_already_set();
        out.push_back(py::reinterpret_borrow<py::object>(entry));
    }
    return out;
}

}  // namespace

void TraceCall::put_texts(const py::dict &holder, const char *key, const char *path, py::object column,
                          TextCheck check) {
    holder[key] = column;
    long_columns_.push_back({holder, key, path, std::move(column), check});
}

void TraceCall::put_numbers(const py::dict &holder, const char *key, const char *path, py::list column) {
    holder[key] = column;
    long_columns_.push_back({holder, key, path, std::move(column), TextCheck::PlainNumbers});
}

void TraceCall::stage() {
    std::vector<PyObject *> entries;
    for (LongColumn &col : long_columns_) {
        // Columns shorter than kLongColumn, and columns that are neither lists nor suitable
        // arrays, are left whole in kwargs.
        if (!entries_of(col.column, entries) || static_cast<Py_ssize_t>(entries.size()) < kLongColumn) continue;
        bool unchecked = true;
        for (PyObject *entry : entries) {
            if (!passes_unchecked(entry, col.check)) {
                unchecked = false;
                break;
            }
        }
        if (!unchecked) continue;
        std::vector<py::object> stand_in;
        if (col.check == TextCheck::AllowedValues)
            stand_in = distinct(entries);
        else
            stand_in.push_back(py::reinterpret_borrow<py::object>(entries.front()));
        col.holder[col.key.c_str()] = same_kind(col.column, stand_in);
        col.staged = true;
    }
}

void TraceCall::complete(py::handle fig) {
    py::dict restyle;
    for (LongColumn &col : long_columns_) {
        if (!col.staged) continue;
        py::list per_trace;
        per_trace.append(col.column);
        restyle[col.path.c_str()] = per_trace;
    }
    // With nothing staged, the figure is not restyled.
    if (restyle.empty()) return;
    // The trace just added is the last one in fig.data.
    Py_ssize_t index = py::len(fig.attr("data")) - 1;
    // plotly_restyle takes one list entry per listed trace, so each column is wrapped in a
    // one-item list.
    fig.attr("plotly_restyle")(restyle, index);
}

void TraceCall::add_with(py::handle fig, const char *method) {
    stage();
    fig.attr(method)(**kwargs);
    complete(fig);
}

void TraceCall::add_scatter3d(py::handle fig) { add_with(fig, "add_scatter3d"); }

void TraceCall::add_mesh3d(py::handle fig) { add_with(fig, "add_mesh3d"); }

void TraceCall::add_cone(py::handle fig) { add_with(fig, "add_cone"); }

void TraceCall::add_trace(py::handle fig) {
    stage();
    py::object trace = home().global("_go").attr("Scatter3d")(**kwargs);
    fig.attr("add_trace")(trace);
    complete(fig);
}

}  // namespace glyphcore::plotkit
