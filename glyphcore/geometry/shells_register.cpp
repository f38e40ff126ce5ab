// _isShell and ShellSimplices.
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/geometry_register.hpp"

namespace glyphcore::geometry {

// Each entry, keyed by function name, defines that function on the module when invoked, with
// keyword names NodesX, NodesY, NodesZ and Points3D as the parameters are called.
void register_shells(Definitions &defs) {
    defs["_isShell"] = [](py::module_ &m) {
        m.def("_isShell", &shell_test_py, py::arg("NodesX"), py::arg("NodesY"), py::arg("NodesZ"));
    };
    defs["ShellSimplices"] = [](py::module_ &m) { m.def("ShellSimplices", &shell_simplices_py, py::arg("Points3D")); };
}

}  // namespace glyphcore::geometry
