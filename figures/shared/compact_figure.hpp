// The figure as it is written out (HTML file, browser page, notebook output,
// animation frames): the same picture as the figure's own dictionary in less
// text. The figure itself is never changed.
//
// - Containers are new (dicts and lists of dicts), values are shared: no deep
//   copy of the figure's columns. A writer may add or drop keys of the result
//   (plotly's drops trace uids) without touching the figure.
// - A per-point text column whose entries are all one text (a colour, a
//   hover text, a text position) becomes that single text, which plotly.js
//   draws the same for every point.
// - Number columns stay the float64 or int64 arrays the figure holds, so the
//   JSON encoder writes them straight from their buffers; columns of Python
//   objects become lists the encoder writes directly.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

// True for a plotly figure whose `method` is plotly's own (not overridden by
// a subclass nor replaced): its output may then be made from the compact
// figure instead of the figure's deep-copied dictionary.
bool plotly_own(const py::handle &fig, const char *method);

// With `repeats`, for a page that expands them before plotly.js reads the
// figure (compact_page.hpp): a column of at least 64 texts or numbers that
// repeats a pattern of at most 8 entries becomes
// {kRepeatKey: pattern, "length": number of entries}, and a column of at least
// 64 texts with at most 16 distinct texts becomes {kPickKey: the distinct
// texts, "index": per entry the position of its text}.
constexpr const char *kRepeatKey = "__repeat__";
constexpr const char *kPickKey = "__pick__";

// {"data": [...], "layout": {...}} and "frames" when the figure has any, for a
// plotly figure object or a figure dictionary.
py::dict compact_figure(const py::handle &fig, bool repeats = false);

// One trace dictionary (a trace's plotly JSON) made compact.
py::dict compact_trace(const py::handle &trace, bool repeats = false);

// A list of traces (a figure's or a frame's data) made compact; trace objects
// are read through their plotly JSON.
py::list compact_traces(const py::handle &traces, bool repeats = false);

}  // namespace figures
