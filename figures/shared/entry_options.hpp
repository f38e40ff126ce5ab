// Reading an entry function's keyword options: a table of defaults built anew
// on every call, each option resolved through the module's `_SetKWarg` in the
// table's order, and the title wrapped in the product anchor as soon as it is
// read.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <vector>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

struct OptionDefault {
    const char *name;
    std::function<py::object()> make;  // a new default value for every call
};

using OptionTable = std::vector<OptionDefault>;

// Default makers for the usual kinds of value.
std::function<py::object()> default_int(long long value);
std::function<py::object()> default_float(double value);
std::function<py::object()> default_bool(bool value);
std::function<py::object()> default_str(const char *value);
std::function<py::object()> default_none();
std::function<py::object()> default_empty_list();

// kwArgsDefaults for the table: a new dictionary with new default values.
py::dict build_defaults(const OptionTable &table);

// Resolves every option of `table`, in order, with the module's `_SetKWarg`
// looked up at call time; "title" is wrapped in the product anchor right
// after it is read. Returns option name -> value, in table order.
py::dict resolve_options(const qv::ModuleHome &home, const py::dict &kwargs, const OptionTable &table);

// `<a href="PRODUCT"> title</a>`, the title in its format() text form.
py::str anchored_title(py::handle title);

}  // namespace figures
