// The point columns of a line trace that draws closed outlines of nodes (the
// edges of shell elements, the faces of solid elements): one point per node
// in outline order, and after each outline a separator point whose
// coordinates are None, so that the line breaks there. With styles, every
// point also gets its node's marker colour and size and, when hover texts
// are on, its node's hover text; the separator takes the node maps'
// "default" entries and no hover text (None).
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

namespace py = pybind11;

class OutlinePoints {
public:
    // Coordinates only (the Update functions).
    OutlinePoints() = default;
    // Coordinates and styles; `hover` null when hover texts are off.
    OutlinePoints(const plotkit::StyleMap &node_colors, const plotkit::StyleMap &node_sizes, plotkit::NodeHoverTexts *hover)
        : node_colors_(&node_colors), node_sizes_(&node_sizes), hover_(hover) {}

    // A point at node `tag` with its hover text.
    void add(py::handle tag, const plotkit::Coord3 &at);
    // A point at node `tag` without a hover text (the point that closes a
    // shell's outline).
    void add_closing(py::handle tag, const plotkit::Coord3 &at);
    // The separator after an outline.
    void end_outline();

    bool empty() const { return x.empty(); }
    py::dict xyz() const;

    plotkit::TableColumn x{"x"}, y{"y"}, z{"z"};
    plotkit::TableColumn color{"Nodecolor"}, size{"NodesSize"}, hover_text{"Nodehovertext"};

private:
    void add_point(py::handle tag, const plotkit::Coord3 &at);

    const plotkit::StyleMap *node_colors_ = nullptr, *node_sizes_ = nullptr;
    plotkit::NodeHoverTexts *hover_ = nullptr;
};

}  // namespace glyphcore::elements
