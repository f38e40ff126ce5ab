// One recorded step made ready for the element updates: its displacement
// vectors in the axes of the playback's vertical axis and the displaced node
// coordinates, and the scene bounds widened to them. The arithmetic and the
// comparisons are the interpreter's (plain floats are worked in C++).
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "figures/shared/scene_fit.hpp"

namespace reelview {

namespace py = pybind11;

// Scene bounds, seeded with the first node's undeformed coordinates.
struct SceneBounds {
    py::object xmin, ymin, zmin, xmax, ymax, zmax;
};

// `value` unpacked into exactly `n` values, with the interpreter's errors.
std::vector<py::object> unpack_exactly(const py::object &value, std::size_t n);

// The first node's coordinates, unpacked into exactly three values.
SceneBounds seed_bounds(const py::object &model);

// [xmin, xmax], [ymin, ymax], [zmin, zmax]
figures::SceneRanges scene_ranges_of(const SceneBounds &bounds);

struct MappedStep {
    py::object node_disp;        // NodeDispDict
    py::object node_coord_disp;  // NodeCoordDispDict
};

class StepMapper {
public:
    // `vertical_axis` has been checked to equal 1, 2 or 3.
    StepMapper(py::object node_coords, py::object scale_factor, const py::object &vertical_axis);

    // The step's two dictionaries (the recorded one is never changed); when
    // `bounds` is given, each bound is widened to the smallest or largest
    // displaced coordinate of the step.
    MappedStep map(const py::object &record, SceneBounds *bounds) const;

private:
    py::object node_coords_, scale_factor_;
    bool remap_ = false;
    Py_ssize_t axes_[3] = {0, 1, 2};
};

}  // namespace reelview
