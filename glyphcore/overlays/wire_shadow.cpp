// The wire shadow: a faint grey copy of the undeformed model, drawn under a
// model at displaced coordinates. It hands a copy of the
// model dictionary without the displaced coordinates to the drawing
// functions of the free nodes and of each element family, in their grey
// look, with labels, hover texts, node markers and user styles off.
#include "common/py_compare.hpp"
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/overlays.hpp"

namespace glyphcore::overlays {

py::object plot_wire_shadow(py::object fig, py::object all_data) {
    py::dict undeformed;
    py::str displaced("NodeCoordDispDict");
    for (auto item : all_data.attr("items")()) {
        py::object key = item[py::int_(0)], value = item[py::int_(1)];
        if (qv::py_ne(key, displaced)) undeformed[key] = value;
    }

    py::list nodes_data_tag, nodes_data, elements_data_tag, elements_data;
    py::dict nodes_tag_color_dict, ele_tag_color_dict, nodes_tag_size_dict;
    py::bool_ off(false), on(true);
    py::int_ elements_width(3);

    home().call("_PlotNodes", fig, undeformed, off, nodes_data_tag, nodes_data, off, nodes_tag_color_dict,
                nodes_tag_size_dict, on);
    for (const char *family : {"_PlotZeroLengthElements", "_PlotTwoHeadElements"})
        home().call(family, fig, undeformed, off, off, off, nodes_data_tag, nodes_data, elements_data_tag,
                    elements_data, off, nodes_tag_color_dict, ele_tag_color_dict, nodes_tag_size_dict,
                    elements_width, on);
    for (const char *family : {"_PlotShellElements", "_PlotVolumeElements"})
        home().call(family, fig, undeformed, off, off, off, nodes_data_tag, nodes_data, elements_data_tag,
                    elements_data, off, nodes_tag_color_dict, ele_tag_color_dict, nodes_tag_size_dict, on);
    return py::none();
}

}  // namespace glyphcore::overlays
