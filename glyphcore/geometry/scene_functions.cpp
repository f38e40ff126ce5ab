// _SetBoudaries and _Setzoom: the scene's axis ranges, aspect ratio and
// camera from the model's coordinate ranges (scene_view.hpp).
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scene_view.hpp"

namespace glyphcore::geometry {

using namespace pybind11::literals;

namespace {

// Reads all six range items before converting any of them to float. The original objects are kept
// in `objects` so the caller can write a bound back unchanged.
SceneBox read_box(py::handle xrange, py::handle yrange, py::handle zrange, py::object (&objects)[3][2]) {
    SceneBox box{};
    py::handle ranges[3] = {xrange, yrange, zrange};
    for (int k = 0; k < 3; ++k) {
        objects[k][0] = qv::item_of_seq(ranges[k], 0);
        objects[k][1] = qv::item_of_seq(ranges[k], 1);
    }
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = float_of(objects[k][0]);
        box.hi[k] = float_of(objects[k][1]);
    }
    return box;
}

py::dict xyz(py::object x, py::object y, py::object z) { return py::dict("x"_a = x, "y"_a = y, "z"_a = z); }

// The box the scene shows now, read as `scene.xaxis.range` and the others
// read it; false when the x axis has no range yet. A plotly scene is read
// once, as its JSON form, instead of through six property lookups (the live
// figure asks on every step).
bool shown_box(const py::object &scene, SceneBox &box, py::object (&objects)[3][2]) {
    // A plotly object is read through its JSON form. Any other scene object is read through
    // attribute lookups.
    py::object plotly_type = py::module_::import("plotly.basedatatypes").attr("BasePlotlyType");
    const int is_plotly = PyObject_IsInstance(scene.ptr(), plotly_type.ptr());
    if (is_plotly < 0) throw py::error_already_set();
    if (!is_plotly) {
        // No x range yet means no box is shown, so the caller keeps its freshly widened box.
        if (!qv::py_ne(scene.attr("xaxis").attr("range"), py::none())) return false;
        box = read_box(scene.attr("xaxis").attr("range"), scene.attr("yaxis").attr("range"),
                       scene.attr("zaxis").attr("range"), objects);
        return true;
    }
    py::dict props = scene.attr("to_plotly_json")();
    py::object range[3];
    const char *const axes[3] = {"xaxis", "yaxis", "zaxis"};
    for (int k = 0; k < 3; ++k) {
        range[k] = py::none();
        if (!props.contains(axes[k])) continue;
        py::dict axis = props[axes[k]];
        // An axis missing from the JSON, or without a range, is left as None.
        if (axis.contains("range")) range[k] = axis["range"];
    }
    if (!qv::py_ne(range[0], py::none())) return false;
    box = read_box(range[0], range[1], range[2], objects);
    return true;
}

}  // namespace

// Widens the given ranges by a margin. If the figure already shows ranges, it merges the two and
// returns without updating anything when no bound grew. A bound that did not grow keeps the
// figure's own object. Example: old x [0, 10] and new [-1, 5] become [-1, 10], with the old 10
// reused.
py::object set_boundaries(py::object fig, py::object xrange, py::object yrange, py::object zrange, py::object) {
    py::object given[3][2];
    WidenedScene widened = widen(read_box(xrange, yrange, zrange, given));
    SceneBox box = widened.box;
    py::object bounds[3][2];
    for (int k = 0; k < 3; ++k) {
        bounds[k][0] = py::float_(box.lo[k]);
        bounds[k][1] = py::float_(box.hi[k]);
    }
    py::object scene = fig.attr("layout").attr("scene");
    py::object old[3][2];
    SceneBox before{};
    if (shown_box(scene, before, old)) {
        MergedScene merged = merge(box, before);
        if (!merged.grew) return py::none();
        box = merged.box;
        for (int k = 0; k < 3; ++k) {
            if (merged.kept_lo[k]) bounds[k][0] = old[k][0];
            if (merged.kept_hi[k]) bounds[k][1] = old[k][1];
        }
    }
    auto range = [&](int k) {
        py::list r;
        r.append(bounds[k][0]);
        r.append(bounds[k][1]);
        return py::dict("range"_a = r);
    };
    fig.attr("update_layout")("scene"_a = py::dict("xaxis"_a = range(0), "yaxis"_a = range(1), "zaxis"_a = range(2)));
    double ratio[3];
    // The ratio divides the merged box's extents by the largest extent of the widened box: an x
    // extent of 12 with a largest extent of 12 gives 1.0.
    aspect_ratio(box, widened.largest, ratio);
    fig.attr("update_layout")("scene_aspectmode"_a = "manual",
                              "scene_aspectratio"_a = xyz(py::float_(ratio[0]), py::float_(ratio[1]), py::float_(ratio[2])));
    return py::none();
}

// The final DimNumb argument is accepted and ignored.
py::object set_zoom(py::object fig, py::object xrange, py::object yrange, py::object zrange, py::object) {
    py::object given[3][2];
    CameraEye eye = camera_eye(read_box(xrange, yrange, zrange, given));
    // An undefined eye raises the same ZeroDivisionError that the interpreter's float division
    // raises.
    if (eye.undefined) {
        PyErr_SetString(PyExc_ZeroDivisionError, "float division by zero");
        throw py::error_already_set();
    }
    // When the height ratio is below 1, z is the int 1 rather than the float 1.0.
    py::object z = eye.z_is_one ? py::object(py::int_(1)) : py::object(py::float_(eye.z));
    fig.attr("update_layout")("scene_camera_eye"_a = xyz(py::float_(eye.x), py::float_(eye.y), z));
    return py::none();
}

}  // namespace glyphcore::geometry
