/*
 * Adds three style entries per segment, which line up with the three points SegmentPoints::add
 * writes for that segment.
 */
#include "glyphcore/plotkit/segment_styles.hpp"

namespace glyphcore::plotkit {

void SegmentStyles::add(py::handle ele, py::handle node_i, py::handle node_j) {
    node_color.add(node_colors_.lookup(node_i));
    node_color.add(node_colors_.lookup(node_j));
    node_color.add(separator_color_);
    // The element's colour is looked up once and repeated on all three points.
    py::handle line_color = ele_colors_.lookup(ele);
    ele_color.add(line_color);
    ele_color.add(line_color);
    ele_color.add(line_color);
    node_size.add(node_sizes_.lookup(node_i));
    node_size.add(node_sizes_.lookup(node_j));
    node_size.add(separator_size_);
}

}  // namespace glyphcore::plotkit
