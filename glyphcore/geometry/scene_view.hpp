// The scene a figure shows: axis ranges with a margin and a true-to-scale
// aspect, widened (never narrowed) over earlier ranges, and the camera eye
// from the proportions of the model. Plain C++.
#pragma once

namespace glyphcore::geometry {

struct SceneBox {
    double lo[3], hi[3];  // smallest and largest coordinate per axis (x, y, z)
};

// The model's box widened on every side by a tenth of its largest extent (a
// box of no extent at all is taken to have a unit extent), and the largest
// extent of the widened box.
struct WidenedScene {
    SceneBox box;
    double largest;
};
WidenedScene widen(const SceneBox &model);

// The widened box over the figure's present ranges: a bound that does not go
// beyond the old one keeps the old one (`kept`); `grew` when any did go beyond.
struct MergedScene {
    SceneBox box;
    bool kept_lo[3], kept_hi[3];
    bool grew;
};
MergedScene merge(const SceneBox &fresh, const SceneBox &old);

// Aspect ratio per axis: the box's extent over `largest`.
void aspect_ratio(const SceneBox &box, double largest, double out[3]);

// The camera eye. An axis is flat when its extent is 0 or less than a
// thousandth of the largest extent; a flat axis takes the larger extent of
// the other two. `z_is_one` when its z component is the integer 1;
// `undefined` when an extent is still 0 after the flat axes took the others'
// (possible only for a box whose minimum exceeds its maximum somewhere).
struct CameraEye {
    double x, y, z;
    bool z_is_one;
    bool undefined;
};
CameraEye camera_eye(const SceneBox &model);

}  // namespace glyphcore::geometry
