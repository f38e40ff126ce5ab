#include "figures/shared/scene_fit.hpp"

#include <vector>

namespace figures {

namespace {

// Index of the first smallest or first largest entry as min() and max() find it.
std::size_t extreme(const std::vector<py::object> &column, bool largest) {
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
    range.append(column[extreme(column, false)]);
    range.append(column[extreme(column, true)]);
    return range;
}

}  // namespace

SceneRanges scene_ranges(const py::handle &coords) {
    std::vector<py::object> columns[3];
    py::object values = coords.attr("values")();
    for (py::handle point : values) {
        for (int axis = 0; axis < 3; ++axis)
            columns[axis].push_back(py::reinterpret_borrow<py::object>(point)[py::int_(axis)]);
    }
    if (columns[0].empty()) {
        for (auto &column : columns) column.push_back(py::float_(0.0));
    }
    return SceneRanges{range_of(columns[0]), range_of(columns[1]), range_of(columns[2])};
}

void fit_scene(const qv::ModuleHome &home, const py::object &fig, const SceneRanges &ranges,
               const py::object &dim, bool zoom) {
    home.call("_SetBoudaries", fig, ranges.xrange, ranges.yrange, ranges.zrange, dim);
    if (zoom) home.call("_Setzoom", fig, ranges.xrange, ranges.yrange, ranges.zrange, dim);
}

}  // namespace figures
