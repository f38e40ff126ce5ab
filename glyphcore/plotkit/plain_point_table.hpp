// Tables of a dictionary's entries indexed by tag, for the updates that look
// up every element and every element's nodes: a tag that is an exact int
// finds its entry by its value instead of by a dictionary lookup. Only the
// entries the plain routes read (plain_points.hpp) are tabulated, under an
// exact int key from 0 up to a bound near the dictionary's size; every other
// tag is looked up in the dictionary itself. Should the dictionary change
// after the table was built (code run by a lookup elsewhere), the table is no
// longer used.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "glyphcore/plotkit/plain_points.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

// The entries of an exact dictionary under exact int keys, borrowed from it.
class TagTable {
public:
    // `keep(value, slot)` says whether to tabulate a value; `slot` is its place.
    template <class Keep>
    TagTable(py::handle dict, Keep keep) : dict_(dict) {
        if (!PyDict_CheckExact(dict.ptr())) return;
        const long bound = bound_for(dict);
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        while (PyDict_Next(dict.ptr(), &pos, &key, &value)) {
            const long k = index_of(key, bound);
            if (k < 0) continue;
            const std::size_t slot = static_cast<std::size_t>(k);
            if (slot >= entries_.size()) entries_.resize(slot + 1, nullptr);
            if (keep(value, slot)) entries_[slot] = value;
        }
        seal();
    }

    // The tabulated entry of `tag` (borrowed), or null: then look it up in
    // the dictionary.
    PyObject *find(py::handle tag, std::size_t &slot) const;
    // Built from an exact dictionary that has not changed since.
    bool current() const;
    py::handle dict() const { return dict_; }
    std::size_t size() const { return entries_.size(); }
    PyObject *at(std::size_t slot) const { return entries_[slot]; }

    // The value of an exact int in [0, bound), or -1.
    static long index_of(PyObject *tag, long bound);
    // A dictionary's version, which changes with every change made to it.
    static std::uint64_t version_of(py::handle dict);

private:
    static long bound_for(py::handle dict);
    void seal();

    py::handle dict_;
    std::uint64_t version_ = 0;
    bool usable_ = false;
    std::vector<PyObject *> entries_;
};

// coord_dict's points: entries that are exact tuples whose first three items
// are exact floats.
class PlainPointTable {
public:
    explicit PlainPointTable(py::handle coord_dict);

    // coord_dict[node][0:3] as doubles, as plain_point() answers, with the
    // entry itself held in `entry`.
    bool point(py::handle node, PlainPoint &out, py::object &entry) const;
    bool point(py::handle node, PlainPoint &out) const;
    // The tabulated point of the node whose tag has the value `slot`.
    bool point_at(std::size_t slot, PlainPoint &out) const {
        if (!table_.current() || slot >= table_.size() || !table_.at(slot)) return false;
        out = points_[slot];
        return true;
    }

private:
    std::vector<PlainPoint> points_;
    TagTable table_;
};

// ele_tag_nodes' node lists: entries that are exact lists or tuples. The
// lists themselves are read at each lookup; the table of them is shared with
// the previous update of the same, unchanged dictionary.
class PlainNodesTable {
public:
    explicit PlainNodesTable(py::handle ele_tag_nodes);

    // ele_tag_nodes[ele], as plain_nodes() answers.
    bool nodes(py::handle ele, py::object &out) const;

private:
    static std::shared_ptr<const TagTable> table_for(py::handle ele_tag_nodes);
    std::shared_ptr<const TagTable> table_;
};

}  // namespace glyphcore::plotkit
