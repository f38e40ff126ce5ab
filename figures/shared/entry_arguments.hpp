// The two calling forms of the entry functions, `name(plotmode=preset,
// **kwargs)` and `name(**kwargs)`, checked as the interpreter checks a
// function defined that way, with its own TypeError texts.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

struct PlotmodeCall {
    py::object plotmode;
    py::dict kwargs;  // every keyword argument but plotmode, in the caller's order
};

// `plotmode` from the one positional argument, or its keyword, or `preset`.
// More positional arguments, or plotmode given both ways, raise TypeError.
PlotmodeCall plotmode_call(const char *function, const py::args &args, const py::kwargs &kwargs,
                           const py::object &preset);

// Refuses any positional argument with TypeError.
void require_keywords_only(const char *function, const py::args &args);

}  // namespace figures
