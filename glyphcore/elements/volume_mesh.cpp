/*
 * Builds the volume family's surface mesh column by column, taking one of three paths per element.
 * add calls the module's _meshv on the element's shaping points and appends its vertex and corner
 * columns. add_shaped appends triangles already known from the shape store, shifted by the running
 * offset. add_unmeshed keeps only the vertices when tetrahedralisation fails. Every path closes
 * each column's run with a None separator. add_shaped and add_unmeshed advance offset_ by the
 * point count plus one for that separator; add takes the offset _meshv returns.
 */
#include "glyphcore/elements/volume_mesh.hpp"

#include "common/module_home.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

// The error scipy's tetrahedralisation raises for points that span no volume.
bool is_qhull_error(const py::error_already_set &error) {
    // The exception type is imported once and its reference released to the static, so later calls
    // compare against it without importing again.
    static PyObject *qhull_error = qv::import_name("scipy.spatial", "QhullError").release().ptr();
    return error.matches(qhull_error);
}

// The items of `values` (an iterable that must unpack into exactly `n`).
std::vector<py::object> unpack(py::handle values, std::size_t n) {
    std::vector<py::object> out;
    for (py::handle v : values) {
        // The messages match Python's own unpacking errors, so a _meshv returning the wrong number
        // of parts fails with the familiar ValueError.
        if (out.size() == n) {
            PyErr_Format(PyExc_ValueError, "too many values to unpack (expected %zu)", n);
            throw py::error_already_set();
        }
        out.push_back(py::reinterpret_borrow<py::object>(v));
    }
    if (out.size() < n) {
        PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected %zu, got %zu)", n, out.size());
        throw py::error_already_set();
    }
    return out;
}

void extend(TableColumn &column, py::handle values) {
    for (py::handle v : values) column.add(v);
    // The None after the values ends this element's run in the column.
    column.add_none();
}

// The vertex columns of the points' coordinates, as floats (as _meshv gives
// them), each element's run closed by a separator.
void add_vertices(TableColumn *axes[3], const py::list &points) {
    for (py::handle point : points) {
        for (int a = 0; a < 3; ++a) {
            // PyFloat_AsDouble signals failure as -1.0 with an error set; checking both tells a
            // real -1.0 coordinate from a failed conversion. Only a point's first three items are
            // read.
            double v = PyFloat_AsDouble(qv::item_of_seq(point, a).ptr());
            if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            axes[a]->add_float(v);
        }
    }
    for (int a = 0; a < 3; ++a) axes[a]->add_none();
}

}  // namespace

void VolumeMesh::add_unmeshed(const py::list &points) {
    TableColumn *axes[3] = {&x, &y, &z};
    add_vertices(axes, points);
    // No triangles: each corner column gets only the separator, an empty run.
    for (TableColumn *corner : {&i, &j, &k}) corner->add_none();
    // Example: 8 points at offset 10 occupy vertex rows 10 to 17, the separator row 18, so the
    // offset becomes 19.
    py::int_ step(py::len(points) + 1);
    offset_ = offset_ + step;
    last_count_ = 0;
}

bool VolumeMesh::takes_shapes() const {
    if (!PyLong_CheckExact(offset_.ptr())) return false;
    int overflow = 0;
    long long offset = PyLong_AsLongLongAndOverflow(offset_.ptr(), &overflow);
    // Offsets of 2^52 or more are refused, so offset plus a node position stays exact once stored
    // as a double by add_float.
    return !overflow && offset >= 0 && offset < (1LL << 52);
}

void VolumeMesh::add_shaped(const std::vector<int> &triangles, const py::list &points) {
    const long long offset = PyLong_AsLongLong(offset_.ptr());
    TableColumn *axes[3] = {&x, &y, &z};
    add_vertices(axes, points);
    TableColumn *corners[3] = {&i, &j, &k};
    // Example: triangles {0,1,2, 0,2,3} at offset 10 give i 10,10; j 11,12; k 12,13. A trailing
    // incomplete triple is skipped by t + 2 < size.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int c = 0; c < 3; ++c) corners[c]->add_float(static_cast<double>(offset + triangles[t + c]));
    for (TableColumn *corner : corners) corner->add_none();
    last_count_ = triangles.size() / 3;
    offset_ = py::int_(offset + static_cast<long long>(py::len(points)) + 1);
}

bool VolumeMesh::add(const py::list &points) { return add(points, points); }

bool VolumeMesh::add(const py::list &shape_points, const py::list &points) {
    py::object meshed;
    try {
        meshed = home().call("_meshv", shape_points, offset_);
    } catch (py::error_already_set &error) {
        // Points that span no volume, or an element without nodes.
        bool no_volume = is_qhull_error(error) || (error.matches(PyExc_ValueError) && py::len(shape_points) == 0);
        if (!no_volume) throw;
        add_unmeshed(points);
        return false;
    }
    std::vector<py::object> parts = unpack(meshed, 7);
    // With one list for both, _meshv's own vertex columns are used; otherwise the vertices are the
    // drawn points and only the triangles come from the shaping points.
    if (shape_points.is(points)) {
        extend(x, parts[0]);
        extend(y, parts[1]);
        extend(z, parts[2]);
    } else {
        TableColumn *axes[3] = {&x, &y, &z};
        add_vertices(axes, points);
    }
    std::size_t before = i.size();
    extend(i, parts[3]);
    extend(j, parts[4]);
    extend(k, parts[5]);
    // Subtracting one leaves out the separator extend appended.
    last_count_ = i.size() - before - 1;
    // Kept as the Python object _meshv returns; takes_shapes checks later whether it is an exact
    // int.
    offset_ = parts[6];
    return true;
}

}  // namespace glyphcore::elements
