#include "glyphcore/geometry/vector3.hpp"

namespace glyphcore::geometry {

namespace {

// The quick figures differ from the exact ones by a few units in the last
// place; a relative band of 2% (and 1e-12 for equalities) is ample.
constexpr double kParallelSquare = 1e-20;  // (1e-10)^2
constexpr double kBelow = 0.98, kAbove = 1.02;

}  // namespace

bool is_parallel(const Vec3 &a, const Vec3 &b) {
    // Cross product shorter than 1e-10: int(length * 10000000000) == 0.
    Vec3 c = cross(a, b);
    double q = square_length(c);
    if (q < kBelow * kParallelSquare) return true;
    if (q <= kAbove * kParallelSquare && truncates_to_zero(vec_size(c) * 1e10)) return true;
    // Dot product equal to the product of the lengths, exactly.
    double d = dot(a, b);
    double qa = square_length(a), qb = square_length(b);
    if (qa >= kTinySquare && qb >= kTinySquare) {
        double p = std::sqrt(qa) * std::sqrt(qb);
        if (std::fabs(d - p) > 1e-12 * p) return false;
    }
    return d == vec_size(a) * vec_size(b);
}

Vec3 unit(const Vec3 &a) {
    double s = std::sqrt(square_length(a));
    if (s == 0) return a;
    return {a[0] / s, a[1] / s, a[2] / s};
}

bool is_parallel_scaled(const Vec3 &a, const Vec3 &b, const Vec3 &c, double qa, double qb) {
    double p = qa * qb;
    if (p >= kTinySquare) {
        double q = square_length(c);  // |a x b|^2 = sin^2 * p
        if (q < kBelow * kParallelSquare * p) return true;
        // Beyond an angle of 1e-6 neither the cross product nor the dot
        // product test of the unit vectors can hold.
        if (q > 1e-12 * p) return false;
        if (q > kAbove * kParallelSquare * p && dot(a, b) <= 0) return false;
    }
    return is_parallel(unit(a), unit(b));
}

Perpendicular perpendicular(const Vec3 &P, const Vec3 &a, const Vec3 &L) {
    double size_l = vec_size(L);
    Vec3 n = {L[0] / size_l, L[1] / size_l, L[2] / size_l};
    Vec3 d = difference(a, P);
    double z = dot(d, n);
    Vec3 v = {d[0] - z * n[0], d[1] - z * n[1], d[2] - z * n[2]};
    double s = vec_size(v);
    if (truncates_to_zero(s * 10000.0)) return {true, {0, 0, 0}};
    Perpendicular out{false, {}};
    for (int k = 0; k < 3; ++k) out.direction[k] = truncated(v[k] / s * 1e10) / 1e10;
    return out;
}

}  // namespace glyphcore::geometry
