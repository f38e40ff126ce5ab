/*
 * Holds one module by a strong reference and reads its globals afresh on each lookup, so each call
 * sees names as bound at that moment. Sibling imports hand these globals to the import system,
 * which finds the package from them; remember_own and is_own together tell whether a caller has
 * rebound a function.
 */
#include "common/module_home.hpp"

namespace qv {

ModuleHome::ModuleHome(const py::module_ &module) : module_(module.ptr()) { Py_INCREF(module_); }

py::module_ ModuleHome::module() const { return py::reinterpret_borrow<py::module_>(module_); }

py::dict ModuleHome::globals() const { return module().attr("__dict__"); }

py::object ModuleHome::file() const { return global("__file__"); }

// Same order the import system uses: __package__ if set, else __spec__.parent, else the empty
// string of a top-level module.
py::object ModuleHome::package() const {
    py::dict g = globals();
    if (g.contains("__package__") && !g["__package__"].is_none()) return g["__package__"];
    if (g.contains("__spec__") && !g["__spec__"].is_none()) return g["__spec__"].attr("parent");
    return py::str("");
}

py::object ModuleHome::import_from_sibling(const char *sibling, const char *name) const {
    py::str modname(sibling);
    py::tuple fromlist = py::make_tuple(py::str(name));
    py::dict g = globals();
    // Level 1 means one leading dot; with a non-empty fromlist the call returns the sibling module
    // itself, not the top package.
    PyObject *mod = PyImport_ImportModuleLevelObject(modname.ptr(), g.ptr(), nullptr, fromlist.ptr(), 1);
    if (!mod) throw py::error_already_set();
    py::object sib = py::reinterpret_steal<py::object>(mod);
    if (!py::hasattr(sib, name)) {
        py::object full = py::getattr(sib, "__name__", py::str(sibling));
        py::object where = py::getattr(sib, "__file__", py::str("unknown location"));
        // Example: from .solver import run with run missing gives cannot import name 'run' from
        // 'pkg.solver' (/path/solver.py).
        std::string msg = "cannot import name '" + std::string(name) + "' from '" +
                          full.cast<std::string>() + "' (" + py::str(where).cast<std::string>() + ")";
        PyErr_SetString(PyExc_ImportError, msg.c_str());
        throw py::error_already_set();
    }
    return sib.attr(name);
}

py::object ModuleHome::global(const char *name) const {
    PyObject *dict = PyModule_GetDict(module_);  // borrowed
    PyObject *value = PyDict_GetItemString(dict, name);  // borrowed
    if (!value) {
        PyErr_Format(PyExc_NameError, "name '%s' is not defined", name);
        throw py::error_already_set();
    }
    return py::reinterpret_borrow<py::object>(value);
}

bool ModuleHome::is_global(const char *name, py::handle value) const {
    PyObject *value_now = PyDict_GetItemString(PyModule_GetDict(module_), name);
    // Identity, not equality: an equal but different object counts as replaced.
    return value_now != nullptr && value_now == value.ptr();
}

void ModuleHome::remember_own(const char *name) {
    py::object value = global(name);
    // release() keeps the reference global() took, so the remembered object stays alive and its
    // address cannot pass to another object, which would fool the identity test.
    own_[name] = value.release().ptr();
}

bool ModuleHome::is_own(const char *name) const {
    auto found = own_.find(name);
    return found != own_.end() && is_global(name, found->second);
}

void ModuleHome::bind(const char *name, py::handle value) const { module().attr(name) = value; }

py::object import_module(const char *dotted) { return py::module_::import(dotted); }

py::object import_name(const char *dotted, const char *name) {
    // As the statement does: a name the package does not hold yet may be
    // one of its submodules, which the fromlist imports.
    py::tuple fromlist = py::make_tuple(py::str(name));
    // Level 0 is absolute; the non-empty fromlist makes the call return the leaf module named by
    // dotted.
    PyObject *imported = PyImport_ImportModuleLevel(dotted, nullptr, nullptr, fromlist.ptr(), 0);
    if (!imported) throw py::error_already_set();
    py::object mod = py::reinterpret_steal<py::object>(imported);
    if (!py::hasattr(mod, name)) {
        std::string msg = "cannot import name '" + std::string(name) + "' from '" + dotted + "'";
        PyErr_SetString(PyExc_ImportError, msg.c_str());
        throw py::error_already_set();
    }
    return mod.attr(name);
}

}  // namespace qv
