// The model source of one read: the user model object of Meshbook when one
// exists, else the OpenSees interpreter module, imported on every read. Both
// answer the same queries under the same names.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::readers {

namespace py = pybind11;

class ModelSource {
public:
    // `_objs.BaseDataObj` when it is not equal to None, else the module
    // `openseespy.opensees` (its import error reaches the caller).
    static ModelSource choose();

    py::object getNodeTags();
    py::object getEleTags();
    py::object nodeCoord(py::handle tag);
    py::object getRetainedNodes();
    py::object getConstrainedNodes(py::handle tag);
    py::object eleNodes(py::handle tag);
    py::object sectionLocation(py::handle tag);
    py::object fiberData(py::handle tag);  // eleResponse(tag, "section", "fiberData2")
    py::object sectionWeight(py::handle tag);
    py::object axis(py::handle tag, int which);  // eleResponse(tag, "xaxis" / "yaxis" / "zaxis")
    py::object sectionTag(py::handle tag);
    py::object nodeDisp(py::handle tag);
    py::object eigen(py::handle mode);
    py::object eigenDense(py::handle mode);  // eigen("-fullGenLapack", mode)
    py::object eigenSymmBand(py::handle mode);  // eigen("-symmBandLapack", mode)

    // The OpenSees interpreter module, not a user model object.
    bool is_interpreter() const { return interpreter_; }
    // The source's attribute of that name, for the queries only the
    // interpreter answers.
    py::object attr(const char *name) const { return source_.attr(name); }
    py::object nodeEigenvector(py::handle tag, py::handle mode);

private:
    enum Query {
        kGetNodeTags, kGetEleTags, kNodeCoord, kGetRetainedNodes, kGetConstrainedNodes, kEleNodes,
        kSectionLocation, kEleResponse, kSectionWeight, kSectionTag, kNodeDisp, kEigen, kNodeEigenvector,
        kQueryCount
    };

    ModelSource(py::object source, bool plain_user_model, bool interpreter);
    // The source's attribute of that name, looked up at its first use in
    // this read (a query a read never makes is never looked up).
    py::handle query(Query which);
    // A dictionary attribute of the user model object, as its query reads it.
    py::handle user_dict(const char *name, py::object &cache);

    py::object source_;
    // The user model object as Meshbook made it, with none of its queries
    // replaced: its answers are read straight from its attributes, as its
    // methods would answer.
    bool plain_user_model_;
    bool interpreter_;
    py::object queries_[kQueryCount];
    py::object node_coords_, ele_nodes_, node_disps_, node_vectors_;
};

}  // namespace glyphcore::readers
