// _VecSize, _NVec, _isSideLine and _isParallel: the plain C++ route while the
// inputs are plain numbers and the functions they call are the module's own,
// else the interpreter's route (interpreted_routes.hpp).
#include <algorithm>
#include <vector>

#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_input.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/side_line.hpp"

namespace glyphcore::geometry {

// A zero L is kept off the native route because perpendicular divides by its length; a point on
// the line is answered as the int 0, any other point as a list of three floats.
py::object perpendicular_py(py::object P, py::object a, py::object L) {
    Vec3 p, q, l;
    if (all_own({"_VecSize", "_DotPrdct"}) && plain_point(P.ptr(), p) != PointKind::None &&
        plain_point(a.ptr(), q) != PointKind::None && plain_point(L.ptr(), l) != PointKind::None && !is_zero(l)) {
        Perpendicular r = perpendicular(p, q, l);
        if (r.on_line) return py::int_(0);
        py::list out;
        for (double c : r.direction) out.append(py::float_(c));
        return out;
    }
    return perpendicular_interpreted(P, a, L);
}

py::object side_line_py(py::object coords, py::object plate_nodes, py::object line_nodes) {
    // At least two line nodes are needed because the first two positions of line are read below.
    if (all_own({"_NVec", "_VecSize", "_DotPrdct"}) && is_list_or_tuple(plate_nodes.ptr()) &&
        is_list_or_tuple(line_nodes.ptr()) && py::len(line_nodes) >= 2) {
        TagTable tags(coords);
        std::vector<int> plate, line;
        if (tags.ids(plate_nodes.ptr(), plate) && tags.ids(line_nodes.ptr(), line) && tags.load_points()) {
            std::vector<int> others;
            // others keeps the plate nodes not on the line in plate order, with repeated tags kept
            // as they appear.
            for (int node : plate)
                if (std::find(line.begin(), line.end(), node) == line.end()) others.push_back(node);
            const Vec3 &c0 = tags.points()[line[0]], &c1 = tags.points()[line[1]];
            // Coincident line ends with other nodes left to test go to the interpreter route; with
            // no other nodes the answer is true at once.
            if (!(c0 == c1 && !others.empty())) {  // else the interpreter's ZeroDivisionError
                SideLineTest test(c0, c1);
                // The test stops at the first node that fails and answers false.
                for (int node : others)
                    if (!test.next(tags.points()[node])) return py::bool_(false);
                return py::bool_(true);
            }
        }
    }
    return side_line_interpreted(coords, plate_nodes, line_nodes);
}

py::object parallel_py(py::object V1, py::object V2) {
    Vec3 a, b;
    // Both vectors must read as plain points, or the whole call goes to the interpreter route.
    if (all_own({"_DotPrdct", "_VecSize", "_VecProduct"}) && plain_point(V1.ptr(), a, true) != PointKind::None &&
        plain_point(V2.ptr(), b, true) != PointKind::None)
        return py::bool_(is_parallel(a, b));
    return parallel_interpreted(V1, V2);
}

py::object vec_size_py(py::object V) {
    Vec3 v;
    // No module function is checked here; any input that does not read as a plain point goes to
    // the py::object overload vec_size.
    if (plain_point(V.ptr(), v, true) != PointKind::None) return py::float_(geometry::vec_size(v));
    return vec_size(V);
}

}  // namespace glyphcore::geometry
