/*
 * Appends outline points column by column. Every point method adds to x, y, z and, in the styled
 * form, to colour and size together, so those columns keep equal lengths.
 */
#include "glyphcore/elements/outline_points.hpp"

#include "glyphcore/plotkit/segment_points.hpp"

namespace glyphcore::elements {

using namespace plotkit;

void OutlinePoints::add_point(py::handle tag, const Coord3 &at) {
    x.add(at.v[0]);
    y.add(at.v[1]);
    z.add(at.v[2]);
    // The coordinates-only form leaves both map pointers null.
    if (node_colors_) {
        color.add(node_colors_->lookup(tag));
        size.add(node_sizes_->lookup(tag));
    }
}

void OutlinePoints::add(py::handle tag, const Coord3 &at) {
    add_point(tag, at);
    if (hover_) hover_text.add(hover_->text(tag, at));
}

void OutlinePoints::add_closing(py::handle tag, const Coord3 &at) {
    add_point(tag, at);
    if (hover_) hover_text.add_none();
}

void OutlinePoints::end_outline() {
    x.add_none();
    y.add_none();
    z.add_none();
    // The separator takes each map's default entry, so colour and size keep one entry per point.
    if (node_colors_) {
        color.add(node_colors_->default_value());
        size.add(node_sizes_->default_value());
    }
    if (hover_) hover_text.add_none();
}

py::dict OutlinePoints::xyz() const { return xyz_columns(x, y, z); }

}  // namespace glyphcore::elements
