#include "glyphcore/plotkit/update_result.hpp"

#include <pybind11/numpy.h>

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::plotkit {

bool is_frame_mode(py::handle fig) { return qv::equals_none(fig) || qv::equals_empty_str(fig); }

py::tuple no_traces() { return py::make_tuple(py::list(), py::list()); }

py::tuple frame_traces(std::initializer_list<const char *> names, std::initializer_list<py::object> traces) {
    py::list name_list, trace_list;
    for (const char *name : names) name_list.append(py::str(name));
    for (const py::object &trace : traces) trace_list.append(trace);
    return py::make_tuple(name_list, trace_list);
}

py::object new_scatter3d(const py::dict &kwargs) { return home().global("_go").attr("Scatter3d")(**kwargs); }

namespace {

// {name: [] for name in names}
py::dict empty_columns(std::initializer_list<const char *> names) {
    py::dict kwargs;
    for (const char *name : names) kwargs[name] = py::list();
    return kwargs;
}

}  // namespace

py::object empty_scatter3d() { return new_scatter3d(empty_columns({"x", "y", "z"})); }

py::object new_mesh3d(const py::dict &kwargs) { return home().global("_go").attr("Mesh3d")(**kwargs); }

py::object empty_mesh3d() { return new_mesh3d(empty_columns({"x", "y", "z", "i", "j", "k"})); }

namespace {

// A column this update made and holds alone: an exact one-dimensional,
// C-contiguous float64 array that nothing else refers to.
bool own_float_column(PyObject *value) {
    if (Py_REFCNT(value) != 1 || Py_TYPE(value) != py::detail::npy_api::get().PyArray_Type_) return false;
    py::array arr = py::reinterpret_borrow<py::array>(value);
    if (arr.ndim() != 1) return false;
    if (!arr.dtype().is(py::dtype::of<double>())) return false;
    const int flags = arr.flags();
    return (flags & py::array::c_style) && (flags & py::detail::npy_api::NPY_ARRAY_WRITEABLE_);
}

// A plotly figure outside a batch of its own, and columns that are all ours.
bool direct_route_fits(py::handle fig, const py::dict &changes) {
    if (changes.empty()) return false;
    py::object figure_type = py::module_::import("plotly.basedatatypes").attr("BaseFigure");
    const int is_figure = PyObject_IsInstance(fig.ptr(), figure_type.ptr());
    if (is_figure < 0) throw py::error_already_set();
    if (!is_figure || !py::getattr(fig, "_in_batch_mode", py::none()).is(py::bool_(false))) return false;
    PyObject *key, *value;
    Py_ssize_t pos = 0;
    while (PyDict_Next(changes.ptr(), &pos, &key, &value))
        if (!PyUnicode_CheckExact(key) || !own_float_column(value)) return false;
    return true;
}

// What plotly's own validation makes of a float64 column: a read-only
// C-contiguous copy; the column itself when nothing else can see it.
py::object validated(const py::handle column, bool first) {
    py::object out = first ? py::reinterpret_borrow<py::object>(column) : column.attr("copy")();
    out.attr("flags").attr("writeable") = false;
    return out;
}

// update_traces(**changes, selector=selector) for columns this update just
// made: each trace the selector matches (as plotly matches it) gets the one
// plotly_update that update_traces ends with, without validating and
// comparing the columns a second time.
void update_directly(py::handle fig, const py::dict &changes, const py::dict &selector) {
    py::tuple traces = fig.attr("data");
    bool first = true;
    for (Py_ssize_t index = 0; index < static_cast<Py_ssize_t>(traces.size()); ++index) {
        py::object trace = traces[index];
        bool matches = true;
        for (auto item : selector) {
            if (!qv::contains(trace, item.first)) { matches = false; break; }
            const int differs = PyObject_RichCompareBool(trace[item.first].ptr(), item.second.ptr(), Py_NE);
            if (differs < 0) throw py::error_already_set();
            if (differs) { matches = false; break; }
        }
        if (!matches) continue;
        py::dict restyle;
        for (auto item : changes) {
            py::list per_trace;
            per_trace.append(validated(item.second, first));
            restyle[item.first] = per_trace;
        }
        first = false;
        py::list indexes;
        indexes.append(index);
        fig.attr("plotly_update")(py::arg("restyle_data") = restyle, py::arg("trace_indexes") = indexes);
    }
}

}  // namespace

void update_traces(py::handle fig, py::dict changes, py::dict selector) {
    if (direct_route_fits(fig, changes)) return update_directly(fig, changes, selector);
    changes["selector"] = selector;
    fig.attr("update_traces")(**changes);
}

py::dict by_name(const char *name) {
    py::dict selector;
    selector["name"] = name;
    return selector;
}

}  // namespace glyphcore::plotkit
