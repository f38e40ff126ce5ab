// The interpreter's route of _isOutsidePlate, _FindSidePlates and
// _SortPremeterNodes.
#include "common/console.hpp"
#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/geometry/interpreted_routes.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::geometry {

using namespace pybind11::literals;

namespace {

// Keeps the order and any repeats of `nodes`, dropping the members of `excluded`.
py::list not_in(py::handle nodes, py::handle excluded) {
    py::list out;
    for (py::handle n : py::iter(nodes))
        if (!qv::contains(excluded, n)) out.append(n);
    return out;
}

// set(a) <= set(b)
py::object set_of(py::handle iterable) { return qv::steal(PySet_New(iterable.ptr())); }

// Both arguments are turned into sets, so every node must be hashable.
bool subset_of(py::handle a, py::handle b) { return qv::py_compare(set_of(a), set_of(b), Py_LE); }

// Two nodes at one place: the line through them has no direction.
bool same_place(py::handle coords, py::handle a, py::handle b) {
    // Coordinates are compared one by one with ==, so [0,0,0] and (0.0,0.0,0.0) are one place even
    // though a list never equals a tuple.
    py::object pa = coords[a], pb = coords[b];
    for (long k = 0; k < 3; ++k)
        if (!qv::py_eq(qv::item_of_seq(pa, k), qv::item_of_seq(pb, k))) return false;
    return true;
}

// ((x1 - x2) ** 2 + (y1 - y2) ** 2 + (z1 - z2) ** 2) ** 0.5
py::object distance_of(py::handle coords, py::handle a, py::handle b) {
    py::object pa = coords[a], pb = coords[b];
    return vec_size(vec(pb, pa));
}

}  // namespace

// Splits the plate nodes' coordinates into three axis lists and gets (flag, normal) from the
// module's _isShell. Each element node off the plate is then placed on a side of the plate by the
// sign of normal·(node − first plate node). The result is True when every such node is on one
// side, for example signs +,+,+, and False on the first sign that differs.
py::object outside_plate_interpreted(py::object coords, py::object elenodes, py::object plate_nodes) {
    py::list axes[3];
    for (long k = 0; k < 3; ++k)
        for (py::handle n : py::iter(plate_nodes)) {
            py::object point = coords[n];
            axes[k].append(qv::item_of_seq(point, k));
        }
    py::list lone = not_in(elenodes, plate_nodes);
    py::object shell = home().call("_isShell", axes[0], axes[1], axes[2]);
    py::list answer = qv::list_from(shell);
    // Raises the interpreter's own messages for unpacking a result that is not a pair.
    if (answer.size() != 2) {
        PyErr_Format(PyExc_ValueError, answer.size() > 2 ? "too many values to unpack (expected 2)"
                                                          : "not enough values to unpack (expected 2, got %zd)",
                     static_cast<Py_ssize_t>(answer.size()));
        throw py::error_already_set();
    }
    py::object normal = answer[1];
    // A non-planar plate only prints the element and plate nodes; the test still goes on.
    if (qv::py_eq(answer[0], py::bool_(false))) qv::print(elenodes, plate_nodes);
    py::object origin[3] = {qv::item_of_seq(axes[0], 0), qv::item_of_seq(axes[1], 0), qv::item_of_seq(axes[2], 0)};
    int first = 0;
    for (py::handle n : lone) {
        py::object point = coords[n];
        py::list d;
        for (long k = 0; k < 3; ++k) d.append(qv::item_of_seq(point, k) - origin[k]);
        int side = sign_of(home().call("_DotPrdct", normal, d));
        // A zero sign seen before any non-zero one leaves first at 0, so it sets no reference
        // side.
        if (first == 0) first = side;
        else if (side != first) return py::bool_(false);
    }
    return py::bool_(true);
}

