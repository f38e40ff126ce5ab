// What _isShell returns: (True, normal), (False, [reason]) with one of the
// reasons below, or (False, []) for fewer than three nodes.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::geometry {

namespace py = pybind11;

inline constexpr const char *kShellUnequal = "Nodes length are not equal!";
inline constexpr const char *kShellOnEachOther = "Nodes are all on each other";
inline constexpr const char *kShellAlong = "Nodes are along each other and do not make a shell";
inline constexpr const char *kShellOffPlane = "A node is not in the plane of the other nodes";

inline py::tuple shell_verdict(bool shell, py::object second) { return py::make_tuple(py::bool_(shell), second); }

inline py::tuple not_a_shell(const char *message) {
    py::list reason;
    reason.append(py::str(message));
    return shell_verdict(false, reason);
}

}  // namespace glyphcore::geometry
