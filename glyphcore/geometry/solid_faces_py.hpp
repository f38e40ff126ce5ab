// The native route of the outer-face search for callers that hold the
// interpreter's objects: the drawing module's face functions and the volume
// drawing, which calls it per element.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/geometry/solid_faces.hpp"

namespace glyphcore::geometry {

namespace py = pybind11;

// True while _FindSidePlates and everything it calls are the module's own
// functions (and _combinations is itertools' own).
bool side_plates_native();
// True while _SortPremeterNodes and everything it calls are the module's own.
bool outline_native();

// The outer faces and outlines of one element (`elenodes`, a list or tuple of
// node tags; `coords`, the coordinate mapping), as positions in `elenodes`.
// False when the native route cannot take the element: a function has been
// replaced, a tag is missing or cannot be hashed, or a coordinate is not a
// plain number; the caller then calls _FindSidePlates and _SortPremeterNodes
// through the module, which raise or print as the interpreter does.
// A face with `dead_end` set must be reported with print_dead_end, in face
// order, as _SortPremeterNodes would have printed it.
bool native_outer_faces(py::handle coords, py::handle elenodes, std::vector<SolidFace> &faces);

// The line _SortPremeterNodes prints when its walk stops short.
void print_dead_end(py::handle plate_nodes);

}  // namespace glyphcore::geometry
