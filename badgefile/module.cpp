// The logo module: it carries the product logo and writes it beside the
// package's modules on request. The other functions are kept as no-ops.
#include <pybind11/options.h>
#include <pybind11/pybind11.h>

#include <cerrno>
#include <string>

#include "common/atomic_write.hpp"
#include "common/logo_path.hpp"
#include "common/module_home.hpp"

namespace badgefile {

namespace py = pybind11;

// Defined elsewhere; kill_data writes exactly kLogoPng_size bytes starting at kLogoPng.
extern const unsigned char kLogoPng[];
extern const std::size_t kLogoPng_size;

namespace {

// Set by the module init before any function is bound, so kill_data reads this module's __file__
// through it.
qv::ModuleHome module_home;

void kill_data() {
    py::object logo_path = qv::logo_path_beside(module_home.file());
    // The folder is taken from the logo path itself, so the temporary file is made beside the file
    // it replaces.
    py::object folder = py::module_::import("os").attr("path").attr("dirname")(logo_path);
    std::string path = py::str(logo_path).cast<std::string>();
    std::string dir = py::str(folder).cast<std::string>();
    int err = qv::replace_file_atomically(dir, path, kLogoPng, kLogoPng_size);
    if (err != 0) {
        // The write reports an errno instead of raising; putting it back lets Python build an
        // OSError with that code, its text and the logo path as filename.
        errno = err;
        PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, logo_path.ptr());
        throw py::error_already_set();
    }
}

void nothing() {}

}  // namespace

}  // namespace badgefile

PYBIND11_MODULE(_Badgefile, m) {
    pybind11::options options;
    options.disable_function_signatures();
    badgefile::module_home = qv::ModuleHome(m);
    // Each of these names is bound to the same no-op, which takes no arguments and returns None.
    for (const char *name : {"_CreatData", "_Callit", "Killit", "Killall", "TessalyCall", "readOps"})
        m.def(name, &badgefile::nothing);
    m.def("_KillData", &badgefile::kill_data);
    for (const char *name : {"WriteOps", "NotReadData", "CallVekkan", "CallOstrel", "CallTobrin", "ConvertList",
                             "Badgefile", "PlotLoadedData", "PlotFastData", "Badgefile2", "Badgefile3"})
        m.def(name, &badgefile::nothing);
}
