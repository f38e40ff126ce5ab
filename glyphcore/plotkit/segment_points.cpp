/*
 * Writes each segment as three points per axis: the two end points and a None separator. The
 * columns are handed to plotly through xyz_columns or ijk_columns.
 */
#include "glyphcore/plotkit/segment_points.hpp"

#include <string>

namespace glyphcore::plotkit {

void SegmentPoints::add(const Coord3 &from, const Coord3 &to) {
    // For example, two segments leave six entries in each column, laid out as from, to, None,
    // from, to, None.
    TableColumn *axes[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k) {
        axes[k]->add(from.v[k]);
        axes[k]->add(to.v[k]);
        axes[k]->add_none();
    }
}

namespace {

py::dict three_columns(const char *names, const TableColumn &a, const TableColumn &b, const TableColumn &c) {
    py::dict out;
    // Each key is one character of `names`, so "xyz" gives the keys "x", "y" and "z".
    out[py::str(std::string(1, names[0]))] = a.for_plotly();
    out[py::str(std::string(1, names[1]))] = b.for_plotly();
    out[py::str(std::string(1, names[2]))] = c.for_plotly();
    return out;
}

}  // namespace

py::dict xyz_columns(const TableColumn &x, const TableColumn &y, const TableColumn &z) {
    return three_columns("xyz", x, y, z);
}

py::dict ijk_columns(const TableColumn &i, const TableColumn &j, const TableColumn &k) {
    return three_columns("ijk", i, j, k);
}

}  // namespace glyphcore::plotkit
