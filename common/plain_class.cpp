/*
 * Builds ordinary classes by calling type(), and gives them an __init__ that runs a C++ function
 * pointer carried in a capsule.
 */
#include "common/plain_class.hpp"

namespace qv {

py::object make_plain_class(const char *name, const char *doc, py::handle module_name) {
    py::dict body;
    body["__module__"] = module_name;
    body["__qualname__"] = py::str(name);
    body["__doc__"] = doc ? py::object(py::str(doc)) : py::object(py::none());
    py::object type = py::module_::import("builtins").attr("type");
    return type(py::str(name), py::make_tuple(py::module_::import("builtins").attr("object")), body);
}

namespace {

// Receives the capsule as self and the new instance as its only argument; a misnamed capsule
// returns NULL with the capsule error already set.
PyObject *run_plain_init(PyObject *capsule, PyObject *self) {
    auto init = reinterpret_cast<void (*)(py::handle)>(PyCapsule_GetPointer(capsule, "qv.plain_init"));
    if (!init) return nullptr;
    try {
        init(self);
    } catch (py::error_already_set &err) {
        err.restore();
        return nullptr;
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "__init__ failed");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef plain_init_def = {"__init__", run_plain_init, METH_O, nullptr};

}  // namespace

void add_plain_init(py::object &cls, void (*init)(py::handle self)) {
    py::capsule target(reinterpret_cast<void *>(init), "qv.plain_init");
    py::object fn = py::reinterpret_steal<py::object>(PyCFunction_New(&plain_init_def, target.ptr()));
    if (!fn) throw py::error_already_set();
    // A builtin function stored on a class does not bind to instances; this wrapper makes
    // obj.__init__() pass obj as the argument.
    py::object method = py::reinterpret_steal<py::object>(PyInstanceMethod_New(fn.ptr()));
    if (!method) throw py::error_already_set();
    cls.attr("__init__") = method;
}

}  // namespace qv
