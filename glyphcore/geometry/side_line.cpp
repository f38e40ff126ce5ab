#include "glyphcore/geometry/side_line.hpp"

#include <algorithm>

namespace glyphcore::geometry {

namespace {

constexpr double kOnLine = 1e-4;

}  // namespace

SideLineTest::SideLineTest(const Vec3 &c0, const Vec3 &c1)
    : c0_(c0), line_(difference(c0, c1)), line_square_(square_length(line_)), line_length_(std::sqrt(line_square_)) {
    double s = line_length_;
    quick_axis_ = s > 0 ? Vec3{line_[0] / s, line_[1] / s, line_[2] / s} : Vec3{0, 0, 0};
}

const Vec3 &SideLineTest::exact_direction(Side &side) {
    if (!side.exact_known) {
        side.exact = perpendicular(side.point, c0_, line_).direction;
        side.exact_known = true;
    }
    return side.exact;
}

bool SideLineTest::next(const Vec3 &p) {
    Side node{};
    node.point = p;
    Vec3 d = difference(c0_, p);
    double qd = square_length(d);
    bool decided = false;
    if (qd >= kTinySquare && line_square_ >= kTinySquare) {
        double z = dot(d, quick_axis_);
        Vec3 v = {d[0] - z * quick_axis_[0], d[1] - z * quick_axis_[1], d[2] - z * quick_axis_[2]};
        double s = std::sqrt(square_length(v));
        // The exact distance differs from s by some units of 1e-16 * |d|
        // (and by as much from the other end of the line: |d| + |L|).
        double reach = std::sqrt(qd) + line_length_;
        double margin = 1e-12 * (reach + kOnLine);
        if (std::fabs(s - kOnLine) <= 2 * margin) clear_ = false;
        if (s < kOnLine - margin) return true;  // on the line: takes no part
        if (s > kOnLine + margin) {
            node.quick = {v[0] / s, v[1] / s, v[2] / s};
            // Truncation moves a component by up to 1e-10; rounding adds a
            // few units of 1e-16 * |d| / s.
            node.error = 1.0e-10 + 1e-13 * reach / s + 1e-15;
            decided = true;
        }
    }
    if (!decided) {
        clear_ = false;
        Perpendicular exact = perpendicular(p, c0_, line_);
        if (exact.on_line) return true;
        node.quick = node.exact = exact.direction;
        node.exact_known = true;
        node.error = 0;
    }
    if (!have_reference_) {
        reference_ = node;
        have_reference_ = true;
        return true;
    }
    return compare(node);
}

bool SideLineTest::compare(Side &node) {
    double bound = 3.1 * (reference_.error + node.error) + 1e-15;
    double quick = dot(reference_.quick, node.quick);
    // Exact directions carry no error of their own, but the other way round
    // they would: a bound of 1e-9 covers both.
    if (std::fabs(quick) <= 2 * std::max(bound, 1e-9)) clear_ = false;
    if (quick > bound) return true;
    if (quick < -bound) return false;
    return side_sign(dot(exact_direction(reference_), exact_direction(node))) == 1;
}

}  // namespace glyphcore::geometry
