// The point columns of a line trace that draws many separate segments (an
// element, a link): per segment its two end points and a separator point
// whose coordinates are None, so that the line breaks there.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

// {"x": x, "y": y, "z": z}, the columns as plotly gets them.
py::dict xyz_columns(const TableColumn &x, const TableColumn &y, const TableColumn &z);

// {"i": i, "j": j, "k": k}: a mesh's triangle corners, as plotly gets them.
py::dict ijk_columns(const TableColumn &i, const TableColumn &j, const TableColumn &k);

struct SegmentPoints {
    TableColumn x{"XX"}, y{"YY"}, z{"ZZ"};

    void add(const Coord3 &from, const Coord3 &to);
    bool empty() const { return x.empty(); }
    // Room for this many segments.
    void reserve(std::size_t segments) {
        for (TableColumn *column : {&x, &y, &z}) column->reserve(3 * segments);
    }

    py::dict xyz() const { return xyz_columns(x, y, z); }
};

}  // namespace glyphcore::plotkit
