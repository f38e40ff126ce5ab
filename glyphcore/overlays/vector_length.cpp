/*
 * Computes vector lengths either with geometry::vec_size or by calling the module's _VecSize,
 * choosing for each call through native(); the three entry points differ only in the container
 * they pass to _VecSize on the fallback path.
 */
#include "glyphcore/overlays/vector_length.hpp"

#include <cmath>

#include "glyphcore/geometry/vector3.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::overlays {

namespace {

// Squares of components up to this size stay finite (the interpreter raises
// OverflowError beyond).
constexpr double kSquaredSafely = 1e150;

}  // namespace

// own_ is read once, at construction; the object does not see a _VecSize that is replaced later.
VectorLength::VectorLength() : own_(home().is_own("_VecSize")) {}

bool VectorLength::native(const Components &v) const {
    if (!own_) return false;
    for (const Number &c : v)
        if (!c.is_float() || !(std::fabs(c.value()) <= kSquaredSafely)) return false;
    return true;
}

double VectorLength::native_length(const Components &v) const {
    return geometry::vec_size({v[0].value(), v[1].value(), v[2].value()});
}

Number VectorLength::of_list(const Components &v) const {
    if (native(v)) return Number(native_length(v));
    py::list vector;
    for (const Number &c : v) vector.append(c.object());
    // The result of _VecSize is taken back as a Number, whatever type it has.
    return Number::of(home().call("_VecSize", vector));
}

Number VectorLength::of_tuple(const Components &v) const {
    if (native(v)) return Number(native_length(v));
    return Number::of(home().call("_VecSize", py::make_tuple(v[0].object(), v[1].object(), v[2].object())));
}

Number VectorLength::of(const Components &v, py::handle vector) const {
    if (native(v)) return Number(native_length(v));
    return Number::of(home().call("_VecSize", vector));
}

}  // namespace glyphcore::overlays
