#include "glyphcore/geometry/scene_view.hpp"

#include <algorithm>
#include <cmath>

namespace glyphcore::geometry {

namespace {

constexpr double kMargin = 0.1;
constexpr double kEyeSide = 1.25;   // x and y of the eye from its z
constexpr double kEyeRise = 0.5;    // growth of z with the height ratio
constexpr double kEyeWiden = 0.7;   // growth of x with the y-to-x ratio
// An extent below this share of the largest one is a flat axis for the
// camera: a whisker of displacement across a flat or straight model (a wall
// loaded in its plane, round-off) must not set the view.
constexpr double kFlatShare = 1e-3;

double largest_extent(const SceneBox &b) {
    double m = std::fabs(b.hi[0] - b.lo[0]);
    for (int k = 1; k < 3; ++k) m = std::max(m, std::fabs(b.hi[k] - b.lo[k]));
    return m;
}

}  // namespace

WidenedScene widen(const SceneBox &model) {
    double largest = largest_extent(model);
    if (largest == 0) largest = 1;  // a single point: a unit extent
    WidenedScene out{model, 0};
    for (int k = 0; k < 3; ++k) {
        out.box.lo[k] = model.lo[k] - kMargin * largest;
        out.box.hi[k] = model.hi[k] + kMargin * largest;
    }
    out.largest = largest_extent(out.box);
    return out;
}

MergedScene merge(const SceneBox &fresh, const SceneBox &old) {
    MergedScene out{fresh, {}, {}, false};
    for (int k = 0; k < 3; ++k) {
        out.kept_lo[k] = !(fresh.lo[k] < old.lo[k]);
        out.kept_hi[k] = !(fresh.hi[k] > old.hi[k]);
        if (out.kept_lo[k]) out.box.lo[k] = old.lo[k];
        else out.grew = true;
        if (out.kept_hi[k]) out.box.hi[k] = old.hi[k];
        else out.grew = true;
    }
    return out;
}

void aspect_ratio(const SceneBox &box, double largest, double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = (box.hi[k] - box.lo[k]) / largest;
}

CameraEye camera_eye(const SceneBox &model) {
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = model.lo[k];
        hi[k] = model.hi[k];
    }
    auto extent = [&](int k) { return hi[k] - lo[k]; };
    if (extent(0) == 0 && extent(1) == 0 && extent(2) == 0) {
        for (int k = 0; k < 3; ++k) hi[k] = lo[k] + 1;  // a single point: unit extents
    }
    // A flat axis takes the larger extent of the other two, in turn.
    double largest = largest_extent(SceneBox{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}});
    auto flat = [&](int k) { return extent(k) == 0 || std::fabs(extent(k)) < kFlatShare * largest; };
    if (flat(0)) hi[0] = lo[0] + std::max(extent(1), extent(2));
    if (flat(1)) hi[1] = lo[1] + std::max(extent(0), extent(2));
    if (flat(2)) hi[2] = lo[2] + std::max(extent(0), extent(1));
    double xr = extent(0), yr = extent(1), zr = extent(2);
    if (xr == 0 || yr == 0) return CameraEye{0, 0, 0, false, true};
    double r = std::max(zr / yr, zr / xr);
    CameraEye eye{0, 0, 1, r < 1, false};
    if (!eye.z_is_one) eye.z = 1 + (r - 1) * kEyeRise;
    eye.x = kEyeSide * eye.z;
    eye.y = kEyeSide * eye.z;
    if (xr / yr < 1) eye.x = eye.x * (1 + (yr / xr - 1) * kEyeWiden);
    return eye;
}

}  // namespace glyphcore::geometry
