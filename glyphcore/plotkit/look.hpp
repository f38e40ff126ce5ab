// The look the element drawings share: the grey of the wire shadow, the
// label font and the hover label boxes.
#pragma once

#include <pybind11/pybind11.h>

namespace glyphcore::plotkit {

namespace py = pybind11;

// Markers and lines of the grey look (plotgray not False).
inline constexpr const char *kGrey = "rgba(0, 0, 0, 0.15)";

// The font of labels and hover boxes: family "Balto", size 14.
py::dict balto_font(const char *color);

// A hover label box: {bgcolor, bordercolor, font: Balto 14 in font_color}.
py::dict hover_label(const char *bgcolor, const char *bordercolor, const char *font_color);

// The hover label of most drawings: black box, red border, white text.
py::dict black_hover_label();

// {"color": color, "width": width, "dash": "solid"}
py::dict solid_line(py::handle color, py::handle width);

}  // namespace glyphcore::plotkit
