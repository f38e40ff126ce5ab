/*
 * Builds the logo path from a module's file with os.path, so separators follow the platform.
 */
#include "common/logo_path.hpp"

namespace qv {

py::object logo_path_beside(py::handle module_file) {
    py::object ospath = py::module_::import("os").attr("path");
    py::object folder = ospath.attr("dirname")(module_file);
    return ospath.attr("join")(folder, py::str(kLogoFileName));
}

}  // namespace qv
