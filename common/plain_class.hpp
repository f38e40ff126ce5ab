// Plain Python classes (made by `type`, with an instance __dict__) whose
// methods are C++ functions, for modules that must define ordinary classes.
#pragma once

#include <pybind11/pybind11.h>

#include <utility>

namespace qv {

namespace py = pybind11;

// class <name>: with the given docstring, defined in module `module_name`.
py::object make_plain_class(const char *name, const char *doc, py::handle module_name);

// Defines `name` on `cls` as an ordinary method (bound to the instance).
template <class F, class... Extra>
void add_method(py::object &cls, const char *name, F &&body, const Extra &...extra) {
    py::cpp_function fn(std::forward<F>(body), py::name(name), py::is_method(cls),
                        py::sibling(py::getattr(cls, name, py::none())), extra...);
    cls.attr(name) = fn;
}

// Defines `__init__(self)` on `cls`, running `init` on the new instance.
// (pybind11 reserves the name __init__ for its own classes' constructors.)
void add_plain_init(py::object &cls, void (*init)(py::handle self));

}  // namespace qv
