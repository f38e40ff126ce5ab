// _isShell and ShellSimplices.
#include <vector>

#include "common/console.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_register.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scipy_delaunay.hpp"
#include "glyphcore/geometry/shell_simplices.hpp"
#include "glyphcore/geometry/shell_test.hpp"

namespace glyphcore::geometry {

namespace {

const char *const kUnequal = "Nodes length are not equal!";
const char *const kOnEachOther = "Nodes are all on each other";
const char *const kAlong = "Nodes are along each other and do not make a shell";
const char *const kOffPlane = "A node is not in the plane of the other nodes";

py::tuple verdict(bool shell, py::object second) { return py::make_tuple(py::bool_(shell), second); }

py::tuple refused(const char *message) {
    py::list reason;
    reason.append(py::str(message));
    return verdict(false, reason);
}

// [x - x0, y - y0, z - z0] for node k, with the interpreter's arithmetic.
py::list offset(py::handle xs, py::handle ys, py::handle zs, long k) {
    py::list out;
    for (py::handle axis : {xs, ys, zs}) {
        py::object v = item(axis, k), v0 = item(axis, 0);
        out.append(v - v0);
    }
    return out;
}

py::tuple shell_test_interpreted(py::object xs, py::object ys, py::object zs) {
    py::object x0 = item(xs, 0), y0 = item(ys, 0), z0 = item(zs, 0);
    py::list origin;
    for (py::handle v : {x0, y0, z0}) origin.append(v);
    auto node = [&](long i) {
        py::list p;
        p.append(item(xs, i));
        p.append(item(ys, i));
        p.append(item(zs, i));
        return p;
    };
    long i = 1;
    py::list first = node(i);
    while (qv::py_eq(origin, first)) {
        ++i;
        if (i >= static_cast<long>(py::len(xs))) return refused(kOnEachOther);
        first = node(i);
    }
    py::list vec1;
    for (long k = 0; k < 3; ++k) vec1.append(first[k] - origin[k]);
    py::list zero;
    for (int k = 0; k < 3; ++k) zero.append(py::int_(0));
    py::object vec2 = py::list();
    py::object builtin_zip = py::module_::import("builtins").attr("zip");
    auto offsets = [&](auto &&visit) {
        for (py::handle triple : builtin_zip(xs, ys, zs)) {
            py::list v;
            for (long k = 0; k < 3; ++k) {
                py::object c = item(triple, k);
                v.append(c - origin[k]);
            }
            if (!visit(v)) return;
        }
    };
    auto off_line = [&](const py::list &v) {
        return qv::py_ne(v, zero) && qv::py_eq(parallel_directions(vec1, v), py::bool_(false));
    };
    offsets([&](const py::list &v) {
        if (!off_line(v)) return true;
        vec2 = v;
        return false;
    });
    if (qv::py_eq(vec2, py::list())) return refused(kAlong);
    py::object normal = home().call("_VecProduct", vec2, vec1);
    bool planar = true;
    offsets([&](const py::list &v) {
        if (!off_line(v)) return true;
        py::object w = home().call("_VecProduct", v, vec1);
        planar = !qv::py_ne(parallel_directions(normal, w), py::bool_(true));
        return planar;
    });
    if (!planar) return refused(kOffPlane);
    return verdict(true, normal);
}

py::tuple shell_test_py(py::object NodesX, py::object NodesY, py::object NodesZ) {
    std::size_t n = py::len(NodesX);
    if (n != py::len(NodesY) || py::len(NodesZ) != py::len(NodesY)) return refused(kUnequal);
    if (n < 3) return verdict(false, py::list());
    if (all_own({"_isParallel", "_VecProduct", "_DotPrdct", "_VecSize"}) && is_list_or_tuple(NodesX.ptr()) &&
        is_list_or_tuple(NodesY.ptr()) && is_list_or_tuple(NodesZ.ptr())) {
        std::vector<Vec3> nodes(n);
        bool plain = true;
        for (std::size_t i = 0; i < n && plain; ++i) {
            PyObject *axes[3] = {NodesX.ptr(), NodesY.ptr(), NodesZ.ptr()};
            for (int k = 0; k < 3 && plain; ++k)
                plain = plain_number(PySequence_Fast_ITEMS(axes[k])[i], nodes[i][k]);
        }
        if (plain) {
            ShellTest test = test_shell(nodes.data(), n);
            switch (test.verdict) {
            case ShellVerdict::AllOnEachOther: return refused(kOnEachOther);
            case ShellVerdict::AlongEachOther: return refused(kAlong);
            case ShellVerdict::NotInPlane: return refused(kOffPlane);
            case ShellVerdict::TooFew: return verdict(false, py::list());
            case ShellVerdict::Shell: {
                py::list vec1 = offset(NodesX, NodesY, NodesZ, static_cast<long>(test.first_other));
                py::list vec2 = offset(NodesX, NodesY, NodesZ, static_cast<long>(test.spanning));
                return verdict(true, vec_product(vec2, vec1));
            }
            }
        }
    }
    return shell_test_interpreted(NodesX, NodesY, NodesZ);
}

// Points2D and their triangulation through _Delaunay.
py::object triangulate(py::handle points, int axis_a, int axis_b) {
    py::list flat;
    for (py::handle p : py::iter(points)) {
        py::object a = item(p, axis_a), b = item(p, axis_b);
        flat.append(py::make_tuple(a, b));
    }
    py::object tri = home().call("_Delaunay", flat);
    py::object simplices = tri.attr("simplices");
    return simplices.attr("tolist")();
}

py::object shell_simplices_interpreted(py::object points) {
    py::object point1 = item(points, 0);
    py::object rest = points[py::slice(py::int_(1), py::none(), py::none())];
    py::object point2 = py::none();
    for (py::handle p : py::iter(rest)) {
        if (qv::py_ne(p, point1)) {
            point2 = py::reinterpret_borrow<py::object>(p);
            break;
        }
    }
    if (qv::py_eq(point2, py::none())) qv::print("Error: all shell points are located on each other");
    py::object point3 = py::none();
    for (py::handle p : py::iter(rest)) {
        py::object side = home().call("_Vec", point1, point2);
        py::object other = home().call("_Vec", point1, p);
        if (qv::py_eq(parallel_directions(side, other), py::bool_(false))) {
            point3 = py::reinterpret_borrow<py::object>(p);
            break;
        }
    }
    if (qv::py_eq(point3, py::none())) qv::print("Error: all shell points are in a line");
    py::object side = home().call("_Vec", point1, point2);
    py::object other = home().call("_Vec", point1, point3);
    py::object normal = home().call("_VecProduct", side, other);
    Vec3 n;
    for (long k = 0; k < 3; ++k) n[k] = float_of(item(normal, k));
    int axis_a, axis_b;
    projection_axes(n, axis_a, axis_b);
    return triangulate(points, axis_a, axis_b);
}

py::object shell_simplices_py(py::object Points3D) {
    std::vector<int> triangles;
    if (native_shell_simplices(Points3D, triangles)) {
        py::list out;
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            py::list corners;
            for (int c = 0; c < 3; ++c) corners.append(py::int_(triangles[t + c]));
            out.append(corners);
        }
        return std::move(out);
    }
    std::vector<Vec3> pts;
    if (all_own({"_Vec", "_VecProduct", "_isParallel", "_DotPrdct", "_VecSize"}) && plain_points(Points3D.ptr(), pts) &&
        !pts.empty()) {
        ShellProjection projection = shell_projection(pts.data(), pts.size());
        if (projection.failure == ProjectionFailure::None)
            return triangulate(Points3D, projection.axis_a, projection.axis_b);
    }
    return shell_simplices_interpreted(Points3D);
}

}  // namespace

bool native_shell_simplices(py::handle points3d, std::vector<int> &triangles) {
    std::vector<Vec3> pts;
    if (!all_own({"_Vec", "_VecProduct", "_isParallel", "_DotPrdct", "_VecSize"}) || !scipy_delaunay_native() ||
        !plain_points(points3d.ptr(), pts) || pts.empty())
        return false;
    ShellProjection projection = shell_projection(pts.data(), pts.size());
    if (projection.failure != ProjectionFailure::None) return false;
    // Points2D as scipy reads them: one row (p[a], p[b]) per point.
    std::vector<double> flat;
    flat.reserve(2 * pts.size());
    for (const Vec3 &p : pts) {
        flat.push_back(p[projection.axis_a]);
        flat.push_back(p[projection.axis_b]);
    }
    return scipy_delaunay(flat, 2, triangles);
}

void register_shells(Definitions &defs) {
    defs["_isShell"] = [](py::module_ &m) {
        m.def("_isShell", &shell_test_py, py::arg("NodesX"), py::arg("NodesY"), py::arg("NodesZ"));
    };
    defs["ShellSimplices"] = [](py::module_ &m) { m.def("ShellSimplices", &shell_simplices_py, py::arg("Points3D")); };
}

}  // namespace glyphcore::geometry
