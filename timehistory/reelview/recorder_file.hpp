// The recorder file on the Python side: its whole text as the interpreter's
// text-mode open reads it, and its recorded steps as dictionaries of node tag
// (int) to the tuple of that node's recorded values.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "timehistory/reelview/record_parse.hpp"

namespace reelview {

namespace py = pybind11;

// The path a recorder file name stands for, by the rule of the model data
// file (common/file_name.hpp): a str or an os.PathLike, anything else a
// TypeError before anything is opened.
py::object recorder_file_path(const py::object &name);

// open(name, "r").read() (name checked by recorder_file_path first), the
// file closed on every path.
py::str read_recorder_text(const py::object &name);

// The UTF-8 bytes of `text` (valid while `text` lives).
std::string_view text_bytes(const py::str &text);

// The recorded steps of the pieces [begin, end) of `text` (split at every
// "%%" into `pieces`): every piece is read first (a piece the recorder's own reader does not
// take goes to `_json.loads`, whose error then ends the read), then each is
// turned into {int(name): tuple(values)} in order.
py::list recorded_steps(const py::str &text, const Pieces &pieces, std::size_t begin, std::size_t end);

}  // namespace reelview
