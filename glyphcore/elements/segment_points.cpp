/*
 * Builds per-axis point columns for line segments and packs three columns into the x/y/z
 * dictionary a plotly trace takes.
 */
#include "glyphcore/elements/segment_points.hpp"

namespace glyphcore::elements {

void SegmentPoints::add(const Coord3 &from, const Coord3 &to) {
    TableColumn *axes[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k) {
        axes[k]->add(from.v[k]);
        axes[k]->add(to.v[k]);
        // The None after each pair breaks the plotted line, so consecutive segments stay unjoined.
        axes[k]->add_none();
    }
}

py::dict xyz_columns(const TableColumn &x, const TableColumn &y, const TableColumn &z) {
    py::dict out;
    out["x"] = x.for_plotly();
    out["y"] = y.for_plotly();
    out["z"] = z.for_plotly();
    return out;
}

}  // namespace glyphcore::elements
