/*
 * Turns a file name into a path, raising TypeError for anything but str or a path object.
 */
#include "common/file_name.hpp"

namespace qv {

py::object file_path(py::handle name, const char *what) {
    if (PyUnicode_Check(name.ptr())) return py::reinterpret_borrow<py::object>(name);
    PyTypeObject *type = Py_TYPE(name.ptr());
    // bytes are refused although the path protocol accepts them, and __fspath__ counts only when
    // found on the type.
    if (PyBytes_Check(name.ptr()) || !PyObject_HasAttrString(reinterpret_cast<PyObject *>(type), "__fspath__")) {
        PyErr_Format(PyExc_TypeError, "%s must be str or os.PathLike, not %.200s", what, type->tp_name);
        throw py::error_already_set();
    }
    PyObject *path = PyOS_FSPath(name.ptr());
    if (!path) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(path);
}

}  // namespace qv
