#include "glyphcore/geometry/sure_triangulation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "glyphcore/geometry/shell_test.hpp"

namespace glyphcore::geometry {

namespace {

constexpr double kThin = 1e-3;   // least width, as a share of the length
constexpr double kSmall = 1e-6;  // least length, as a share of the largest coordinate
constexpr double kApart = 1e-3;  // least distance of distinct points, as a share of the length
// Polygons with more points are left to the triangulation (the pair test is quadratic).
constexpr std::size_t kMostPoints = 64;

using Vec2 = std::array<double, 2>;

}  // namespace

bool surely_triangulated(const Vec3 *points, std::size_t count) {
    if (count < 3 || count > kMostPoints) return false;
    for (std::size_t n = 0; n < count; ++n)
        for (double v : points[n])
            if (!std::isfinite(v)) return false;
    ShellProjection projection = shell_projection(points, count);
    if (projection.failure != ProjectionFailure::None) return false;

    // The points Qhull is given, the largest coordinate among them and the
    // two points farthest apart along the axis of the larger spread.
    Vec2 flat[kMostPoints];
    const Vec2 *const begin = flat, *const end = flat + count;
    double largest = 0;
    for (std::size_t n = 0; n < count; ++n) {
        flat[n] = {points[n][projection.axis_a], points[n][projection.axis_b]};
        largest = std::max({largest, std::fabs(flat[n][0]), std::fabs(flat[n][1])});
    }
    auto spread = [&](int k) {
        auto [lo, hi] = std::minmax_element(begin, end,
                                            [k](const Vec2 &a, const Vec2 &b) { return a[k] < b[k]; });
        return std::pair{*lo, *hi};
    };
    auto along0 = spread(0), along1 = spread(1);
    auto [from, to] = along0.second[0] - along0.first[0] >= along1.second[1] - along1.first[1] ? along0 : along1;
    const Vec2 d = {to[0] - from[0], to[1] - from[1]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (!(length > 0) || length < kSmall * largest) return false;

    // The width (the largest distance of a point from the line from..to)
    // times the length.
    double area = 0;
    for (const Vec2 *p = begin; p != end; ++p)
        area = std::max(area, std::fabs(d[0] * ((*p)[1] - from[1]) - d[1] * ((*p)[0] - from[0])));
    if (area < kThin * length * length) return false;

    const double apart = kApart * length;
    for (std::size_t m = 1; m < count; ++m)
        for (std::size_t n = 0; n < m; ++n) {
            const Vec2 &a = flat[m], &b = flat[n];
            if (a == b) continue;
            if (std::max(std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1])) < apart) return false;
        }
    return true;
}

}  // namespace glyphcore::geometry
