// Free nodes: the nodes that belong to no element, as markers of one trace
// "NodesTrace" ("ShadowNodes" in the grey look) with their own colours and
// sizes, optional tag labels and hover texts; and the update that moves that
// trace to displaced coordinates.
#include <string>
#include <vector>

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "common/py_text.hpp"
#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/plotkit/update_result.hpp"
#include "glyphcore/plotkit/user_texts.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/tag_set.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using namespace plotkit;

const char *const kTrace = "NodesTrace";
const TraceNames kNames = {kTrace, "Nodes", "ShadowNodes", "Nodes"};

// Lengthens the caller's nodes_data with "" to the length of nodes_data_tag,
// through the list's own extend; the blanks come in one allocation, so a
// length no memory can hold raises MemoryError at once.
void pad_user_texts(py::handle nodes_data_tag, py::handle nodes_data) {
    Py_ssize_t missing = qv::length_of(nodes_data_tag) - qv::length_of(nodes_data);
    if (missing <= 0) return;
    py::list blanks = qv::empty_texts(missing);
    nodes_data.attr("extend")(blanks);
}

// A label as plotly keeps it: None and texts as they are, anything else as
// its text.
py::object label_text(py::handle tag) {
    if (tag.is_none() || PyUnicode_Check(tag.ptr())) return py::reinterpret_borrow<py::object>(tag);
    std::string text;
    qv::append_str_of(text, tag);
    return text_object(text);
}

// The free nodes in the order of the node tags, with their coordinates.
struct FreeNodes {
    std::vector<py::object> tags;
    std::vector<Coord3> coords;
};

}  // namespace

py::object plot_nodes(py::object fig, py::object all_data, py::object show_nodes_tag, py::object nodes_data_tag,
                      py::object nodes_data, py::object onhover_message, py::object nodes_tag_color_dict,
                      py::object nodes_tag_size_dict, py::object plotgray) {
    qv::GcPause gc_pause;  // many new objects, all kept
    py::object nodes = entry(all_data, "NodesTags");
    py::object element_nodes = entry(all_data, "AllEleNodes");
    py::object coords = drawing_coordinates(all_data);
    StyleMap colors(nodes_tag_color_dict);
    StyleMap sizes(nodes_tag_size_dict);
    pad_user_texts(nodes_data_tag, nodes_data);

    TagSet in_elements(element_nodes);
    FreeNodes free;
    qv::for_each_item(nodes, [&](py::object tag) {
        if (in_elements.contains(tag)) return;
        free.coords.push_back(first_three(qv::item_of(coords, tag)));
        free.tags.push_back(tag);
    });
    if (free.tags.empty()) return py::none();

    colors.give_default(py::str("black"));
    sizes.give_default(py::int_(4));
    const bool hover = qv::equals_true(onhover_message);
    UserTexts users(nodes_data_tag, nodes_data);
    NodeHoverTexts hover_texts(users, MissingText::Raise);

    TableColumn xx("xx"), yy("yy"), zz("zz"), node_color("Nodecolor"), node_size("NodesSize");
    py::list labels, hover_text;
    const std::size_t n = free.tags.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Coord3 &c = free.coords[k];
        xx.add(c.v[0]);
        yy.add(c.v[1]);
        zz.add(c.v[2]);
        node_color.add(colors.lookup(free.tags[k]));
        node_size.add(sizes.lookup(free.tags[k]));
        labels.append(label_text(free.tags[k]));
        if (hover) hover_text.append(hover_texts.text(free.tags[k], c));
    }

    TraceCall call;
    py::dict &kw = call.kwargs;
    kw["x"] = xx.for_plotly();
    kw["y"] = yy.for_plotly();
    kw["z"] = zz.for_plotly();
    if (qv::equals_true(show_nodes_tag)) {
        call.put_texts(kw, "text", "text", labels, TextCheck::FreeText);
    } else {
        py::list blank(n);
        for (std::size_t k = 0; k < n; ++k) PyList_SET_ITEM(blank.ptr(), k, py::str("").release().ptr());
        call.put_texts(kw, "text", "text", blank, TextCheck::FreeText);
    }
    kw["textposition"] = "top left";
    kw["textfont"] = balto_font("rgba(7, 111, 21, 1)");
    kw["mode"] = qv::equals_false(show_nodes_tag) ? "markers" : "markers+text";
    py::dict marker;
    marker["size"] = node_size.for_plotly();
    const Look look(plotgray);
    look.put_colours(call, marker, "marker.color", node_color);
    marker["opacity"] = 1;
    kw["marker"] = marker;
    const NamesInLook names = look.names(kNames);
    kw["name"] = names.name;
    kw["hoverinfo"] = hover ? "text" : "none";
    if (hover)
        call.put_texts(kw, "hovertext", "hovertext", hover_text, TextCheck::FreeText);
    else
        kw["hovertext"] = "";
    kw["hoverlabel"] = black_hover_label();
    kw["showlegend"] = false;
    kw["legendgroup"] = names.legend_group;
    call.add_trace(fig);
    return py::none();
}

py::object update_nodes(py::object fig, py::object all_data) {
    qv::GcPause gc_pause;  // many new objects, all kept
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object element_nodes = entry(all_data, "AllEleNodes");
    TagSet in_elements(element_nodes);
    TableColumn xx("XX"), yy("YY"), zz("ZZ");
    qv::for_each_item(coords.attr("items")(), [&](py::object item) {
        py::object tag = qv::item_of_seq(item, 0);
        if (in_elements.contains(tag)) return;
        Coord3 c = first_three(qv::item_of_seq(item, 1));
        xx.add(c.v[0]);
        yy.add(c.v[1]);
        zz.add(c.v[2]);
    });

    if (is_frame_mode(fig))
        return frame_traces({kTrace}, {xx.empty() ? empty_scatter3d() : new_scatter3d(xyz_columns(xx, yy, zz))});
    if (!xx.empty()) update_traces(fig, xyz_columns(xx, yy, zz), by_name(kTrace));
    return py::none();
}

}  // namespace glyphcore::overlays
