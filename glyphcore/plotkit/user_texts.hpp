// The texts a user attaches to node or element tags: a list of tags and the
// list of texts at the same positions. A tag's text is the one at the first
// position of the tag in the tag list (found by equality, as `in` and
// `index` find it).
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <unordered_map>

namespace glyphcore::plotkit {

namespace py = pybind11;

// What a tag listed beyond the end of the text list gets: the interpreter's
// IndexError, or no text at all (an empty user text).
enum class MissingText { Raise, Empty };

class UserTexts {
public:
    UserTexts(py::handle tags, py::handle texts);

    // Appends "UserData: " and the tag's text (in its `str` form) when the tag
    // is listed; nothing otherwise.
    void append_user_data(std::string &out, py::handle tag, MissingText missing) const;

private:
    // The first position of `tag` in the tag list, or -1.
    Py_ssize_t position(py::handle tag) const;

    py::object tags_, texts_;
    py::dict first_position_;  // tag -> first position, when the tags allow it
    bool indexed_ = false;
    bool none_ = false;  // an empty tag list: nothing is ever listed
};

}  // namespace glyphcore::plotkit
