/*
 * Implements the shared look. Look fixes at construction whether the drawing is normal or grey,
 * and the free helpers build the plain dicts plotly takes for fonts, hover boxes and solid lines.
 */
#include "glyphcore/plotkit/look.hpp"

#include "common/py_compare.hpp"

namespace glyphcore::plotkit {

// normal_ is set once here, so every later call on this Look sees the same look.
Look::Look(py::handle plotgray) : normal_(qv::equals_false(plotgray)) {}

void Look::put_colours(TraceCall &call, const py::dict &holder, const char *path, const TableColumn &colours) const {
    // In the grey look the colour column is never read, and holder gets one grey string instead of
    // per-point colours.
    if (normal_)
        call.put_texts(holder, "color", path, colours.for_plotly(), TextCheck::AllowedValues);
    else
        holder["color"] = kGrey;
}

py::dict balto_font(const char *color) {
    py::dict font;
    font["family"] = "Balto";
    font["size"] = 14;
    font["color"] = color;
    return font;
}

py::dict hover_label(const char *bgcolor, const char *bordercolor, const char *font_color) {
    py::dict label;
    label["bgcolor"] = bgcolor;
    label["bordercolor"] = bordercolor;
    // Each call builds a fresh font dict, so editing one label's font cannot change another's.
    label["font"] = balto_font(font_color);
    return label;
}

py::dict black_hover_label() { return hover_label("rgba(0, 0, 0, 1)", "rgba(255, 0, 0, 1)", "rgba(255, 255, 255, 1)"); }

py::dict solid_line(py::handle color, py::handle width) {
    py::dict line;
    line["color"] = color;
    line["width"] = width;
    line["dash"] = "solid";
    return line;
}

}  // namespace glyphcore::plotkit
