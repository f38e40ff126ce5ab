// The per-point styles of a family drawn as segments between two end nodes
// (see segment_points.hpp): the marker colour and size of each end node from
// the node maps, then those of the separator point, and the element's line
// colour on all three points. The separator's marker colour and size are the
// caller's to choose (the node maps' "default" entries, or fixed values).
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

class SegmentStyles {
public:
    SegmentStyles(const StyleMap &node_colors, const StyleMap &ele_colors, const StyleMap &node_sizes,
                  py::handle separator_color, py::handle separator_size)
        : node_colors_(node_colors), ele_colors_(ele_colors), node_sizes_(node_sizes),
          separator_color_(separator_color), separator_size_(separator_size) {}

    void add(py::handle ele, py::handle node_i, py::handle node_j);
    // Room for this many segments.
    void reserve(std::size_t segments) {
        for (TableColumn *column : {&node_color, &ele_color, &node_size}) column->reserve(3 * segments);
    }

    TableColumn node_color{"Nodecolor"}, ele_color{"EleColor"}, node_size{"NodesSize"};

private:
    const StyleMap &node_colors_, &ele_colors_, &node_sizes_;
    py::handle separator_color_, separator_size_;
};

}  // namespace glyphcore::plotkit
