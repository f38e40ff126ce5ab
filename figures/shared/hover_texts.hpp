// The user's hover texts, made as long as their tag lists.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

// With an empty tag list the texts become a new empty list (the caller's list
// is left alone); a shorter text list is extended in place with "" until it
// is as long as the tag list. Returns the list to draw with.
py::object filled_hover_texts(const py::object &tags, const py::object &texts);

}  // namespace figures
