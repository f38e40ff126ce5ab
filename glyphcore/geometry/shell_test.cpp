/*
 * Classifies a node set by the _isShell rules and picks a projection plane for triangulation.
 * test_shell takes node 0, the first node elsewhere and the first node off their line, then checks
 * each off-line node's plane against their normal. nearly_planar reuses those nodes to measure
 * off-plane distance when that test fails. shell_projection picks a similar triple and hands its
 * normal to projection_axes.
 */
#include "glyphcore/geometry/shell_test.hpp"

#include <algorithm>
#include <cmath>

namespace glyphcore::geometry {

namespace {

// A normal component at or below this share of the normal's length is taken
// for rounding noise: the plane is then parallel to that axis within the
// angle the parallel test allows.
constexpr double kNoise = 1e-10;

}  // namespace

ShellTest test_shell(const Vec3 *nodes, std::size_t count) {
    ShellTest out{ShellVerdict::TooFew, 0, 0, {0, 0, 0}};
    if (count < 3) return out;
    const Vec3 &origin = nodes[0];
    std::size_t i = 1;
    // count >= 3 guarantees nodes[1] exists; equality is exact, so a node off by rounding alone
    // counts as a distinct place.
    while (nodes[i] == origin) {
        if (++i >= count) {
            out.verdict = ShellVerdict::AllOnEachOther;
            return out;
        }
    }
    out.first_other = i;
    Vec3 vec1 = difference(origin, nodes[i]);
    double q1 = square_length(vec1);
    auto off_line = [&](const Vec3 &v) { return !is_zero(v) && !is_parallel_scaled(vec1, v, cross(v, vec1), q1, square_length(v)); };

    std::size_t j = 0;
    for (; j < count; ++j)
        if (off_line(difference(origin, nodes[j]))) break;
    if (j == count) {
        out.verdict = ShellVerdict::AlongEachOther;
        return out;
    }
    out.spanning = j;
    Vec3 normal = cross(difference(origin, nodes[j]), vec1);
    double qn = square_length(normal);
    for (std::size_t k = 0; k < count; ++k) {
        Vec3 v = difference(origin, nodes[k]);
        // Nodes on the line through node 0 and first_other lie in every plane through it, so only
        // off-line nodes are checked.
        if (!off_line(v)) continue;
        Vec3 w = cross(v, vec1);
        if (!is_parallel_scaled(normal, w, cross(normal, w), qn, square_length(w))) {
            out.verdict = ShellVerdict::NotInPlane;
            return out;
        }
    }
    out.verdict = ShellVerdict::Shell;
    out.normal = normal;
    return out;
}

bool nearly_planar(const Vec3 *nodes, std::size_t count, double share) {
    if (count < 4) return false;
    // The negated comparison also rejects NaN coordinates.
    for (std::size_t k = 0; k < count; ++k)
        for (double c : nodes[k])
            if (!(std::fabs(c) <= kMaxCoordinate)) return false;
    ShellTest plane = test_shell(nodes, count);
    if (plane.verdict == ShellVerdict::Shell) return true;
    if (plane.verdict != ShellVerdict::NotInPlane) return false;
    double longest = 0;
    for (std::size_t k = 0; k < 4; ++k)
        longest = std::max(longest, std::sqrt(square_length(difference(nodes[k], nodes[(k + 1) % 4]))));
    const Vec3 &origin = nodes[0];
    // ShellTest::normal is filled only for the Shell verdict, so the NotInPlane case rebuilds it
    // from spanning and first_other.
    Vec3 normal = cross(difference(origin, nodes[plane.spanning]), difference(origin, nodes[plane.first_other]));
    double normal_length = std::sqrt(square_length(normal));
    if (!(normal_length > 0)) return false;
    // Example: with share 0.01 and a longest corner side of 2, every node must lie within 0.02 of
    // the plane.
    double limit = share * longest;
    for (std::size_t k = 0; k < count; ++k) {
        double off_plane = std::fabs(dot(difference(origin, nodes[k]), normal)) / normal_length;
        if (!(off_plane <= limit)) return false;
    }
    return true;
}

void projection_axes(const Vec3 &normal, int &axis_a, int &axis_b) {
    int facing;  // the axis the plane faces: 2 for x-y, 1 for x-z, 0 for y-z
    if (normal[2] != 0) facing = 2;
    else if (normal[0] == 0) facing = 1;
    else facing = 0;
    double length = std::sqrt(square_length(normal));
    // Example: for normal (3, 4, 1e-15), the z test picks x-y, but 1e-15 is below 1e-10 x 5, so
    // the largest component, y, wins and the x-z plane (axes 0 and 2) is used; on ties z is kept,
    // then x.
    if (std::fabs(normal[facing]) <= kNoise * length) {
        facing = 2;
        for (int k : {0, 1})
            if (std::fabs(normal[k]) > std::fabs(normal[facing])) facing = k;
    }
    axis_a = facing == 0 ? 1 : 0;
    axis_b = facing == 2 ? 1 : 2;
}

ShellProjection shell_projection(const Vec3 *points, std::size_t count) {
    // On a failure the axes stay at their defaults, x and y.
    ShellProjection out{ProjectionFailure::None, 0, 0, {0, 0, 0}, 0, 1};
    const Vec3 &first = points[0];
    std::size_t second = 1;
    while (second < count && points[second] == first) ++second;
    if (second >= count) {
        out.failure = ProjectionFailure::AllOnEachOther;
        return out;
    }
    Vec3 side = difference(first, points[second]);
    std::size_t third = 1;
    while (third < count && is_parallel_scaled(side, difference(first, points[third]))) ++third;
    if (third >= count) {
        out.failure = ProjectionFailure::AllInLine;
        return out;
    }
    out.second = second;
    out.third = third;
    out.normal = cross(side, difference(first, points[third]));
    projection_axes(out.normal, out.axis_a, out.axis_b);
    return out;
}

}  // namespace glyphcore::geometry
