// The HTML page of a figure, written from the compact figure with repeating
// columns folded: plotly's own page (its template, plotly.js bundle, config
// and scripts), with one script that puts the repeating columns back in full
// before plotly.js reads the figure.
#pragma once

#include <pybind11/pybind11.h>

namespace figures {

namespace py = pybind11;

// Keyword arguments of plotly.io.to_html other than the figure, the full page
// and validation (config, auto_play, include_plotlyjs, include_mathjax,
// post_script, animation_opts).
struct PageOptions {
    py::dict to_html;
    bool auto_open = false;
};

// Writes the page of `fig` (a plotly figure) to `filename` (UTF-8) and opens
// it in the browser when asked.
void write_compact_page(const py::handle &fig, const py::object &filename, const PageOptions &options);

}  // namespace figures
