// Handing a finished figure to its output: shown, drawn in a notebook, or
// written as an HTML file, chosen by `plotmode`.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>

#include "common/module_home.hpp"

namespace figures {

namespace py = pybind11;

// {"toImageButtonOptions": {"format": image_type, "filename": image_filename}, "displaylogo": False}
py::dict download_config(const py::object &image_type, const py::object &image_filename);

// The HTML file written for `image_filename`: in its file-name part, the text
// before the first "." (or all of it) followed by ".html"; the folder stays.
py::object html_file_name(const py::object &image_filename);

// 1 or 4: fig.show(config=...); 2 or 5: _iplot(...); 3 or 6: _plot(...) into
// the HTML file. Returns false when `plotmode` names none of these. While
// `show`, `_iplot` and `_plot` are plotly's own, they are carried out with
// plotly's steps and defaults on the compact figure (compact_figure.hpp), and
// the HTML file is the compact page (compact_page.hpp).
// `animation_opts`, when given (an animation's Play arguments), is handed to
// `_iplot` and `_plot` as their `animation_opts`: the arguments of the
// animation's automatic start on load.
bool output_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &plotmode,
                   const py::object &image_type, const py::object &image_filename, const py::dict &config,
                   const py::object &animation_opts = py::object());

// Closes `fig` when it is an ipywidgets widget (a FigureWidget): ipywidgets
// keeps every widget in its registry until it is closed, so a figure nobody
// keeps would stay there, with its traces, for the life of the process.
// Anything else is left as it is.
void close_widget(const py::object &fig);

// Runs `body`, the drawing and the output of a static figure's `fig` (one
// that is not kept), then closes its widget (close_widget) on every way out:
// after the output, after an early return of `body`, and when `body` raises,
// which then raises the body's exception whatever the closing does.
void with_widget_closed(const py::object &fig, const std::function<void()> &body);

// The notebook display of a figure through the module's `_disp`. While `_disp`
// is IPython's `display`, an IPython shell runs and the figure is a plotly
// Figure with plotly's own rich display, the figure is shown as that display
// shows it (plotly's renderers), from the compact figure. A FigureWidget is
// always handed to `_disp` itself: the notebook keeps it as a live widget.
void display_figure(const qv::ModuleHome &home, const py::object &fig);

}  // namespace figures
