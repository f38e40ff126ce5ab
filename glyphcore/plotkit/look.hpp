// The look the drawings share: the normal and the grey (wire shadow) look,
// the names a trace takes in each, the label font and the hover label boxes.
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"

namespace glyphcore::plotkit {

namespace py = pybind11;

// Markers and lines of the grey look (plotgray not False).
inline constexpr const char *kGrey = "rgba(0, 0, 0, 0.15)";

// A trace's name and legend group in the normal look and in the grey look.
struct TraceNames {
    const char *name, *legend_group;
    const char *shadow_name, *shadow_legend_group = "";
};

// The name and legend group of a trace in the look a drawing takes.
struct NamesInLook {
    const char *name, *legend_group;
};

// The look of one drawing: the normal look while plotgray == False, else the
// grey look, in which a family draws as a grey shadow under its own shadow
// name.
class Look {
public:
    explicit Look(py::handle plotgray);

    bool normal() const { return normal_; }

    NamesInLook names(const TraceNames &names) const {
        return normal_ ? NamesInLook{names.name, names.legend_group}
                       : NamesInLook{names.shadow_name, names.shadow_legend_group};
    }

    // The colour in the normal look, the grey in the grey look.
    const char *colour(const char *normal_colour) const { return normal_ ? normal_colour : kGrey; }

    // holder["color"] = the per-point colours in the normal look, the grey in
    // the grey look (where the column is not built at all).
    void put_colours(TraceCall &call, const py::dict &holder, const char *path, const TableColumn &colours) const;

private:
    bool normal_;
};

// The font of labels and hover boxes: family "Balto", size 14.
py::dict balto_font(const char *color);

// A hover label box: {bgcolor, bordercolor, font: Balto 14 in font_color}.
py::dict hover_label(const char *bgcolor, const char *bordercolor, const char *font_color);

// The hover label of most drawings: black box, red border, white text.
py::dict black_hover_label();

// {"color": color, "width": width, "dash": "solid"}
py::dict solid_line(py::handle color, py::handle width);

}  // namespace glyphcore::plotkit
