// The plain points of a coordinate dictionary indexed by node tag, for the
// updates that look up every element's nodes: a tag that is an exact int
// finds its point by its value instead of by a dictionary lookup. Only the
// entries the plain route would read the same way are tabulated (an exact
// int key from 0 up to a bound near the dictionary's size, an exact tuple
// whose first three items are exact floats); every other node is looked up in
// the dictionary itself. Should the dictionary change after the table was
// built (code run by a lookup elsewhere), the table is no longer used.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "glyphcore/plotkit/plain_points.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

class PlainPointTable {
public:
    explicit PlainPointTable(py::handle coord_dict);

    // coord_dict[node][0:3] as doubles, as plain_point() answers, with the
    // entry itself held in `entry`.
    bool point(py::handle node, PlainPoint &out, py::object &entry) const;
    bool point(py::handle node, PlainPoint &out) const;

private:
    bool current() const;

    py::handle dict_;
    std::uint64_t version_ = 0;
    bool usable_ = false;
    std::vector<PlainPoint> points_;
    std::vector<PyObject *> entries_;  // borrowed from the dictionary; null where a tag is not tabulated
};

}  // namespace glyphcore::plotkit
