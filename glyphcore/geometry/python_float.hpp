// The interpreter's float arithmetic where it is not the plain C++ one: `x ** 2`
// and `s ** 0.5` go through the C library's pow (not a multiplication or
// sqrt, which round differently in rare cases), and `int(v)` truncates toward
// zero into an integer whose zero has no sign. Plain C++, for inner loops.
#pragma once

#include <cmath>

namespace glyphcore::geometry {

// The C library's pow with the exponent read at run time: with a constant 2.0
// the compiler would turn pow into a multiplication, which rounds differently
// from the library in rare cases.
inline double library_pow(double x, double y) {
    volatile double exponent = y;
    return std::pow(x, exponent);
}

// x ** 2 for a finite float x whose square does not overflow.
inline double py_square(double x) {
    double a = std::fabs(x);
    if (a == 0.0) return 0.0;
    if (a == 1.0) return 1.0;
    return library_pow(a, 2.0);
}

// s ** 0.5 for a finite s >= 0.
inline double py_root(double s) {
    if (s == 0.0) return 0.0;
    if (s == 1.0) return 1.0;
    return library_pow(s, 0.5);
}

// int(v) == 0, for a finite v.
inline bool truncates_to_zero(double v) { return std::fabs(v) < 1.0; }

// float(int(v)): v truncated toward zero; the interpreter's integer zero
// divides into +0.0, never -0.0.
inline double truncated(double v) {
    double t = std::trunc(v);
    return t == 0.0 ? 0.0 : t;
}

// The sign rule of the line and plate tests: -1 for a negative value, 1 for
// every other (zero included).
inline int side_sign(double v) { return v < 0 ? -1 : 1; }

}  // namespace glyphcore::geometry
