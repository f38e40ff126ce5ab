// Membership of node tags in a collection of tags (`tag in collection`),
// asked once per node of a model. A list or tuple of plain tags (exact ints,
// floats and texts, whose hash agrees with their `==`) is put into a hash
// set first, so that each question costs one lookup instead of a scan; any
// other collection, or any other tag, is asked as the interpreter asks it.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::overlays {

namespace py = pybind11;

class TagSet {
public:
    explicit TagSet(py::handle collection);

    bool contains(py::handle tag) const;

private:
    py::object collection_;
    py::object hashed_;  // a set of the same tags, or None
};

}  // namespace glyphcore::overlays
