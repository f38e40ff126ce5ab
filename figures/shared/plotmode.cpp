/*
 * Compares `plotmode` against small sets of integers using the interpreter's equality, turns a
 * mismatch into a ValueError that lists the allowed values, and makes empty figures from the
 * module's `_go`, where a FigureWidget falls back to a Figure.
 */
#include "figures/shared/plotmode.hpp"

#include <string>

#include "common/py_compare.hpp"

namespace figures {

bool plotmode_is(const py::handle &plotmode, std::initializer_list<int> modes) {
    for (int mode : modes)
        if (qv::py_eq(plotmode, py::int_(mode))) return true;
    return false;
}

void require_plotmode(const py::handle &plotmode, std::initializer_list<int> allowed) {
    if (plotmode_is(plotmode, allowed)) return;
    std::string names;
    std::size_t i = 0;
    for (int mode : allowed) {
        // Separators for the list of allowed values: {1, 2, 3} reads "1, 2 or 3", {1, 4} reads "1
        // or 4", and {1} reads "1".
        if (i > 0) names += (i + 1 == allowed.size()) ? " or " : ", ";
        names += std::to_string(mode);
        ++i;
    }
    std::string got = py::repr(plotmode).cast<std::string>();
    throw py::value_error("plotmode must be " + names + ", not " + got);
}

py::object new_figure(const qv::ModuleHome &home, bool widget) {
    py::object go = home.global("_go");
    if (widget) {
        try {
            return go.attr("FigureWidget")();
        } catch (py::error_already_set &err) {
            // Only an ImportError leads to the plain Figure; any other error from FigureWidget is
            // raised again.
            if (!err.matches(PyExc_ImportError)) throw;
        }
    }
    return go.attr("Figure")();
}

}  // namespace figures
