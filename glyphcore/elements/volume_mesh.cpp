#include "glyphcore/elements/volume_mesh.hpp"

#include "common/module_home.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

// The error scipy's tetrahedralisation raises for points that span no volume.
bool is_qhull_error(const py::error_already_set &error) {
    static PyObject *qhull_error = qv::import_name("scipy.spatial", "QhullError").release().ptr();
    return error.matches(qhull_error);
}

// The items of `values` (an iterable that must unpack into exactly `n`).
std::vector<py::object> unpack(py::handle values, std::size_t n) {
    std::vector<py::object> out;
    for (py::handle v : values) {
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
    column.add_none();
}

}  // namespace

void VolumeMesh::add_unmeshed(const py::list &points) {
    TableColumn *axes[3] = {&x, &y, &z};
    for (py::handle point : points) {
        for (int a = 0; a < 3; ++a) {
            double v = PyFloat_AsDouble(qv::item_of_seq(point, a).ptr());
            if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            axes[a]->add_float(v);
        }
    }
    for (TableColumn *axis : axes) axis->add_none();
    for (TableColumn *corner : {&i, &j, &k}) corner->add_none();
    py::int_ step(py::len(points) + 1);
    offset_ = offset_ + step;
    last_count_ = 0;
}

bool VolumeMesh::add(const py::list &points) {
    py::object meshed;
    try {
        meshed = home().call("_meshv", points, offset_);
    } catch (py::error_already_set &error) {
        // Points that span no volume, or an element without nodes.
        bool no_volume = is_qhull_error(error) || (error.matches(PyExc_ValueError) && py::len(points) == 0);
        if (!no_volume) throw;
        add_unmeshed(points);
        return false;
    }
    std::vector<py::object> parts = unpack(meshed, 7);
    extend(x, parts[0]);
    extend(y, parts[1]);
    extend(z, parts[2]);
    std::size_t before = i.size();
    extend(i, parts[3]);
    extend(j, parts[4]);
    extend(k, parts[5]);
    last_count_ = i.size() - before - 1;
    offset_ = parts[6];
    return true;
}

}  // namespace glyphcore::elements
