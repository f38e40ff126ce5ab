// Constraint links: a line from each retained node to each of its constrained
// nodes, all in one trace "Constrained" ("ShadowTwoHead" in the grey look).
#include "glyphcore/elements/elements.hpp"

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/plotkit/update_result.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

const char *const kTrace = "Constrained";
const TraceNames kNames = {kTrace, kTrace, "ShadowTwoHead"};

// Per link: the retained node, the constrained node and a separator, retained
// nodes in their order and, within one, its constrained nodes in theirs; the
// retained nodes listed in `not_drawn` are left out.
SegmentPoints link_points(py::handle retained_nodes, py::handle constrained_nodes, py::handle coords,
                       py::handle not_drawn) {
    SegmentPoints points;
    for (py::handle retain : retained_nodes) {
        if (qv::contains(not_drawn, retain)) continue;
        py::object tied = qv::item_of(constrained_nodes, retain);
        for (py::handle node : tied) {
            points.add(coordinates_of(coords, retain), coordinates_of(coords, node));
        }
    }
    return points;
}

}  // namespace

py::object plot_rigids(py::object fig, py::object all_data, py::object size, py::object retained_not_plot,
                       py::object draw_nodes, py::object plotgray) {
    py::object retained = entry(all_data, "RetainedNodes");
    if (qv::equals_empty_list(retained)) return py::none();
    py::object constrained = entry(all_data, "ConstrainedNodes");
    py::object coords = drawing_coordinates(all_data);
    SegmentPoints points = link_points(retained, constrained, coords, retained_not_plot);

    const Look look(plotgray);
    const bool no_markers = qv::equals_false(draw_nodes);
    py::dict line_style = solid_line(py::str(look.colour("brown")), size);
    if (points.empty()) return py::none();

    TraceCall call;
    py::dict &kw = call.kwargs;
    kw.attr("update")(points.xyz());
    kw["mode"] = no_markers ? "lines" : "lines+markers";
    py::dict marker;
    marker["size"] = size;
    marker["color"] = "black";
    marker["opacity"] = no_markers ? py::object(py::float_(0.0001)) : py::object(py::int_(1));
    kw["marker"] = marker;
    kw["line"] = line_style;
    const NamesInLook names = look.names(kNames);
    kw["name"] = names.name;
    kw["hoverinfo"] = "none";
    kw["hovertext"] = "";
    kw["showlegend"] = false;
    kw["legendgroup"] = names.legend_group;
    call.add_scatter3d(fig);
    return py::none();
}

py::object update_plot_rigids(py::object fig, py::object all_data, py::object retained_not_plot) {
    py::object retained = entry(all_data, "RetainedNodes");
    if (qv::equals_empty_list(retained)) return no_traces();
    py::object constrained = entry(all_data, "ConstrainedNodes");
    py::object coords = entry(all_data, "NodeCoordDispDict");
    SegmentPoints points = link_points(retained, constrained, coords, retained_not_plot);

    if (is_frame_mode(fig))
        return frame_traces({kTrace}, {points.empty() ? empty_scatter3d() : new_scatter3d(points.xyz())});
    if (!points.empty()) {
        // Only the links: the legend entry of the same name stays where it is.
        py::dict selector = by_name(kTrace);
        selector["showlegend"] = false;
        update_traces(fig, points.xyz(), selector);
    }
    return py::none();
}

}  // namespace glyphcore::elements
