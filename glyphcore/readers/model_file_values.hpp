// The model data file as Python values: the file read through the
// interpreter's own open(), and a marker's lines turned into the table a
// reader keeps, with the errors that int(), float() and a missing colon give.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>
#include <vector>

#include "glyphcore/readers/model_file.hpp"

namespace glyphcore::readers {

namespace py = pybind11;

// The file's lines. Keeps the file's bytes alive while the lines are used.
class ModelFile {
public:
    // Opens `path` with open() (its errors reach the caller), reads it whole
    // and closes it. The name must be text or a path object: anything else
    // (an int would be taken for a file descriptor of the caller's, and
    // closed) raises TypeError before anything is opened.
    explicit ModelFile(py::handle path);

    // tag (int) -> list of the line's values, for every line of the marker in
    // file order: a tag keeps the place of its first line and the values of
    // its last.
    py::dict table(Marker marker) const;
    // The values of the first line of the marker (IndexError when there is none).
    py::list first_line_values(Marker marker) const;

private:
    py::bytes data_;
    std::vector<std::string_view> lines_;
};

}  // namespace glyphcore::readers
