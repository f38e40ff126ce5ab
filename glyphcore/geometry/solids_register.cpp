// _isOutsidePlate, _FindSidePlates, _SortPremeterNodes and _meshv.
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/geometry_register.hpp"

namespace glyphcore::geometry {

// Each entry maps a module function name to a lambda that defines it on a given module, so nothing
// is bound until that lambda is called with the module.
void register_solids(Definitions &defs) {
    defs["_isOutsidePlate"] = [](py::module_ &m) {
        m.def("_isOutsidePlate", &outside_plate_py, py::arg("NodeCoordDict"), py::arg("Elenodes"), py::arg("PlateNodes"));
    };
    defs["_FindSidePlates"] = [](py::module_ &m) {
        m.def("_FindSidePlates", &side_plates_py, py::arg("NodeCoordDict"), py::arg("elenodes"));
    };
    defs["_SortPremeterNodes"] = [](py::module_ &m) {
        m.def("_SortPremeterNodes", &outline_py, py::arg("NodeCoordDict"), py::arg("PlateNodes"));
    };
    // lasttag defaults to the int 0, which takes meshv_py's integer branch, where the face indices
    // are offset by plain addition.
    defs["_meshv"] = [](py::module_ &m) { m.def("_meshv", &meshv_py, py::arg("pts"), py::arg("lasttag") = 0); };
}

}  // namespace glyphcore::geometry
