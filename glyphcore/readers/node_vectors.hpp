// Per-node values of the displacement and mode-shape readers: where each
// node's list comes from, and the node's coordinates moved by a vector.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/readers/model_source.hpp"
#include "glyphcore/readers/number_ops.hpp"
#include "common/py_access.hpp"

namespace glyphcore::readers {

namespace py = pybind11;

// A node's list of values: the source's answer (nodeDisp, or nodeEigenvector
// of one mode), or the entry of a table read from the model data file (the
// table's own list; KeyError for a node it lacks).
class NodeVectors {
public:
    static NodeVectors displacements(ModelSource &source) { return NodeVectors(source, py::object(), false); }
    static NodeVectors eigenvectors(ModelSource &source, py::object mode) {
        return NodeVectors(source, std::move(mode), true);
    }
    void use_table(py::dict table) { table_ = std::move(table); }

    py::object of(py::handle tag) {
        if (table_) return qv::item_of(table_, tag);
        return eigen_ ? source_.nodeEigenvector(tag, mode_) : source_.nodeDisp(tag);
    }

private:
    NodeVectors(ModelSource &source, py::object mode, bool eigen)
        : source_(source), mode_(std::move(mode)), eigen_(eigen) {}
    ModelSource &source_;
    py::object mode_;
    bool eigen_;
    py::object table_;  // set when the values come from the model data file
};

// (X + offset(0), Y + offset(1), Z + offset(2)) for the coordinates [X, Y, Z].
template <class Offset>
py::tuple moved_point(py::handle coords, Offset offset) {
    py::object x = add(qv::item_of_seq(coords, 0), offset(0));
    py::object y = add(qv::item_of_seq(coords, 1), offset(1));
    py::object z = add(qv::item_of_seq(coords, 2), offset(2));
    return py::make_tuple(x, y, z);
}

}  // namespace glyphcore::readers
