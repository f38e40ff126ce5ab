// The rule for the name of a file that the package opens by its name (the
// model data file, the recorder file): text (str) or a path object
// (os.PathLike). Anything else raises TypeError "<what> must be str or
// os.PathLike, not <type>" before anything is opened: the interpreter's open()
// would take an int (True too) for a file descriptor of the caller's and
// close it, so that the next open reuses the number.
#pragma once

#include <pybind11/pybind11.h>

namespace qv {

namespace py = pybind11;

// The path `name` stands for: the text itself, or what the path object's
// __fspath__ gives (str or bytes; anything else is the interpreter's
// TypeError). `what` names the file in the message, e.g. "recorder file name".
py::object file_path(py::handle name, const char *what);

}  // namespace qv
