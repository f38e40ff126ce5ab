#include "glyphcore/plotkit/update_result.hpp"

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

void update_traces(py::handle fig, py::dict changes, py::dict selector) {
    changes["selector"] = selector;
    fig.attr("update_traces")(**changes);
}

py::dict by_name(const char *name) {
    py::dict selector;
    selector["name"] = name;
    return selector;
}

}  // namespace glyphcore::plotkit
