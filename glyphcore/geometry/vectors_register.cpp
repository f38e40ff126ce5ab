// _Vec, _VecProduct, _DotPrdct, _VecSize, _NVec, _isSideLine, _isParallel.
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/geometry_register.hpp"
#include "glyphcore/geometry/py_vectors.hpp"

namespace glyphcore::geometry {

// Adds one definition per function, keyed by its Python name. At load each key must also appear in
// the module's function order, and each name in that order needs a definition, or the load throws
// logic_error.
void register_vectors(Definitions &defs) {
    defs["_Vec"] = [](py::module_ &m) { m.def("_Vec", &vec, py::arg("Point1"), py::arg("Point2")); };
    defs["_VecProduct"] = [](py::module_ &m) { m.def("_VecProduct", &vec_product, py::arg("V1"), py::arg("V2")); };
    defs["_DotPrdct"] = [](py::module_ &m) { m.def("_DotPrdct", &dot_product, py::arg("V1"), py::arg("V2")); };
    // The Python-side names are bound to differently named C++ functions, so renaming either side
    // leaves the other unchanged.
    defs["_VecSize"] = [](py::module_ &m) { m.def("_VecSize", &vec_size_py, py::arg("V")); };
    defs["_NVec"] = [](py::module_ &m) { m.def("_NVec", &perpendicular_py, py::arg("P"), py::arg("a"), py::arg("L")); };
    defs["_isSideLine"] = [](py::module_ &m) {
        // The keyword names, such as NodeCoordDict, PlateNodes and TwoLineNodes, are the names
        // Python callers must use when passing by keyword.
        m.def("_isSideLine", &side_line_py, py::arg("NodeCoordDict"), py::arg("PlateNodes"), py::arg("TwoLineNodes"));
    };
    defs["_isParallel"] = [](py::module_ &m) { m.def("_isParallel", &parallel_py, py::arg("V1"), py::arg("V2")); };
}

}  // namespace glyphcore::geometry
