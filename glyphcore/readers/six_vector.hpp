// Six-component vectors: a node's displacement or eigenvector values brought
// to six slots (translations along the three axes, then rotations about
// them) in the list the source handed out, then reordered into figure axes.
#pragma once

#include <pybind11/pybind11.h>

#include <array>

namespace glyphcore::readers {

namespace py = pybind11;

using Six = std::array<py::object, 6>;

// The model dimension and the vertical axis of a read, each compared with
// Python's == once.
struct Axes {
    bool dim3, dim2, dim1;
    bool vertical2, vertical1;
    Axes(py::handle dim_numb, py::handle vertical_axis);
};

// Completes `values` in place with integer zeros: for a 3-D model up to six;
// for a 2-D model [a, b, c] becomes [a, b, 0, 0, 0, c] and [a, b] gets four
// zeros; for a 1-D model [a] gets five. With `pad_to_six`, any list still
// shorter than six is then extended with zeros to six.
void complete_six(py::handle values, const Axes &axes, bool pad_to_six);

// Slots 0 to 5 of `values` (IndexError when it has fewer).
Six first_six(py::handle values);

// Vertical axis 2: slots 0, 2, 1, 3, 5, 4; vertical axis 1: 2, 1, 0, 5, 4, 3.
void map_vertical(Six &d, const Axes &axes);
// The planar mapping of a 2-D model: slots 0, 2, 1, 3, 5, 4.
void map_planar(Six &d);

py::tuple tuple_of(const Six &d);

}  // namespace glyphcore::readers