// Each 3-node combination from the module's _combinations seeds a plate, unless a found plate
// already holds it. Seeds with two nodes at one place are skipped. Each other element node is
// added when it lies in the seed's plane. Plates inside another plate are then dropped, and only
// plates that _isOutsidePlate accepts are returned.
py::list side_plates_interpreted(py::object coords, py::object elenodes) {
    py::list plates;
    for (py::handle combo : home().call("_combinations", elenodes, 3)) {
        py::list nodes = qv::list_from(combo);
        bool covered = false;
        for (py::handle plate : plates)
            if ((covered = subset_of(nodes, plate))) break;
        if (covered) continue;
        py::object c[3] = {coords[nodes[0]], coords[nodes[1]], coords[nodes[2]]};
        if (qv::py_eq(c[0], c[1]) || qv::py_eq(c[0], c[2]) || qv::py_eq(c[1], c[2])) continue;
        // Three nodes on one line span no plane: no plate grows from them.
        if (qv::py_eq(parallel_directions(vec(c[0], c[1]), vec(c[0], c[2])), py::bool_(true))) continue;
        py::list axes[3];
        py::object common[3];
        for (long k = 0; k < 3; ++k) {
            for (const py::object &p : c) axes[k].append(qv::item_of_seq(p, k));
            // Notes a coordinate shared by all three seed nodes, for example z = 0. On other axes
            // the value is None, which no number equals.
            bool same = qv::py_eq(axes[k][0], axes[k][1]) && qv::py_eq(axes[k][1], axes[k][2]);
            common[k] = same ? py::object(axes[k][0]) : py::object(py::none());
        }
        py::list plate = qv::list_from(nodes);
        for (py::handle node4 : not_in(elenodes, nodes)) {
            py::object c4 = coords[node4];
            if (qv::py_eq(c4, c[0]) || qv::py_eq(c4, c[1]) || qv::py_eq(c4, c[2])) continue;
            py::object in_plane;
            // A shared coordinate puts node 4 in the plane without calling _isShell. With three
            // nodes at z = 0, a fourth node at z = 0 is added at once.
            if (qv::py_eq(qv::item_of_seq(c4, 0), common[0]) || qv::py_eq(qv::item_of_seq(c4, 1), common[1]) ||
                qv::py_eq(qv::item_of_seq(c4, 2), common[2])) {
                in_plane = py::bool_(true);
            } else {
                py::list grown[3];
                for (long k = 0; k < 3; ++k) {
                    grown[k] = qv::list_from(axes[k]);
                    grown[k].append(qv::item_of_seq(c4, k));
                }
                // Otherwise the four points go to _isShell, and only its flag is kept.
                in_plane = qv::item_of_seq(home().call("_isShell", grown[0], grown[1], grown[2]), 0);
            }
            if (qv::py_eq(in_plane, py::bool_(true))) plate.append(node4);
        }
        plates.append(plate);
    }
    std::size_t count = plates.size();
    // Makes one pass over the list, popping each plate from the front and re-appending it unless
    // it lies within a plate still in the list. Example: [1,2,3] inside [1,2,3,4] is dropped. Of
    // two equal plates, the first popped is dropped and the second is kept.
    for (std::size_t turn = 0; turn < count; ++turn) {
        py::object plate = plates.attr("pop")(0);
        bool contained = false;
        for (py::handle other : plates)
            if ((contained = subset_of(plate, other))) break;
        if (!contained) plates.append(plate);
    }
    py::list outer;
    for (py::handle plate : plates)
        if (qv::py_eq(home().call("_isOutsidePlate", coords, elenodes, plate), py::bool_(true))) outer.append(plate);
    return outer;
}

// Finds the plate nodes that lie on an edge, using the module's _isSideLine with the keyword
// TwoLineNodes. Starting from one such node, it repeatedly steps to the nearest unvisited node
// that forms an edge with the current one. Nodes at the same place as a visited node count as
// visited.
py::list outline_interpreted(py::object coords, py::object plate) {
    auto is_edge = [&](py::handle a, py::handle b) {
        if (same_place(coords, a, b)) return false;
        py::list line;
        line.append(a);
        line.append(b);
        return qv::py_eq(home().global("_isSideLine")(coords, plate, "TwoLineNodes"_a = line), py::bool_(true));
    };
    py::set edge_nodes;
    for (py::handle node1 : py::iter(plate)) {
        py::list others;
        for (py::handle n : py::iter(plate))
            if (qv::py_ne(n, node1)) others.append(n);
        for (py::handle node2 : others) {
            if (!is_edge(node1, node2)) continue;
            edge_nodes.add(node1);
            edge_nodes.add(node2);
        }
    }
    py::list order;
    // The start node is whichever element list() gives first from the set, so it follows set
    // order.
    order.append(qv::list_from(edge_nodes)[0]);
    auto leave = [&](py::handle node) {  // the node and any node at its place
        for (py::handle m : qv::list_from(edge_nodes))
            if (qv::py_eq(m, node) || same_place(coords, m, node)) edge_nodes.attr("discard")(m);
    };
    auto visited = [&](py::handle node) {
        if (qv::contains(order, node)) return true;
        for (py::handle v : order)
            if (same_place(coords, v, node)) return true;
        return false;
    };
    leave(order[0]);
    while (py::len(edge_nodes) > 0) {
        py::object current = order[py::len(order) - 1];
        py::list candidates, distances;
        for (py::handle n : py::iter(plate)) {
            if (!qv::py_ne(n, current) || !is_edge(current, n)) continue;
            candidates.append(n);
            // Distances are measured with the interpreter's arithmetic on the coordinates as
            // given.
            distances.append(distance_of(coords, current, n));
        }
        py::list kept, kept_distances;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (visited(candidates[i])) continue;
            kept.append(candidates[i]);
            kept_distances.append(distances[i]);
        }
        // If no unvisited neighbour is left, the plate is printed and the walk stops with the
        // nodes visited so far.
        if (kept.size() == 0) {
            print_dead_end(plate);
            break;
        }
        py::object builtins = py::module_::import("builtins");
        // On a tie for the least distance, index() picks the candidate that comes first in plate
        // order.
        py::object least = builtins.attr("min")(kept_distances);
        py::object next = kept[kept_distances.attr("index")(least)];
        order.append(next);
        edge_nodes.attr("remove")(next);
        leave(next);
    }
    // The start node is repeated at the end to close the outline. For a square 1,2,3,4 the result
    // is [1,2,3,4,1].
    order.append(order[0]);
    return order;
}

}  // namespace glyphcore::geometry
