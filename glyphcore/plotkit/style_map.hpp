// A drawing function's own copy of one of the caller's tag-to-style
// dictionaries (node colour, element colour, node size). The copy holds the
// caller's entries and a "default" entry, the function's own fallback unless
// the caller gave one; the caller's dictionary never changes, so one
// dictionary serves several drawing functions in turn.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::plotkit {

namespace py = pybind11;

class StyleMap {
public:
    // Copies the entries of `caller_map` through its items(), so None or any
    // object without items() raises AttributeError here.
    explicit StyleMap(py::handle caller_map);

    // setdefault("default", fallback): a caller's own "default" wins.
    void give_default(py::handle fallback);

    // The entry of `tag` when the tag is among the keys (by equality, so 5.0
    // finds 5), else the "default" entry. Call give_default first.
    py::handle lookup(py::handle tag) const;

    py::handle default_value() const { return default_; }
    const py::dict &entries() const { return copy_; }

private:
    py::dict copy_;
    py::object default_;
    bool only_default_ = false;  // no entry but "default": every tag falls back
};

}  // namespace glyphcore::plotkit
