#include "timehistory/reelview/json_route.hpp"

#include "timehistory/reelview/reelview.hpp"

namespace reelview {

namespace {

// Strong references kept for the life of the process, like the module's own.
PyObject *own_dumps = nullptr;
PyObject *own_loads = nullptr;

}  // namespace

void remember_json() {
    mutable_home().remember_own("_json");
    py::object json = home().global("_json");
    own_dumps = py::object(json.attr("dumps")).release().ptr();
    own_loads = py::object(json.attr("loads")).release().ptr();
}

bool json_is_own() {
    if (!home().is_own("_json")) return false;
    py::object json = home().global("_json");
    return py::object(json.attr("dumps")).ptr() == own_dumps && py::object(json.attr("loads")).ptr() == own_loads;
}

}  // namespace reelview
