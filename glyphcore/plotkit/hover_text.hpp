// Hover texts of the drawings (elements, free nodes).
//
// Node hover text: "NodeTag: <tag><br>Coord: [<x>, <y>, <z>]<br><br>", then
// "UserData: <text>" when the tag carries a user text; every value in its
// `str` form, the coordinates those the drawing uses.
//
// Element hover text: "<head><ele><br>NodeI=<i> & NodeJ=<j><br><br>", then
// "UserData: <text>" when the element carries a user text; the head is
// "ElementTag " for two-node and "ZElementTag " for zero-length elements.
#pragma once

#include <pybind11/pybind11.h>

#include <unordered_map>

#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/user_texts.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

// The node hover texts of one drawing. A node that ends several elements or
// outlines gets its text built once (the coordinates of a tag do not change
// within one drawing).
class NodeHoverTexts {
public:
    NodeHoverTexts(const UserTexts &users, MissingText missing) : users_(users), missing_(missing) {}

    py::object text(py::handle tag, const Coord3 &coords);

private:
    const UserTexts &users_;
    MissingText missing_;
    std::unordered_map<long long, py::object> by_int_tag_;
};

py::object element_hover_text(const char *head, py::handle ele, py::handle node_i, py::handle node_j,
                              const UserTexts &users);

// A Python str from UTF-8 text.
py::object text_object(const std::string &text);

}  // namespace glyphcore::plotkit
