// Reading an entry function's keyword options: a table of rows, each with
// its name, a maker of its default (the defaults are built anew on every
// call), its help text and whether the value is wrapped in the product anchor
// as soon as it is read. Every option is resolved through the module's
// `_SetKWarg` in the table's order; the table also writes the entry
// function's docstring.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <string>
#include <vector>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

using DefaultMaker = std::function<py::object()>;

struct OptionRow {
    const char *name;
    DefaultMaker make;  // a new default value for every call
    const char *help;   // one line of the docstring
    // The value is replaced by the product anchor around it right after it
    // is read (the figure titles).
    bool anchored = false;
};

using OptionTable = std::vector<OptionRow>;

// Default makers for the usual kinds of value.
DefaultMaker default_int(long long value);
DefaultMaker default_float(double value);
DefaultMaker default_bool(bool value);
DefaultMaker default_str(const char *value);
DefaultMaker default_none();
DefaultMaker default_empty_list();

// kwArgsDefaults for the table: a new dictionary with new default values.
py::dict build_defaults(const OptionTable &table);

// Resolves every option of `table`, in order, with the module's `_SetKWarg`
// looked up at call time; an anchored row's value is wrapped right after it
// is read. Returns option name -> value, in table order.
py::dict resolve_options(const qv::ModuleHome &home, const py::dict &kwargs, const OptionTable &table);

// `<a href="PRODUCT"> title</a>`, the title in its format() text form.
py::str anchored_title(py::handle title);

// The entry function's docstring: `summary`, a blank line, `plotmode_help`
// (when given), then "Keyword options:" and one line per row, "name: help
// (default <repr of the default>)". The text is kept for the life of the
// process, as a function's docstring must be.
const char *option_docstring(const char *summary, const char *plotmode_help, const OptionTable &table);

}  // namespace figures
