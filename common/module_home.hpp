// What a module knows about itself while it loads and afterwards: its globals,
// its file and its package, so that it can import its siblings by relative
// import and look its own globals up by name when a function runs.
#pragma once

#include <pybind11/pybind11.h>

#include <map>
#include <string>
#include <utility>

namespace qv {

namespace py = pybind11;

class ModuleHome {
public:
    ModuleHome() = default;

    // Records the module whose top level is running. The extension modules are
    // initialised in two phases, so by now the import system has already set
    // __file__, __package__ and __spec__ on the module object.
    explicit ModuleHome(const py::module_ &module);

    bool ready() const { return module_ != nullptr; }
    py::module_ module() const;
    py::dict globals() const;
    py::object file() const;     // the module global __file__
    py::object package() const;  // the package that relative imports start from

    // `from .<sibling> import <name>`, with the import system's own errors.
    py::object import_from_sibling(const char *sibling, const char *name) const;

    // The module global `name` as it is bound now (a caller may have replaced
    // it); NameError when it is not bound.
    py::object global(const char *name) const;
    bool is_global(const char *name, py::handle value) const;

    template <class... Args>
    py::object call(const char *name, Args &&...args) const {
        return global(name)(std::forward<Args>(args)...);
    }

    void bind(const char *name, py::handle value) const;

    // Remembers the module's own function bound now under `name`, so that a
    // native fast path can tell later whether a caller has replaced it.
    void remember_own(const char *name);
    // True while the global `name` is still the module's own function.
    bool is_own(const char *name) const;

private:
    // Kept for the life of the process: extension modules are never unloaded,
    // and dropping the reference during interpreter shutdown would be unsafe.
    PyObject *module_ = nullptr;
    std::map<std::string, PyObject *> own_;  // strong references, kept like module_
};

// `import <dotted>` returning the named (leaf) module.
py::object import_module(const char *dotted);

// `from <dotted> import <name>`, raising ImportError like the statement does.
py::object import_name(const char *dotted, const char *name);

}  // namespace qv
