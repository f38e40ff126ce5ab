// The colours of a mesh whose triangles each take their element's colour:
// plotly picks a triangle's colour from a colour scale by the triangle's
// intensity ("cell" mode). The scale has one stop per distinct colour, at
// positions 0.0 to 1.0 in equal steps (a single colour is listed twice, so
// the scale always has two stops), and a triangle's intensity is the
// position of its colour's first stop.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <vector>

namespace glyphcore::elements {

namespace py = pybind11;

class ColourScale {
public:
    // `count` triangles of colour `colour`, after those added before. Colours
    // are told apart as a set tells them apart (so an unhashable one raises
    // TypeError).
    void add(py::handle colour, std::size_t count);

    // [[position, colour], ...]
    py::list colorscale() const;
    // The intensity of every triangle, in order, as a float64 array.
    py::object intensity() const;

private:
    double position(std::size_t stop) const;

    py::dict stops_;  // colour -> its stop, in first-seen order
    std::vector<py::object> colours_;
    std::vector<std::size_t> run_stop_, run_count_;
};

}  // namespace glyphcore::elements
