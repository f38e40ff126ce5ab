// _meshv: the faces of a solid element's Delaunay tetrahedra. The same Qhull
// run as scipy's in plain C++ while _Delaunay, _ar and _asr are scipy's and
// numpy's own and the points are plain numbers; else through the module's
// _Delaunay.
#include <vector>

#include "common/module_home.hpp"
#include "common/py_access.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scipy_delaunay.hpp"
#include "glyphcore/geometry/solid_mesh.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

bool meshv_native() {
    static PyObject *numpy_array = qv::import_name("numpy", "array").release().ptr();
    static PyObject *numpy_asarray = qv::import_name("numpy", "asarray").release().ptr();
    return home().is_global("_ar", numpy_array) && home().is_global("_asr", numpy_asarray) &&
           scipy_delaunay_native();
}

namespace {

// Three faces of every tetrahedron (rows of four point indices); a face
// repeated in the same vertex order is kept once: the members of a set of
// index tuples, in the set's order.
py::list unique_faces(const std::vector<int> &tetrahedra) {
    py::set faces;
    for (std::size_t t = 0; t + 3 < tetrahedra.size(); t += 4) {
        const int *v = &tetrahedra[t];
        for (int j = 0; j < 3; ++j) faces.add(py::make_tuple(v[j], v[j + 1], v[(j + 2) % 4]));
    }
    return qv::list_from(faces);
}

// lasttag + n + 1
py::object next_offset(py::handle lasttag, std::size_t n) {
    py::object next = lasttag + py::int_(n);
    return next + py::int_(1);
}

// (x, y, z, I, J, K, next offset) for an integer `lasttag`.
py::tuple meshv_result(py::list columns[3], const py::list &faces, std::size_t n, py::handle lasttag) {
    py::list index[3];
    for (py::handle face : faces)
        for (int k = 0; k < 3; ++k) index[k].append(qv::item_of_seq(face, k) + lasttag);
    return py::make_tuple(columns[0], columns[1], columns[2], index[0], index[1], index[2], next_offset(lasttag, n));
}

// The Qhull run of the native route; false when Qhull cannot triangulate.
bool native_tetrahedra(const std::vector<Vec3> &points, std::vector<int> &tetrahedra) {
    std::vector<double> flat;
    flat.reserve(points.size() * 3);
    for (const Vec3 &p : points)
        for (int k = 0; k < 3; ++k) flat.push_back(p[k]);
    return scipy_delaunay(flat, 3, tetrahedra);
}

// The native route: the points as scipy reads them, the same Qhull run.
bool meshv_natively(py::handle pts, py::handle lasttag, py::tuple &out) {
    std::vector<Vec3> points;
    if (!PyLong_CheckExact(lasttag.ptr()) || !meshv_native() || !plain_points(pts.ptr(), points) || points.empty())
        return false;
    std::vector<int> tetrahedra;
    if (!native_tetrahedra(points, tetrahedra)) return false;
    py::list columns[3];
    for (int k = 0; k < 3; ++k)
        for (const Vec3 &p : points) columns[k].append(py::float_(p[k]));
    out = meshv_result(columns, unique_faces(tetrahedra), points.size(), lasttag);
    return true;
}

}  // namespace

bool meshv_triangles(const std::vector<Vec3> &points, std::vector<int> &triangles) {
    std::vector<int> tetrahedra;
    if (points.empty() || !native_tetrahedra(points, tetrahedra)) return false;
    triangles.clear();
    for (py::handle face : unique_faces(tetrahedra))
        for (int k = 0; k < 3; ++k) triangles.push_back(PyLong_AsLong(PyTuple_GET_ITEM(face.ptr(), k)));
    return true;
}

py::tuple meshv_py(py::object pts, py::object lasttag) {
    py::tuple native;
    if (meshv_natively(pts, lasttag, native)) return native;
    py::object array = home().call("_ar", pts);
    py::object mesh = home().call("_Delaunay", array);
    std::vector<int> tetrahedra;
    for (py::handle s : mesh.attr("simplices").attr("tolist")()) {
        py::list v = py::reinterpret_borrow<py::list>(s);
        for (int j = 0; j < 4; ++j) tetrahedra.push_back(qv::item_of_seq(v, j).cast<int>());
    }
    py::list points_t = mesh.attr("points").attr("T").attr("tolist")();
    py::list columns[3];
    for (int k = 0; k < 3; ++k) columns[k] = points_t[k];
    py::list faces = unique_faces(tetrahedra);
    std::size_t n = py::len(array);
    if (PyLong_CheckExact(lasttag.ptr())) return meshv_result(columns, faces, n, lasttag);
    py::list index[3];
    py::object rows = home().call("_asr", faces);
    for (int k = 0; k < 3; ++k) {
        py::object column = rows[py::make_tuple(py::slice(py::none(), py::none(), py::none()), k)];
        index[k] = (column + lasttag).attr("tolist")();
    }
    return py::make_tuple(columns[0], columns[1], columns[2], index[0], index[1], index[2], next_offset(lasttag, n));
}

}  // namespace glyphcore::geometry
