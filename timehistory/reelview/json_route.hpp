// Whether the recorder may read and write its JSON text itself: only while
// the module global `_json` is the json module it loaded with, and that
// module's `dumps` and `loads` are still its own. Otherwise every record goes
// through `_json` as it is bound at the time of the call.
#pragma once

#include <pybind11/pybind11.h>

namespace reelview {

namespace py = pybind11;

// Called once at load, after `_json` is bound.
void remember_json();

bool json_is_own();

}  // namespace reelview
