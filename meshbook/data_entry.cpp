// The user's entry functions: BaseData, DispData and EigenData. Each tests its
// input in a fixed order and, at the first failing test, prints one line and
// returns with nothing changed. The user's own objects are stored, not copies.
#include "common/console.hpp"
#include "meshbook/meshbook.hpp"

namespace meshbook {

namespace {

// Printed by both BaseData and DispData when an argument is not an exact dict.
const char *const kNotDict =
    "nodeCoordDict or eleNodesDict is not a dictionary data has not been loaded Correctly";

// Exact types only: a dict or list subclass fails these tests and is refused with the printed
// message.
bool is_exact_dict(py::handle obj) { return PyDict_CheckExact(obj.ptr()); }
bool is_exact_list(py::handle obj) { return PyList_CheckExact(obj.ptr()); }

// _objs.BaseDataObj, created when it does not exist yet.
py::object user_model() {
    // The holder is read from the module globals at call time, and its BaseDataObj attribute is
    // the single user model. The first BaseData or DispData call creates it.
    py::object holder = home().global("_objs");
    py::object obj = holder.attr("BaseDataObj");
    if (obj.is_none()) {
        obj = home().global("_BaseDataClass")();
        holder.attr("BaseDataObj") = obj;
    }
    return obj;
}

// Keys in the dict's iteration order, which becomes the tag order that the model queries answer.
py::list keys_of(const py::dict &d) {
    py::list keys;
    for (auto item : d) keys.append(item.first);
    return keys;
}

void base_data(py::object node_coords, py::object ele_nodes) {
    if (!is_exact_dict(node_coords) || !is_exact_dict(ele_nodes)) {
        qv::print(kNotDict);
        return;
    }
    py::object obj = user_model();
    py::dict nodes = node_coords, elements = ele_nodes;
    // An empty dict leaves the earlier dict and tag list in place, so BaseData() with no arguments
    // changes nothing. A nonempty one replaces both.
    if (!nodes.empty()) {
        obj.attr("nodeCoordDict") = nodes;
        obj.attr("nodeTagsList") = keys_of(nodes);
    }
    if (!elements.empty()) {
        obj.attr("eleNodesDict") = elements;
        obj.attr("eleTagsList") = keys_of(elements);
    }
}

void disp_data(py::object node_disps) {
    if (!is_exact_dict(node_disps)) {
        qv::print(kNotDict);
        return;
    }
    py::object obj = user_model();
    if (!py::dict(node_disps).empty()) obj.attr("nodeDispDict") = node_disps;
}

void eigen_data(py::object modes, py::object vectors, py::object values) {
    // Lengths are compared before types, so an argument without len raises TypeError rather than
    // printing. Equal-length tuples pass here and fail the next test.
    if (py::len(modes) != py::len(vectors) || py::len(modes) != py::len(values)) {
        qv::print("Err: length of entered list are not equal");
        return;
    }
    if (!is_exact_list(modes) || !is_exact_list(vectors) || !is_exact_list(values)) {
        qv::print("Err: Entered Data are not a list");
        return;
    }
    py::list mode_list = modes, vector_list = vectors, value_list = values;
    if (mode_list.empty()) {
        qv::print("Entered data are empty list!");
        return;
    }
    // Every mode's entry is checked before anything is stored, so one bad entry leaves the model
    // unchanged.
    for (py::handle entry : vector_list) {
        if (!is_exact_dict(entry)) {
            qv::print("Err: nodeEigenvectorDictsList content are not dictionaries");
            return;
        }
    }
    // Unlike BaseData, this does not create the model: the node tags must come from an earlier
    // BaseData call.
    py::object obj = home().global("_objs").attr("BaseDataObj");
    if (obj.is_none()) {
        qv::print("Using BaseData command still initial data has not been defined!");
        return;
    }
    py::dict node_vectors, eigenvalues;
    // For modes [1, 2] and node tags [10, 20], the keys are (10, 1), (20, 1), (10, 2) and (20, 2),
    // each read from that mode's dict. A tag missing from a dict raises KeyError before anything
    // is stored. A repeated mode number keeps the later values.
    for (std::size_t i = 0; i < mode_list.size(); ++i) {
        py::object mode = mode_list[i];
        py::object per_node = vector_list[i];
        eigenvalues[mode] = value_list[i];
        for (py::handle tag : obj.attr("nodeTagsList"))
            node_vectors[py::make_tuple(tag, mode)] = per_node[tag];
    }
    // Both dicts replace the earlier ones whole rather than merging with them.
    obj.attr("nodeEigenvectorDict") = node_vectors;
    obj.attr("eigenValuesDict") = eigenvalues;
}

}  // namespace

// Each default is one empty dict or list made at registration. Empty input is never stored, so
// these shared defaults never reach the model.
void register_data_entry(py::module_ &m) {
    m.def("BaseData", &base_data,
          "nodeCoordDict: Dictionary of the nodes coordinate (node:[coordinate])\n"
          "eleNodesDict:  Dictionary of the elements nodes  (element: [nodes])",
          py::arg("nodeCoordDict") = py::dict(), py::arg("eleNodesDict") = py::dict());
    m.def("DispData", &disp_data,
          "nodeDispDict: Dictionary of the nodes Displacements (node:[Displacement])",
          py::arg("nodeDispDict") = py::dict());
    m.def("EigenData", &eigen_data,
          "nodeEigenvectorDict: Dictionary of the Eigen Vectores Displacements Data "
          "((NodeTag,mode_number):[Node Eigen Displacement Data])\n"
          "Example: enter data of of 3 nodes of 2D model foe modes 1,2\n"
          "EigenData(modeNumberList=[1,2,3],   #mode Numbers\n"
          "nodeEigenvectorDictsList=[\n"
          "{1:[1,0], 2:[2,0], 3:[3,0]},    #mode1 data\n"
          "{1:[1,0], 2:[-1,0], 3:[2,0]},   #mode2 data\n"
          "{1:[-1,0], 2:[2,0], 3:[-1,0]},  #mode3 data\n"
          "],\n"
          "EigenValuesList=[121,152,190]) #List of the corresponding eigen values\n",
          py::arg("modeNumberList") = py::list(), py::arg("nodeEigenvectorDictsList") = py::list(),
          py::arg("EigenValuesList") = py::list());
}

}  // namespace meshbook
