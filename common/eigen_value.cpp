/*
 * Sorts a Python value into solved, failed or unreadable eigenvalue, on the numeric test shared
 * with plain doubles.
 */
#include "common/eigen_value.hpp"

#include <cfloat>
#include <cmath>

namespace qv {

bool is_solved_eigenvalue(double value) { return std::isfinite(value) && value >= DBL_MIN && value < DBL_MAX; }

EigenValueKind eigenvalue_kind(py::handle value) {
    if (!PyFloat_Check(value.ptr()) && !PyLong_Check(value.ptr())) return EigenValueKind::unread;
    double v = PyFloat_AsDouble(value.ptr());
    // -1.0 is itself a valid value, so only a set error marks failure, e.g. for 10**400.
    if (v == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();  // an int beyond the float range
        return EigenValueKind::unread;
    }
    return is_solved_eigenvalue(v) ? EigenValueKind::solved : EigenValueKind::failed;
}

}  // namespace qv
