// What an Update function of the drawings returns and does.
//
// - An empty family: the pair ([], []), two new lists, with or without a
//   figure; the figure is left untouched.
// - Frame mode (the figure argument equals None or ""): the pair (trace
//   names, new traces), in the same order; the new traces carry only what
//   moved (coordinates, and what a family adds to them).
// - Figure mode (any other value): the figure's traces of the given name are
//   moved in place through update_traces; the result is None.
#pragma once

#include <pybind11/pybind11.h>

#include <initializer_list>

namespace glyphcore::plotkit {

namespace py = pybind11;

// fig == None or fig == ""
bool is_frame_mode(py::handle fig);

// ([], [])
py::tuple no_traces();

// ([names...], [traces...])
py::tuple frame_traces(std::initializer_list<const char *> names, std::initializer_list<py::object> traces);

// _go.Scatter3d(**kwargs), through the module global at call time.
py::object new_scatter3d(const py::dict &kwargs);

// _go.Scatter3d(x=[], y=[], z=[])
py::object empty_scatter3d();

// _go.Mesh3d(**kwargs)
py::object new_mesh3d(const py::dict &kwargs);

// _go.Mesh3d(x=[], y=[], z=[], i=[], j=[], k=[])
py::object empty_mesh3d();

// fig.update_traces(**changes, selector=selector)
void update_traces(py::handle fig, py::dict changes, py::dict selector);

// {"name": name}
py::dict by_name(const char *name);

}  // namespace glyphcore::plotkit
