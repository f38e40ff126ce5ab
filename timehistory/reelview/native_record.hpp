// A recorded step written straight from the OpenSees interpreter's answers,
// without the displacement dictionary in between: the same values in the
// same text as `_json.dumps(_GetOpsDisp(model, scale_factor=1)["NodeDispDict"])`
// with "%%" after it. It is taken only while every part it stands for is the
// package's own (`_GetOpsData`, `_GetOpsDisp`, `_json`), the model comes from
// the interpreter (no Meshbook model) and the cached model is the one the
// first Record read; any answer it does not know how to write makes the caller
// take the ordinary road for the whole step.
#pragma once

#include <pybind11/pybind11.h>


#include "timehistory/reelview/record_text.hpp"

namespace reelview {

namespace py = pybind11;

// Remembers `model`, just read by the module's own `_GetOpsData`, when its
// node list and dimension are plain enough for the direct writing.
void remember_recorded_model(const py::object &model);
void forget_recorded_model();

// Writes the step of the cached `model` into `text`; false when the direct
// writing does not apply (nothing else happened then but the queries).
bool write_step_directly(const py::object &model, RecordText &text);

}  // namespace reelview
