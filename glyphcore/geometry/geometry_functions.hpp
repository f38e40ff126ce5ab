// The geometry functions of the drawing module as the register files bind
// them. Each takes the plain C++ route where that gives the interpreter's own
// result (py_input.hpp says when), and the interpreter's route otherwise
// (interpreted_routes.hpp). _Vec, _VecProduct and _DotPrdct are in
// py_vectors.hpp.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::geometry {

namespace py = pybind11;

py::object vec_size_py(py::object V);                                                    // _VecSize
py::object perpendicular_py(py::object P, py::object a, py::object L);                   // _NVec
py::object side_line_py(py::object coords, py::object plate_nodes, py::object line_nodes);  // _isSideLine
py::object parallel_py(py::object V1, py::object V2);                                    // _isParallel

py::tuple shell_test_py(py::object NodesX, py::object NodesY, py::object NodesZ);  // _isShell
py::object shell_simplices_py(py::object Points3D);                              // ShellSimplices

py::object outside_plate_py(py::object NodeCoordDict, py::object Elenodes, py::object PlateNodes);  // _isOutsidePlate
py::list side_plates_py(py::object NodeCoordDict, py::object elenodes);  // _FindSidePlates
py::list outline_py(py::object NodeCoordDict, py::object PlateNodes);   // _SortPremeterNodes
py::tuple meshv_py(py::object pts, py::object lasttag);                  // _meshv

// _SetBoudaries and _Setzoom (the last argument, DimNumb, is not read).
py::object set_boundaries(py::object fig, py::object xrange, py::object yrange, py::object zrange, py::object);
py::object set_zoom(py::object fig, py::object xrange, py::object yrange, py::object zrange, py::object);

}  // namespace glyphcore::geometry
