// _SetBoudaries and _Setzoom.
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/geometry_register.hpp"

namespace glyphcore::geometry {

// Both functions are registered under their module names with their Python argument names, so
// keyword calls work; each takes a DimNumb argument that neither implementation uses.
void register_scene(Definitions &defs) {
    defs["_SetBoudaries"] = [](py::module_ &m) {
        m.def("_SetBoudaries", &set_boundaries, py::arg("fig"), py::arg("xrange"), py::arg("yrange"), py::arg("zrange"),
              py::arg("DimNumb"));
    };
    defs["_Setzoom"] = [](py::module_ &m) {
        m.def("_Setzoom", &set_zoom, py::arg("fig"), py::arg("xrange"), py::arg("yrange"), py::arg("zrange"),
              py::arg("DimNumb"));
    };
}

}  // namespace glyphcore::geometry
