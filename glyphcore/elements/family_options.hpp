// The options of an element family's Plot function, as the caller passed
// them. The binding reads them once into this struct; each drawing tests a
// flag (== True, == False) where and as often as it needs the answer, so a
// flag's own __eq__ runs exactly as the drawing's steps ask.
#pragma once

#include <pybind11/pybind11.h>

#include "common/py_compare.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/style_map.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

// The members stand in the order of the line families' parameters (the
// binding fills them in that order).
struct FamilyOptions {
    py::object show_elemens_tag, draw_nodes, show_nodes_tag;
    // The user's texts: tags and the texts at the same positions.
    py::object nodes_data_tag, nodes_data, elements_data_tag, elements_data;
    py::object onhover_message;
    // The caller's tag-to-style maps.
    py::object nodes_tag_color_dict, ele_tag_color_dict, nodes_tag_size_dict;
    py::object elements_width;  // the line families only (None for the others)
    py::object plotgray;

    bool hover() const { return qv::equals_true(onhover_message); }
    bool node_labels() const { return qv::equals_true(show_nodes_tag); }
    bool element_labels() const { return qv::equals_true(show_elemens_tag); }
    bool no_element_labels() const { return qv::equals_false(show_elemens_tag); }
    bool no_node_markers() const { return qv::equals_false(draw_nodes); }
    plotkit::Look look() const { return plotkit::Look(plotgray); }
};

// A Plot function's own copies of the caller's node colour, element colour
// and node size maps (see style_map.hpp).
struct FamilyStyleMaps {
    explicit FamilyStyleMaps(const FamilyOptions &options)
        : node_colors(options.nodes_tag_color_dict), ele_colors(options.ele_tag_color_dict),
          node_sizes(options.nodes_tag_size_dict) {}

    // The family's fallbacks, as each map's "default" entry unless the
    // caller gave one.
    void give_defaults(py::handle node_color, py::handle ele_color, py::handle node_size) {
        node_colors.give_default(node_color);
        ele_colors.give_default(ele_color);
        node_sizes.give_default(node_size);
    }

    plotkit::StyleMap node_colors, ele_colors, node_sizes;
};

}  // namespace glyphcore::elements
