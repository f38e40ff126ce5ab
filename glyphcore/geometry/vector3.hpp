// 3-vectors of doubles and the tests built on them, computed exactly as the
// interpreter computes them on floats (and on small ints, which doubles hold
// exactly). Plain C++, no interpreter objects.
//
// The parallel and on-line tests compare a rounded length with a fixed
// tolerance, and the interpreter takes lengths through pow. The tests below
// first decide with plain multiplications and sqrt and take the pow route only
// when the quick figure lies too close to the tolerance to tell; the answer is
// the interpreter's either way.
//
// Inputs: finite components no larger than kMaxCoordinate in magnitude, so
// that nothing overflows.
#pragma once

#include <array>
#include <cmath>

#include "glyphcore/geometry/python_float.hpp"

namespace glyphcore::geometry {

using Vec3 = std::array<double, 3>;

constexpr double kMaxCoordinate = 1e20;

// Below this a squared length may have lost digits to underflow, so the quick
// route leaves the decision to the exact one.
constexpr double kTinySquare = 1e-200;

// `to` - `from`, component by component.
inline Vec3 difference(const Vec3 &from, const Vec3 &to) {
    return {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
}

inline Vec3 cross(const Vec3 &a, const Vec3 &b) {
    return {a[1] * b[2] - a[2] * b[1], (-a[0]) * b[2] + a[2] * b[0], a[0] * b[1] - b[0] * a[1]};
}

inline double dot(const Vec3 &a, const Vec3 &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline bool is_zero(const Vec3 &a) { return a[0] == 0 && a[1] == 0 && a[2] == 0; }

// The squared length by plain multiplication: for tolerances, not for results.
inline double square_length(const Vec3 &a) { return a[0] * a[0] + a[1] * a[1] + a[2] * a[2]; }

// (a[0] ** 2 + a[1] ** 2 + a[2] ** 2) ** 0.5
inline double vec_size(const Vec3 &a) { return py_root(py_square(a[0]) + py_square(a[1]) + py_square(a[2])); }

// The distance of two points, ((a - b) ** 2 summed) ** 0.5.
inline double distance(const Vec3 &a, const Vec3 &b) { return vec_size(difference(b, a)); }

// Parallel (same or opposite direction): the dot product equals the product
// of the lengths exactly, or the cross product is shorter than 1e-10.
bool is_parallel(const Vec3 &a, const Vec3 &b);

// `a` divided by its length (sqrt of the squared length); a zero vector stays
// zero. The direction the length-independent tests compare.
Vec3 unit(const Vec3 &a);

// The parallel test applied to the directions of `a` and `b` (their unit
// vectors), so that its tolerance holds for an angle, whatever the lengths.
// `c` is a x b or b x a; qa, qb the squared lengths of a and b.
bool is_parallel_scaled(const Vec3 &a, const Vec3 &b, const Vec3 &c, double qa, double qb);

inline bool is_parallel_scaled(const Vec3 &a, const Vec3 &b) {
    return is_parallel_scaled(a, b, cross(a, b), square_length(a), square_length(b));
}

// The unit perpendicular from the line through `a` along `L` to `P`, each
// component truncated toward zero to 10 decimals, or `on_line` when `P` lies
// closer than 0.0001 to the line. `L` must not be the zero vector.
struct Perpendicular {
    bool on_line;
    Vec3 direction;
};
Perpendicular perpendicular(const Vec3 &P, const Vec3 &a, const Vec3 &L);

}  // namespace glyphcore::geometry
