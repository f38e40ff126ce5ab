// Where the product logo lives: "QuorvaneLogo.png" in the folder of the
// package's module files. The module that writes it and every module that
// reads it compute the path from their own __file__ by this one rule.
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

inline constexpr const char *kLogoFileName = "QuorvaneLogo.png";

// os.path.join(os.path.dirname(module_file), "QuorvaneLogo.png")
py::object logo_path_beside(py::handle module_file);

}  // namespace qv
