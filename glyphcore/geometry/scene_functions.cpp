// _SetBoudaries and _Setzoom: the scene's axis ranges, aspect ratio and
// camera from the model's coordinate ranges (scene_view.hpp).
#include "common/py_compare.hpp"
#include "glyphcore/geometry/geometry_functions.hpp"
#include "glyphcore/geometry/py_vectors.hpp"
#include "glyphcore/geometry/scene_view.hpp"

namespace glyphcore::geometry {

using namespace pybind11::literals;

namespace {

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

}  // namespace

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
    if (qv::py_ne(scene.attr("xaxis").attr("range"), py::none())) {
        py::object old[3][2];
        SceneBox before = read_box(scene.attr("xaxis").attr("range"), scene.attr("yaxis").attr("range"),
                                   scene.attr("zaxis").attr("range"), old);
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
    aspect_ratio(box, widened.largest, ratio);
    fig.attr("update_layout")("scene_aspectmode"_a = "manual",
                              "scene_aspectratio"_a = xyz(py::float_(ratio[0]), py::float_(ratio[1]), py::float_(ratio[2])));
    return py::none();
}

py::object set_zoom(py::object fig, py::object xrange, py::object yrange, py::object zrange, py::object) {
    py::object given[3][2];
    CameraEye eye = camera_eye(read_box(xrange, yrange, zrange, given));
    if (eye.undefined) {
        PyErr_SetString(PyExc_ZeroDivisionError, "float division by zero");
        throw py::error_already_set();
    }
    py::object z = eye.z_is_one ? py::object(py::int_(1)) : py::object(py::float_(eye.z));
    fig.attr("update_layout")("scene_camera_eye"_a = xyz(py::float_(eye.x), py::float_(eye.y), z));
    return py::none();
}

}  // namespace glyphcore::geometry
