// The interpreter's route of _isShell and ShellSimplices.
#include "common/console.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/shell_test.hpp"
#include "glyphcore/geometry/shell_verdict.hpp"
#include "glyphcore/geometry/vector3.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

// Takes the first node as origin and finds the first node at a different place. If every node
// matches the origin, the verdict is kShellOnEachOther. Next it looks for an offset that is
// neither zero nor parallel to vec1; finding none gives kShellAlong. The normal is vec2 × vec1,
// and any off-line offset whose product with vec1 is not parallel to it gives kShellOffPlane.
py::tuple shell_test_interpreted(py::object xs, py::object ys, py::object zs) {
    py::object x0 = qv::item_of_seq(xs, 0), y0 = qv::item_of_seq(ys, 0), z0 = qv::item_of_seq(zs, 0);
    py::list origin;
    for (py::handle v : {x0, y0, z0}) origin.append(v);
    auto node = [&](long i) {
        py::list p;
        p.append(qv::item_of_seq(xs, i));
        p.append(qv::item_of_seq(ys, i));
        p.append(qv::item_of_seq(zs, i));
        return p;
    };
    long i = 1;
    py::list first = node(i);
    while (qv::py_eq(origin, first)) {
        ++i;
        if (i >= static_cast<long>(py::len(xs))) return not_a_shell(kShellOnEachOther);
        first = node(i);
    }
    py::list vec1;
    for (long k = 0; k < 3; ++k) vec1.append(first[k] - origin[k]);
    py::list zero;
    for (int k = 0; k < 3; ++k) zero.append(py::int_(0));
    py::object vec2 = py::list();
    // zip stops at the shortest of the three coordinate lists.
    py::object builtin_zip = py::module_::import("builtins").attr("zip");
    // visit returns false to end the scan early.
    auto offsets = [&](auto &&visit) {
        for (py::handle triple : builtin_zip(xs, ys, zs)) {
            py::list v;
            for (long k = 0; k < 3; ++k) {
                py::object c = qv::item_of_seq(triple, k);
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
    if (qv::py_eq(vec2, py::list())) return not_a_shell(kShellAlong);
    // _VecProduct is called through the module globals at call time, so a replacement of it is
    // used.
    py::object normal = home().call("_VecProduct", vec2, vec1);
    bool planar = true;
    offsets([&](const py::list &v) {
        if (!off_line(v)) return true;
        py::object w = home().call("_VecProduct", v, vec1);
        // The check ends at the first offset whose product with vec1 is not parallel to the
        // normal.
        planar = !qv::py_ne(parallel_directions(normal, w), py::bool_(true));
        return planar;
    });
    if (!planar) return not_a_shell(kShellOffPlane);
    return shell_verdict(true, normal);
}

// Keeps only the two chosen coordinates of each point, as (a, b) tuples, for the module's
// _Delaunay. The simplices come back as a list of lists.
py::object delaunay_triangles(py::handle points, int axis_a, int axis_b) {
    py::list flat;
    for (py::handle p : py::iter(points)) {
        py::object a = qv::item_of_seq(p, axis_a), b = qv::item_of_seq(p, axis_b);
        flat.append(py::make_tuple(a, b));
    }
    py::object tri = home().call("_Delaunay", flat);
    py::object simplices = tri.attr("simplices");
    return simplices.attr("tolist")();
}

// point2 is the first later point not equal to point1. point3 is the first later point whose
// direction from point1 is not parallel to point1→point2. Their cross product is the normal from
// which projection_axes picks the two axes to triangulate on.
py::object shell_simplices_interpreted(py::object points) {
    py::object point1 = qv::item_of_seq(points, 0);
    py::object rest = points[py::slice(py::int_(1), py::none(), py::none())];
    py::object point2 = py::none();
    for (py::handle p : py::iter(rest)) {
        if (qv::py_ne(p, point1)) {
            point2 = py::reinterpret_borrow<py::object>(p);
            break;
        }
    }
    // The message is printed and the run goes on.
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
    // The normal's components are taken as floats for projection_axes.
    for (long k = 0; k < 3; ++k) n[k] = float_of(qv::item_of_seq(normal, k));
    int axis_a, axis_b;
    projection_axes(n, axis_a, axis_b);
    return delaunay_triangles(points, axis_a, axis_b);
}

}  // namespace glyphcore::geometry
