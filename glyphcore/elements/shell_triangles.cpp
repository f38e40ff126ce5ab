/*
 * Turns each shell's triangulation into family-wide i/j/k corner columns. It uses the native
 * ShellSimplices while the module's own is bound and otherwise calls the interpreter's. offset_
 * carries the running vertex count, so local indices become family indices.
 */
#include "glyphcore/elements/shell_triangles.hpp"

#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/geometry/shell_simplices.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

using namespace plotkit;

void ShellTriangles::add_corner(TableColumn &column, py::handle index) {
    if (PyLong_CheckExact(index.ptr())) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
        // Exact ints inside ±2^52 are shifted as C++ integers. Overflowing values, larger values
        // and non-int indices are added as Python objects.
        if (!overflow && v > -(1LL << 52) && v < (1LL << 52)) {
            column.add_int(v + offset_);
            return;
        }
    }
    py::int_ offset(offset_);
    PyObject *shifted = PyNumber_Add(index.ptr(), offset.ptr());
    if (!shifted) throw py::error_already_set();
    column.add(py::reinterpret_steal<py::object>(shifted));
}

std::size_t ShellTriangles::add(const std::vector<py::object> &points) {
    py::list points3d(points.size());
    // PyList_SET_ITEM steals a reference, hence the inc_ref on each entry.
    for (std::size_t n = 0; n < points.size(); ++n) PyList_SET_ITEM(points3d.ptr(), n, points[n].inc_ref().ptr());
    if (home().is_own("ShellSimplices") && geometry::native_shell_simplices(points3d, native_)) {
        for (std::size_t t = 0; t + 2 < native_.size(); t += 3) {
            i_.add_int(native_[t] + offset_);
            j_.add_int(native_[t + 1] + offset_);
            k_.add_int(native_[t + 2] + offset_);
        }
        // Both routes advance offset_ by the node count, not by the indices used. After shells of
        // 4 and 3 nodes, the next shell's index 0 becomes 7.
        offset_ += static_cast<long long>(points.size());
        return native_.size() / 3;
    }
    py::object simplices = home().call("ShellSimplices", points3d);
    std::size_t count = 0;
    for (py::handle triangle : simplices) {
        add_corner(i_, qv::item_of_seq(triangle, 0));
        add_corner(j_, qv::item_of_seq(triangle, 1));
        add_corner(k_, qv::item_of_seq(triangle, 2));
        ++count;
    }
    offset_ += static_cast<long long>(points.size());
    return count;
}

py::dict ShellTriangles::ijk() const { return ijk_columns(i_, j_, k_); }

}  // namespace glyphcore::elements
