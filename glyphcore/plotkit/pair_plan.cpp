#include "glyphcore/plotkit/pair_plan.hpp"

#include <limits>
#include <memory>

namespace glyphcore::plotkit {

namespace {

// The one plan kept, to the end of the process (no teardown at exit).
std::unique_ptr<PairPlan> &kept_plan() {
    static auto *plan = new std::unique_ptr<PairPlan>();
    return *plan;
}

}  // namespace

PairPlan::PairPlan(py::handle family, py::handle ele_tag_nodes)
    : family_(py::reinterpret_borrow<py::object>(family)),
      ele_tag_nodes_(py::reinterpret_borrow<py::object>(ele_tag_nodes)),
      nodes_version_(PyDict_CheckExact(ele_tag_nodes.ptr()) ? TagTable::version_of(ele_tag_nodes) : 0) {}

bool PairPlan::add(py::handle element, py::handle nodes, py::handle i, py::handle j) {
    constexpr long kAny = std::numeric_limits<long>::max();
    for (py::handle tag : {element, i, j})
        if (!PyLong_CheckExact(tag.ptr())) return false;
    for (py::handle h : {element, nodes, i, j}) held_.push_back(py::reinterpret_borrow<py::object>(h));
    pairs_.push_back({element.ptr(), nodes.ptr(), i.ptr(), j.ptr(), TagTable::index_of(i.ptr(), kAny),
                      TagTable::index_of(j.ptr(), kAny)});
    return true;
}

bool PairPlan::describes(py::handle family, py::handle ele_tag_nodes) const {
    // The same exact list with the same items, the same dictionary unchanged
    // (so every element still names the same node list), and every node
    // list still starting with the same two nodes.
    if (!family_.is(family) || !ele_tag_nodes_.is(ele_tag_nodes)) return false;
    if (!PyList_CheckExact(family.ptr()) || !PyDict_CheckExact(ele_tag_nodes.ptr())) return false;
    if (TagTable::version_of(ele_tag_nodes) != nodes_version_) return false;
    if (static_cast<std::size_t>(PyList_GET_SIZE(family.ptr())) != pairs_.size()) return false;
    PyObject **elements = PySequence_Fast_ITEMS(family.ptr());
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        const Pair &pair = pairs_[k];
        if (elements[k] != pair.element) return false;
        PyObject *nodes = pair.nodes;
        if (PySequence_Fast_GET_SIZE(nodes) < 2) return false;
        PyObject **items = PySequence_Fast_ITEMS(nodes);
        if (items[0] != pair.first || items[1] != pair.second) return false;
    }
    return true;
}

const PairPlan *PairPlan::kept(py::handle family, py::handle ele_tag_nodes) {
    const std::unique_ptr<PairPlan> &plan = kept_plan();
    return plan && plan->describes(family, ele_tag_nodes) ? plan.get() : nullptr;
}

void PairPlan::keep(PairPlan plan) { kept_plan() = std::make_unique<PairPlan>(std::move(plan)); }

}  // namespace glyphcore::plotkit
