// The end nodes of a family of two-node elements, kept from one update of a
// running analysis to the next: the family list, the element dictionary and
// the elements' node lists stay the same while only the coordinates change,
// so the walk from element tag to node list to node tag is made once per
// model. The plan is used again only while every one of those objects is
// the very one it was made from (it holds them) and holds the same items.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/plotkit/plain_point_table.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

class PairPlan {
public:
    // The kept plan for this family, or null when there is none or it no
    // longer describes the family.
    static const PairPlan *kept(py::handle family, py::handle ele_tag_nodes);
    // Keeps the plan the caller made while walking the family.
    static void keep(PairPlan plan);

    PairPlan(py::handle family, py::handle ele_tag_nodes);
    // Records the next element of the family: its tag, its node list and
    // the list's first two items. False when a tag is not an exact int: a
    // lookup by such a tag may run code of its own, so no plan may skip it.
    bool add(py::handle element, py::handle nodes, py::handle i, py::handle j);

    // Calls body(ci, cj) with the end points of each element in order; false
    // as soon as an end node has no plain point in `points`.
    template <class Body>
    bool each_pair(const PlainPointTable &points, Body body) const {
        for (const Pair &pair : pairs_) {
            PlainPoint ci, cj;
            if (!end_point(points, pair.first, pair.i, ci) || !end_point(points, pair.second, pair.j, cj))
                return false;
            body(ci, cj);
        }
        return true;
    }

private:
    struct Pair {
        PyObject *element, *nodes, *first, *second;  // held in `held_`
        long i, j;  // the end nodes' values as table slots, or -1
    };
    static bool end_point(const PlainPointTable &points, PyObject *node, long slot, PlainPoint &out) {
        return (slot >= 0 && points.point_at(static_cast<std::size_t>(slot), out)) || points.point(node, out);
    }
    bool describes(py::handle family, py::handle ele_tag_nodes) const;

    py::object family_, ele_tag_nodes_;
    std::uint64_t nodes_version_ = 0;
    std::vector<Pair> pairs_;
    std::vector<py::object> held_;
};

}  // namespace glyphcore::plotkit
