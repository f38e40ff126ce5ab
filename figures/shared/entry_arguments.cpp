/*
 * Checks the positional arguments of the entry functions the way Python checks
 * `name(plotmode=preset, **kwargs)` or `name(**kwargs)`, raising TypeError with texts built from
 * the function name and the count of positionals given.
 */
#include "figures/shared/entry_arguments.hpp"

#include <string>

namespace figures {

namespace {

// Agrees the verb with the count: 1 gives "1 was given", 3 gives "3 were given".
std::string given(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " was given" : " were given");
}

}  // namespace

PlotmodeCall plotmode_call(const char *function, const py::args &args, const py::kwargs &kwargs,
                           const py::object &preset) {
    // The count is checked before any keyword is read, so two positionals fail even when plotmode
    // is also a keyword.
    if (args.size() > 1)
        throw py::type_error(std::string(function) + "() takes from 0 to 1 positional arguments but " +
                             given(args.size()));
    PlotmodeCall call{preset, py::dict()};
    bool keyword = false;
    for (auto item : kwargs) {
        if (py::str(item.first).equal(py::str("plotmode"))) {
            call.plotmode = py::reinterpret_borrow<py::object>(item.second);
            keyword = true;
        } else {
            call.kwargs[item.first] = item.second;
        }
    }
    // The conflict is only known after the whole kwargs scan, which is why this check comes last.
    if (args.size() == 1) {
        if (keyword)
            throw py::type_error(std::string(function) + "() got multiple values for argument 'plotmode'");
        call.plotmode = args[0];
    }
    return call;
}

void require_keywords_only(const char *function, const py::args &args) {
    if (!args.empty())
        throw py::type_error(std::string(function) + "() takes 0 positional arguments but " + given(args.size()));
}

}  // namespace figures
