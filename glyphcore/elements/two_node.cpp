// Two-node elements ("Frame Elements"): every element a line between its end
// nodes, with markers, labels and hover texts at the ends (the element trace
// "TwoHeadElements", or "ShadowTwoHead" in the grey look), and an invisible
// marker at each midpoint carrying the element's label and hover text (the
// midpoint trace "TwoHeadElementsMiddleNodeTrace", in both looks).
#include "glyphcore/elements/elements.hpp"

#include <vector>

#include "common/py_compare.hpp"
#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/pair_plan.hpp"
#include "glyphcore/plotkit/plain_point_table.hpp"
#include "glyphcore/plotkit/plain_points.hpp"
#include "glyphcore/elements/point_math.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/plotkit/segment_styles.hpp"
#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/plotkit/update_result.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

const char *const kElementTrace = "TwoHeadElements";
const char *const kMidpointTrace = "TwoHeadElementsMiddleNodeTrace";
const TraceNames kElementNames = {kElementTrace, "Frame Elements", "ShadowTwoHead"};
const TraceNames kMidpointNames = {kMidpointTrace, "Frame Elements", kMidpointTrace};

// The midpoints of the family, one per element.
struct Midpoints {
    TableColumn x{"XX"}, y{"YY"}, z{"ZZ"};

    void add(const Coord3 &ci, const Coord3 &cj) {
        add_mean(x, ci.v[0], cj.v[0]);
        add_mean(y, ci.v[1], cj.v[1]);
        add_mean(z, ci.v[2], cj.v[2]);
    }

    py::dict xyz() const { return xyz_columns(x, y, z); }
    void reserve(std::size_t count) {
        for (TableColumn *column : {&x, &y, &z}) column->reserve(count);
    }
};

py::list repeated_texts(std::size_t groups, const char *first, const char *second, const char *third) {
    py::str a(first), b(second), c(third);
    py::list out(groups * 3);
    for (std::size_t k = 0; k < groups; ++k) {
        PyList_SET_ITEM(out.ptr(), 3 * k, a.inc_ref().ptr());
        PyList_SET_ITEM(out.ptr(), 3 * k + 1, b.inc_ref().ptr());
        PyList_SET_ITEM(out.ptr(), 3 * k + 2, c.inc_ref().ptr());
    }
    return out;
}

}  // namespace

