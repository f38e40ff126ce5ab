// The element families of a model: which elements are zero-length, two-node,
// shell or volume elements, and which nodes belong to any element.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::readers {

namespace py = pybind11;

struct ElementFamilies {
    py::list all_ele_nodes;  // distinct node tags of all elements (the order of a set)
    py::list zero;           // two nodes at equal coordinates
    py::list two_head;       // the other two-node elements
    py::list shell;          // other node counts that pass the shell test
    py::list volume;         // all remaining elements
};

// `ele_tag_nodes`: element tag -> its node tags; `node_coords`: node tag ->
// [x, y, z]. Errors (a node without coordinates, an entry that is not three
// values, a failing shell test) reach the caller.
ElementFamilies classify_elements(py::dict ele_tag_nodes, py::dict node_coords);

}  // namespace glyphcore::readers
