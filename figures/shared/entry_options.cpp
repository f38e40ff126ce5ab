/*
 * Turns an option table into resolved values and a docstring. Each default maker builds a fresh
 * Python object on every call, so mutable defaults are never shared between calls. All rows of one
 * call are resolved against a single defaults dictionary through the module's `_SetKWarg`.
 */
#include "figures/shared/entry_options.hpp"

#include <forward_list>
#include <utility>

#include "figures/shared/web_addresses.hpp"

namespace figures {

// The lambda captures only the C++ value; the Python object is created each time the maker runs.
DefaultMaker default_int(long long value) {
    return [value] { return py::object(py::int_(value)); };
}
DefaultMaker default_float(double value) {
    return [value] { return py::object(py::float_(value)); };
}
DefaultMaker default_bool(bool value) {
    return [value] { return py::object(py::bool_(value)); };
}
DefaultMaker default_str(const char *value) {
    return [value] { return py::object(py::str(value)); };
}
DefaultMaker default_none() {
    return [] { return py::object(py::none()); };
}
DefaultMaker default_empty_list() {
    return [] { return py::object(py::list()); };
}

py::dict build_defaults(const OptionTable &table) {
    py::dict defaults;
    for (const auto &option : table) defaults[option.name] = option.make();
    return defaults;
}

py::str anchored_title(py::handle title) {
    return py::str("<a href=\"{}\"> {}</a>").attr("format")(kProductPage, title);
}

// One defaults dictionary is built per call and passed to `_SetKWarg` with every row's name.
py::dict resolve_options(const qv::ModuleHome &home, const py::dict &kwargs, const OptionTable &table) {
    py::dict defaults = build_defaults(table);
    py::dict values;
    for (const auto &option : table) {
        py::object value = home.call("_SetKWarg", py::str(option.name), kwargs, defaults);
        // For example, a title "Model" becomes `<a href="` followed by kProductPage, then `">
        // Model</a>`.
        if (option.anchored) value = anchored_title(value);
        values[option.name] = value;
    }
    return values;
}

const char *option_docstring(const char *summary, const char *plotmode_help, const OptionTable &table) {
    std::string doc = std::string(summary) + "\n\n";
    if (plotmode_help) doc += std::string(plotmode_help) + "\n";
    doc += "Keyword options:";
    for (const auto &option : table) {
        // Each row's default is made again just for its repr: `default_bool(true)` shows `True`,
        // and `default_str("x")` shows `'x'`.
        std::string shown = py::repr(option.make()).cast<std::string>();
        doc += std::string("\n") + option.name + ": " + option.help + " (default " + shown + ")";
    }
    // Forward list nodes never move, so each returned pointer stays valid as later docstrings are
    // added. Every call adds one entry.
    static std::forward_list<std::string> kept;
    kept.push_front(std::move(doc));
    return kept.front().c_str();
}

}  // namespace figures