py::object plot_two_head_elements(py::object fig, py::object all_data, const FamilyOptions &options) {
    py::object family = entry(all_data, "TwoHeadElements");
    if (qv::equals_empty_list(family)) return py::none();
    py::object coords = drawing_coordinates(all_data);
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    FamilyStyleMaps maps(options);
    maps.give_defaults(py::str("black"), py::str("black"), py::int_(5));

    const bool hover = options.hover();
    const bool node_labels = options.node_labels();
    const bool ele_labels = options.element_labels();

    // Node hover texts are built only when they are shown; a node listed in
    // nodes_data_tag beyond the end of nodes_data then has an empty text.
    UserTexts node_users(options.nodes_data_tag, options.nodes_data);
    UserTexts ele_users(options.elements_data_tag, options.elements_data);
    NodeHoverTexts node_hover(node_users, MissingText::Empty);

    SegmentPoints line;
    Midpoints mid;
    // Separator points take the node maps' "default" entries.
    SegmentStyles styles(maps.node_colors, maps.ele_colors, maps.node_sizes, maps.node_colors.default_value(),
                         maps.node_sizes.default_value());
    TableColumn text("text"), node_hover_text("Nodehovertext");
    TableColumn ele_text("Eletext"), ele_text_position("EleTxtposition");
    py::list ele_hover_text;
    py::str top_center("top center"), middle_right("middle right");
    std::size_t count = 0;
    // Room for every element of a list family (a family of another kind
    // grows its columns as it goes).
    const std::size_t planned = plain_length(family);
    line.reserve(planned);
    mid.reserve(planned);
    styles.reserve(planned);
    if (node_labels) text.reserve(3 * planned);
    if (hover) node_hover_text.reserve(3 * planned);
    if (ele_labels) ele_text.reserve(planned);
    ele_text_position.reserve(planned);

    for (py::handle ele : family) {
        py::object nodes = qv::item_of(ele_tag_nodes, ele);
        NodePair ends = first_two_nodes(nodes);
        Coord3 ci = coordinates_of(coords, ends.i);
        Coord3 cj = coordinates_of(coords, ends.j);
        exactly_two_nodes(nodes);

        line.add(ci, cj);
        styles.add(ele, ends.i, ends.j);
        mid.add(ci, cj);

        if (hover) {
            node_hover_text.add(node_hover.text(ends.i, ci));
            node_hover_text.add(node_hover.text(ends.j, cj));
            node_hover_text.add_none();
        }
        if (node_labels) {
            text.add(ends.i);
            text.add(ends.j);
            text.add_none();
        }
        if (ele_labels) ele_text.add(ele);
        if (hover) ele_hover_text.append(element_hover_text("ElementTag ", ele, ends.i, ends.j, ele_users));
        ele_text_position.add(same_value(ci.v[2], cj.v[2]) ? top_center : middle_right);
        ++count;
    }

    const Look look = options.look();

    // The element trace.
    if (count > 0) {
        TraceCall call;
        py::dict &kw = call.kwargs;
        kw.attr("update")(line.xyz());
        kw["mode"] = options.no_node_markers() ? "lines+text" : "lines+markers+text";
        py::dict marker;
        marker["size"] = styles.node_size.for_plotly();
        look.put_colours(call, marker, "marker.color", styles.node_color);
        marker["opacity"] = options.no_node_markers() ? py::object(py::float_(0.0001)) : py::object(py::int_(1));
        kw["marker"] = marker;
        // A column of texts goes in through the long-column path: plotly would
        // deep-copy it entry by entry when the figure takes the trace.
        if (node_labels) {
            call.put_texts(kw, "text", "text", text.for_plotly(), TextCheck::FreeText);
        } else {
            TableColumn blank("text");
            py::str empty("");
            blank.reserve(3 * count);
            for (std::size_t k = 0; k < 3 * count; ++k) blank.add(empty);
            call.put_texts(kw, "text", "text", blank.for_plotly(), TextCheck::FreeText);
        }
        call.put_texts(kw, "textposition", "textposition",
                       repeated_texts(count, "top left", "top left", "middle center"), TextCheck::AllowedValues);
        kw["textfont"] = balto_font("rgba(7, 111, 21, 1)");
        py::dict line_style = solid_line(py::str(kGrey), options.elements_width);
        look.put_colours(call, line_style, "line.color", styles.ele_color);
        kw["line"] = line_style;
        const NamesInLook names = look.names(kElementNames);
        kw["name"] = names.name;
        kw["hoverinfo"] = hover ? "text" : "none";
        if (hover)
            call.put_texts(kw, "hovertext", "hovertext", node_hover_text.for_plotly(), TextCheck::FreeText);
        else
            kw["hovertext"] = "";
        kw["hoverlabel"] = black_hover_label();
        kw["showlegend"] = false;
        kw["legendgroup"] = names.legend_group;
        call.add_scatter3d(fig);
    }

    // The midpoint trace.
    if (count > 0) {
        TraceCall call;
        py::dict &kw = call.kwargs;
        kw.attr("update")(mid.xyz());
        kw["text"] = ele_labels ? ele_text.for_plotly() : py::object(py::str(""));
        call.put_texts(kw, "textposition", "textposition", ele_text_position.for_plotly(), TextCheck::AllowedValues);
        kw["textfont"] = balto_font("rgba(141, 20, 20, 1)");
        kw["mode"] = options.no_element_labels() ? "markers" : "markers+text";
        py::dict marker;
        marker["size"] = 10;
        marker["color"] = "rgba(0, 0, 0, 1)";
        marker["opacity"] = 0.0001;
        kw["marker"] = marker;
        kw["name"] = kMidpointTrace;
        kw["hoverinfo"] = hover ? "text" : "none";
        if (hover)
            call.put_texts(kw, "hovertext", "hovertext", ele_hover_text, TextCheck::FreeText);
        else
            kw["hovertext"] = "";
        kw["hoverlabel"] = hover_label("rgba(200, 200, 200, 1)", "rgba(0, 0, 0, 1)", "rgba(0, 0, 0, 1)");
        kw["showlegend"] = false;
        kw["legendgroup"] = look.names(kMidpointNames).legend_group;
        call.add_trace(fig);
    }
    return py::none();
}

