// _isShell and ShellSimplices: the plain C++ route while the inputs are plain
// numbers and the functions they call are the module's own, else the
// interpreter's route (interpreted_routes.hpp).
#include <vector>

#include "common/py_access.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scipy_delaunay.hpp"
#include "glyphcore/geometry/shell_simplices.hpp"
#include "glyphcore/geometry/shell_test.hpp"
#include "glyphcore/geometry/shell_verdict.hpp"
#include "glyphcore/geometry/sure_triangulation.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

namespace {

// The functions ShellSimplices calls are the module's own and _Delaunay is
// scipy's, whose Qhull runs here.
bool native_route_open() {
    // Both checks must hold for native_shell_simplices; replacing any listed function or _Delaunay
    // in the module sends ShellSimplices down another route.
    return all_own({"_Vec", "_VecProduct", "_isParallel", "_DotPrdct", "_VecSize"}) && scipy_delaunay_native();
}

// [x - x0, y - y0, z - z0] for node k, with the interpreter's arithmetic.
py::list offset(py::handle xs, py::handle ys, py::handle zs, long k) {
    py::list out;
    for (py::handle axis : {xs, ys, zs}) {
        // Items are read by position from each axis and subtracted as interpreter objects, so the
        // components keep the types the interpreter's subtraction gives them.
        py::object v = qv::item_of_seq(axis, k), v0 = qv::item_of_seq(axis, 0);
        out.append(v - v0);
    }
    return out;
}

}  // namespace

py::tuple shell_test_py(py::object NodesX, py::object NodesY, py::object NodesZ) {
    std::size_t n = py::len(NodesX);
    // Unequal lengths are reported before the count test, so axes of lengths 2, 2 and 3 yield the
    // length message, not (False, []).
    if (n != py::len(NodesY) || py::len(NodesZ) != py::len(NodesY)) return not_a_shell(kShellUnequal);
    if (n < 3) return shell_verdict(false, py::list());
    // The C++ test is taken only when the functions it stands for are the module's own and all
    // three inputs are lists or tuples, whose items PySequence_Fast_ITEMS reads directly; one
    // coordinate that is not a plain number sends the call to the interpreted route.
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
            case ShellVerdict::AllOnEachOther: return not_a_shell(kShellOnEachOther);
            case ShellVerdict::AlongEachOther: return not_a_shell(kShellAlong);
            case ShellVerdict::NotInPlane: return not_a_shell(kShellOffPlane);
            case ShellVerdict::TooFew: return shell_verdict(false, py::list());
            case ShellVerdict::Shell: {
                // Only the verdict and the chosen node indices come from the C++ test; the
                // returned normal is rebuilt from the original objects as Vec2 x Vec1, the same
                // order as ShellTest::normal.
                py::list vec1 = offset(NodesX, NodesY, NodesZ, static_cast<long>(test.first_other));
                py::list vec2 = offset(NodesX, NodesY, NodesZ, static_cast<long>(test.spanning));
                return shell_verdict(true, vec_product(vec2, vec1));
            }
            }
        }
    }
    return shell_test_interpreted(NodesX, NodesY, NodesZ);
}

py::object shell_simplices_py(py::object Points3D) {
    std::vector<int> triangles;
    // The Qhull route is tried first; its triangles come back flat, three indices each, and are
    // regrouped into lists of three ints.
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
    // Reached when the native route declines, for instance when _Delaunay is replaced or Qhull
    // fails. The projection plane is still found in C++, and only the triangulation goes through
    // delaunay_triangles.
    if (all_own({"_Vec", "_VecProduct", "_isParallel", "_DotPrdct", "_VecSize"}) && plain_points(Points3D.ptr(), pts) &&
        !pts.empty()) {
        ShellProjection projection = shell_projection(pts.data(), pts.size());
        if (projection.failure == ProjectionFailure::None)
            return delaunay_triangles(Points3D, projection.axis_a, projection.axis_b);
    }
    return shell_simplices_interpreted(Points3D);
}

bool native_shell_simplices(py::handle points3d, std::vector<int> &triangles) {
    std::vector<Vec3> pts;
    // Empty input is refused here because shell_projection reads points[0] unconditionally.
    if (!native_route_open() || !plain_points(points3d.ptr(), pts) || pts.empty()) return false;
    ShellProjection projection = shell_projection(pts.data(), pts.size());
    if (projection.failure != ProjectionFailure::None) return false;
    // Points2D as scipy reads them: one row (p[a], p[b]) per point.
    std::vector<double> flat;
    flat.reserve(2 * pts.size());
    for (const Vec3 &p : pts) {
        flat.push_back(p[projection.axis_a]);
        flat.push_back(p[projection.axis_b]);
    }
    // Qhull receives only the two kept coordinates; a non-finite coordinate or an untriangulable
    // projection makes it answer false, and the caller falls back.
    return scipy_delaunay(flat, 2, triangles);
}

bool own_native_shell_simplices() { return home().is_own("ShellSimplices") && native_route_open(); }

// All points are read into `scratch` first; surely_triangulated is consulted only when every one
// of them is plain.
bool shell_simplices_sure(const std::vector<py::object> &points, std::vector<Vec3> &scratch) {
    return plain_points(points, scratch) && surely_triangulated(scratch.data(), scratch.size());
}

bool shell_simplices_sure(const std::vector<py::object> &points, const std::vector<Vec3> &read) {
    return plain_points_read(points, read) && surely_triangulated(read.data(), read.size());
}

}  // namespace glyphcore::geometry
