#include "figures/shared/entry_options.hpp"

#include <cstring>

#include "figures/shared/web_addresses.hpp"

namespace figures {

std::function<py::object()> default_int(long long value) {
    return [value] { return py::object(py::int_(value)); };
}
std::function<py::object()> default_float(double value) {
    return [value] { return py::object(py::float_(value)); };
}
std::function<py::object()> default_bool(bool value) {
    return [value] { return py::object(py::bool_(value)); };
}
std::function<py::object()> default_str(const char *value) {
    return [value] { return py::object(py::str(value)); };
}
std::function<py::object()> default_none() {
    return [] { return py::object(py::none()); };
}
std::function<py::object()> default_empty_list() {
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

py::dict resolve_options(const qv::ModuleHome &home, const py::dict &kwargs, const OptionTable &table) {
    py::dict defaults = build_defaults(table);
    py::dict values;
    for (const auto &option : table) {
        py::object value = home.call("_SetKWarg", py::str(option.name), kwargs, defaults);
        if (std::strcmp(option.name, "title") == 0) value = anchored_title(value);
        values[option.name] = value;
    }
    return values;
}

}  // namespace figures
