// The drawing module: model readers, geometry, view and option utilities,
// element drawing and overlays, all as module-level functions.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <map>
#include <string>

#include "common/module_home.hpp"

namespace glyphcore {

namespace py = pybind11;

// The module as it loaded. Functions reach each other and the bound library
// aliases (_go, _pdDataFrame, _Delaunay, collist, ...) through its globals, at
// the time of the call, so a caller can replace any of them.
const qv::ModuleHome &home();

// Each part of the module adds the definitions of its functions here; the
// module then defines them in its fixed order.
using Definitions = std::map<std::string, std::function<void(py::module_ &)>>;

// One per part of the module; each adds its functions to `defs`, e.g.
//   defs["_Vec"] = [](py::module_ &m) { m.def("_Vec", &vec, py::arg("Point1"), py::arg("Point2")); };
void register_geometry(Definitions &defs);  // vectors, shells, solid faces, scene bounds and camera
void register_options(Definitions &defs);   // _TresholdSizer, _SetKWarg
void register_readers(Definitions &defs);
void register_elements(Definitions &defs);
void register_overlays(Definitions &defs);  // legend, wire shadow, free nodes, local axes, integration points, fibers

}  // namespace glyphcore
