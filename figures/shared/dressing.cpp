/*
 * Dresses a drawn figure through a series of `update_layout` calls: the title anchored at the top
 * left, the size, the legend, the three scene axes, the margins, the logo as an embedded image
 * and, optionally, an invisible link over it. The `LegendStep` of the look decides whether the
 * margins are cleared together with the legend, in a call after the scene, or not at all. The logo
 * is read from the module's `_Logpath` on every dressing and embedded as base64 text, so the
 * figure carries no file reference.
 */
#include "figures/shared/dressing.hpp"

#include <string>

#include "figures/shared/web_addresses.hpp"

namespace figures {

namespace {

// One scene axis: a transparent background with a white grid and zero line, no tick labels or
// spikes, and only its title `name` in a fixed font.
py::dict scene_axis(const char *name) {
    py::dict axis;
    axis["backgroundcolor"] = "rgba(0, 0, 0,0)";
    axis["gridcolor"] = "white";
    axis["showbackground"] = true;
    axis["zerolinecolor"] = "white";
    axis["showticklabels"] = false;
    axis["showspikes"] = false;
    axis["title"] = name;
    axis["titlefont"] = py::dict(py::arg("family") = "Balto", py::arg("size") = 18,
                                 py::arg("color") = "rgba(40, 5, 250, 1)");
    return axis;
}

// Zero on all four sides, used by both margin-clearing paths of `LegendStep`.
py::dict no_margins() { return py::dict(py::arg("r") = 0, py::arg("t") = 0, py::arg("l") = 0, py::arg("b") = 0); }

}  // namespace

// Reads the whole file in binary. If the read throws, the file is closed before the error is
// passed on; otherwise it is closed before encoding.
py::str logo_data_address(const qv::ModuleHome &home) {
    py::object logo_file = py::module_::import("builtins").attr("open")(home.global("_Logpath"), "rb");
    py::object content;
    try {
        content = logo_file.attr("read")();
    } catch (...) {
        logo_file.attr("close")();
        throw;
    }
    logo_file.attr("close")();
    py::object encoded = home.global("_base64").attr("b64encode")(content);
    // `b64encode` returns bytes, and formatting bytes would write their `b'...'` form, so they are
    // decoded to str first.
    return py::str("data:image/png;base64,{}").attr("format")(encoded.attr("decode")());
}

void dress_figure(const qv::ModuleHome &home, const py::object &fig, const py::object &title_text,
                  const py::object &width, const py::object &height, const DressingLook &look) {
    // x 0 with the left and top anchors pins the title to the top left corner; only its height
    // comes from the look (0.97 for the mode shape).
    py::dict title(py::arg("text") = title_text, py::arg("y") = look.title_y, py::arg("x") = 0.0,
                   py::arg("xanchor") = "left", py::arg("yanchor") = "top");
    fig.attr("update_layout")(py::arg("title") = title,
                              py::arg("title_font") = py::dict(py::arg("size") = look.title_size,
                                                               py::arg("color") = "black"),
                              py::arg("height") = height, py::arg("width") = width);
    py::dict legend(py::arg("x") = 0.8, py::arg("y") = 0.95);
    // With `MarginsAfterScene` the margins are cleared at the end (after the scene). With
    // `Hidden`, whatever margins the figure had are kept.
    switch (look.legend) {
    case LegendStep::WithMargins:
        fig.attr("update_layout")(py::arg("showlegend") = true, py::arg("legend") = legend,
                                  py::arg("margin") = no_margins());
        break;
    case LegendStep::MarginsAfterScene:
        fig.attr("update_layout")(py::arg("showlegend") = true, py::arg("legend") = legend);
        break;
    case LegendStep::Hidden:
        fig.attr("update_layout")(py::arg("showlegend") = false);
        break;
    }
    fig.attr("update_layout")(py::arg("scene") = py::dict(py::arg("xaxis") = scene_axis("X"),
                                                          py::arg("yaxis") = scene_axis("Y"),
                                                          py::arg("zaxis") = scene_axis("Z")));
    if (look.legend == LegendStep::MarginsAfterScene) fig.attr("update_layout")(py::arg("margin") = no_margins());

    // The image is placed at the look's logo position in a box 0.08 wide and high. For the GIF
    // frame look this is -0.085, 1.05, which is outside the plot area.
    py::object image = home.global("_go").attr("layout").attr("Image")(
        py::arg("source") = logo_data_address(home), py::arg("x") = look.logo_x, py::arg("y") = look.logo_y,
        py::arg("sizex") = 0.08, py::arg("sizey") = 0.08, py::arg("sizing") = "contain",
        py::arg("xanchor") = "left", py::arg("yanchor") = "bottom");
    fig.attr("add_layout_image")(image);

    // The link stays at 0.01, 0.91 whatever the logo position is. For the mode-shape look the logo
    // sits at y 0.86 while the link is at 0.91.
    if (look.logo_link) {
        std::string link = std::string("<a href='") + kProductPage + "' style='opacity:0'>lllllllll</a>";
        fig.attr("add_annotation")(py::arg("text") = link, py::arg("font") = py::dict(py::arg("size") = 30),
                                   py::arg("x") = 0.01, py::arg("y") = 0.91, py::arg("showarrow") = false,
                                   py::arg("xref") = "paper", py::arg("yref") = "paper",
                                   py::arg("xanchor") = "left", py::arg("yanchor") = "bottom");
    }
}

}  // namespace figures
