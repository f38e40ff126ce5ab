// Printing goes through Python's own print, so it lands on whatever
// sys.stdout is at the time of the call (callers redirect and capture it).
#pragma once

#include <pybind11/pybind11.h>

#include <utility>

namespace qv {

namespace py = pybind11;

template <class... Args>
void print(Args &&...args) {
    py::module_::import("builtins").attr("print")(std::forward<Args>(args)...);
}

}  // namespace qv
