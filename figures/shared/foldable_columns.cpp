#include "figures/shared/foldable_columns.hpp"

#include "figures/shared/figure_columns.hpp"

namespace figures {

namespace {

const std::set<std::string> &hover_columns() {
    static const std::set<std::string> columns = {
        "text", "hovertext", "hovertemplate", "hoverinfo", "hoverlabel.bgcolor", "hoverlabel.bordercolor",
        "hoverlabel.font.color", "hoverlabel.font.family", "hoverlabel.align",
    };
    return columns;
}

const std::set<std::string> &point_columns() {
    static const std::set<std::string> columns = [] {
        std::set<std::string> s = hover_columns();
        s.insert({"textposition", "texttemplate", "marker.symbol", "marker.line.color", "textfont.color",
                  "textfont.family"});
        return s;
    }();
    return columns;
}

py::object entry(const py::dict &trace, const char *group, const char *key) {
    py::object part = trace.attr("get")(group);
    if (!PyDict_Check(part.ptr())) return py::object();
    py::object value = part.attr("get")(key);
    return value.is_none() ? py::object() : value;
}

// A line or marker colour as plotly.js's defaults see it.
struct Colour {
    bool present = false;
    bool text = false;  // one colour text rather than a column
    py::object value;
};

Colour colour_of(const py::object &value) {
    Colour c;
    if (!value) return c;
    c.present = true;
    c.text = PyUnicode_Check(value.ptr());
    c.value = value;
    return c;
}

// plotly.js gives the markers an outline in the line's colour when the line
// has one colour text that is not the markers' colour (an absent marker
// colour takes the line's); with a column of line colours it does not.
bool outline_in_line_colour(const Colour &line, const Colour &marker) {
    if (!line.text || !py::bool_(line.value)) return false;
    if (!marker.present) return false;
    if (!marker.text) return true;
    return !marker.value.equal(line.value);
}

// The line and marker colour columns of a scatter3d trace that may be folded
// without changing what plotly.js derives from them: the markers' outline
// colour, the hover label's colour when the trace sets none, and the colours
// of error bars and surfaces it would take from them.
std::set<std::string> foldable_colours(const py::dict &trace, Py_ssize_t count) {
    for (const char *key : {"surfaceaxis", "error_x", "error_y", "error_z"})
        if (trace.contains(key)) return {};
    py::object hoverinfo = trace.attr("get")("hoverinfo");
    bool no_hover = PyUnicode_Check(hoverinfo.ptr()) &&
                    (hoverinfo.equal(py::str("none")) || hoverinfo.equal(py::str("skip")));
    if (!no_hover && !entry(trace, "hoverlabel", "bgcolor")) return {};

    Colour line = colour_of(entry(trace, "line", "color"));
    Colour marker = colour_of(entry(trace, "marker", "color"));
    py::object mode = trace.attr("get")("mode");
    bool markers = !PyUnicode_Check(mode.ptr()) || py::str(mode).attr("find")("markers").cast<long>() >= 0;
    py::object marker_line = entry(trace, "marker", "line");
    bool outline_set = marker_line && PyDict_Check(marker_line.ptr()) &&
                       py::reinterpret_borrow<py::dict>(marker_line).contains("color");

    Colour line_folded = line, marker_folded = marker;
    if (line.present && !line.text) {
        py::object single = single_text(plain_column(line.value), count);
        if (single) line_folded = colour_of(single);
    }
    if (marker.present && !marker.text) {
        py::object single = single_text(plain_column(marker.value), count);
        if (single) marker_folded = colour_of(single);
    }
    bool free = !markers || outline_set;
    bool outline = outline_in_line_colour(line, marker);
    // Fold both where the outline stays as it is, else the one that keeps it.
    if (free || outline_in_line_colour(line_folded, marker_folded) == outline) return {"line.color", "marker.color"};
    if (outline_in_line_colour(line_folded, marker) == outline) return {"line.color"};
    if (outline_in_line_colour(line, marker_folded) == outline) return {"marker.color"};
    return {};
}

}  // namespace

std::set<std::string> foldable_columns(const py::dict &trace, const std::string &type, Py_ssize_t count) {
    if (type == "scatter3d") {
        std::set<std::string> columns = point_columns();
        std::set<std::string> colours = foldable_colours(trace, count);
        columns.insert(colours.begin(), colours.end());
        return columns;
    }
    if (type == "mesh3d" || type == "cone") return hover_columns();
    return {};
}

}  // namespace figures