namespace {

// The element lines and midpoints of the family when every element's end
// nodes have plain float coordinates (plain_points.hpp). The walk from
// element to end nodes is kept for the next update of the same family.
bool plain_segments(py::handle family, py::handle ele_tag_nodes, py::handle coords, PlainColumns &line,
                    PlainColumns &mid) {
    const std::size_t count = plain_length(family);
    line.reserve(3 * count);
    mid.reserve(count);
    const PlainPointTable points(coords);
    auto add = [&](const PlainPoint &ci, const PlainPoint &cj) {
        line.add(ci);
        line.add(cj);
        line.add_break();
        mid.add({{(ci.v[0] + cj.v[0]) / 2.0, (ci.v[1] + cj.v[1]) / 2.0, (ci.v[2] + cj.v[2]) / 2.0}});
    };
    if (const PairPlan *plan = PairPlan::kept(family, ele_tag_nodes)) {
        if (plan->each_pair(points, add)) return true;
        line.clear();
        mid.clear();
    }
    const PlainNodesTable element_nodes(ele_tag_nodes);
    PairPlan plan(family, ele_tag_nodes);
    bool plannable = true;
    const bool plain = each_plain_item(family, [&](const py::object &ele) {
        py::object nodes;
        if (!element_nodes.nodes(ele, nodes) || PySequence_Fast_GET_SIZE(nodes.ptr()) < 2) return false;
        py::object i = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(nodes.ptr(), 0));
        py::object j = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(nodes.ptr(), 1));
        PlainPoint ci, cj;
        if (!points.point(i, ci) || !points.point(j, cj)) return false;
        plannable = plannable && plan.add(ele, nodes, i, j);
        add(ci, cj);
        return true;
    });
    if (plain && plannable) PairPlan::keep(std::move(plan));
    return plain;
}

}  // namespace

py::object update_two_head_elements(py::object fig, py::object all_data) {
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object family = entry(all_data, "TwoHeadElements");
    if (qv::equals_empty_list(family)) return no_traces();

    py::dict line_xyz, mid_xyz;
    bool any = true;
    PlainColumns plain_line, plain_mid;
    if (plain_segments(family, ele_tag_nodes, coords, plain_line, plain_mid)) {
        any = !plain_line.empty();
        line_xyz = plain_line.xyz();
        mid_xyz = plain_mid.xyz();
    } else {
        SegmentPoints line;
        Midpoints mid;
        for (py::handle ele : family) {
            NodePair ends = first_two_nodes(qv::item_of(ele_tag_nodes, ele));
            Coord3 ci = coordinates_of(coords, ends.i);
            Coord3 cj = coordinates_of(coords, ends.j);
            line.add(ci, cj);
            mid.add(ci, cj);
        }
        any = !line.empty();
        line_xyz = line.xyz();
        mid_xyz = mid.xyz();
    }

    if (is_frame_mode(fig)) {
        if (!any) return frame_traces({kMidpointTrace, kElementTrace}, {empty_scatter3d(), empty_scatter3d()});
        return frame_traces({kMidpointTrace, kElementTrace}, {new_scatter3d(mid_xyz), new_scatter3d(line_xyz)});
    }
    if (any) {
        // The midpoints go in as the columns the drawing gave the trace (float
        // arrays), not as tuples: plotly would copy a tuple entry by entry and
        // compare it with the old coordinates entry by entry, many times the
        // cost of the whole step on a large frame, for the same values.
        update_traces(fig, mid_xyz, by_name(kMidpointTrace));
        update_traces(fig, line_xyz, by_name(kElementTrace));
    }
    return py::none();
}

}  // namespace glyphcore::elements
