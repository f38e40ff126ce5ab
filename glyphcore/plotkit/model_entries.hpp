// Reading the model dictionary in the drawing functions: its entries, the
// coordinates a drawing uses, an element's end nodes and a node's three
// coordinates, each with the interpreter's own errors (KeyError for a missing
// key or tag, IndexError for a short list, ValueError for a node list that
// does not unpack into two).
#pragma once

#include <pybind11/pybind11.h>

#include "common/py_access.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

// AllDataDict[key]
py::object entry(py::handle all_data, const char *key);

// key in AllDataDict.keys()
bool has_entry(py::handle all_data, const char *key);

// The coordinates a drawing uses: "NodeCoordDispDict" when the model
// dictionary has that key (displaced coordinates), else "NodeCoordDict".
py::object drawing_coordinates(py::handle all_data);

// The first two node tags of an element's node list, node i then node j.
struct NodePair {
    py::object i, j;
};

// nodes[0] and nodes[1] of an element's node list; fewer than two tags raise
// IndexError.
NodePair first_two_nodes(py::handle nodes);

// `i, j = nodes`: the node list must hold exactly two tags, else ValueError
// as unpacking raises it.
NodePair exactly_two_nodes(py::handle nodes);

// A node's coordinates [0], [1] and [2] as they stand in the dictionary.
struct Coord3 {
    py::object v[3];
};

Coord3 coordinates_of(py::handle coord_dict, py::handle node);

// The same, for a node list or a coordinate entry already in hand.
Coord3 first_three(py::handle entry_value);

}  // namespace glyphcore::plotkit
