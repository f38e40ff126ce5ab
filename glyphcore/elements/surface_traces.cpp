/*
 * Builds and updates the mesh and outline traces of surface families. SurfaceStyles holds the
 * style maps and the outline points the drawing fills. add_surface_mesh and add_outline_trace each
 * pass one trace's keyword arguments to the figure. surface_update either moves the existing
 * traces by name or returns fresh traces for an animation frame.
 */
#include "glyphcore/elements/surface_traces.hpp"

#include "common/py_compare.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/plotkit/update_result.hpp"

namespace glyphcore::elements {

using namespace plotkit;

// users_ and hover_texts_ are declared before outline, so they are built first. The pointer
// outline receives then refers to a constructed object, or is nullptr with hover off.
SurfaceStyles::SurfaceStyles(const FamilyOptions &options, const char *ele_fallback, bool hover)
    : FamilyStyleMaps(options), users_(options.nodes_data_tag, options.nodes_data), hover_texts_(users_, MissingText::Raise),
      outline(node_colors, node_sizes, hover ? &hover_texts_ : nullptr) {
    give_defaults(py::str("black"), py::str(ele_fallback), py::int_(3));
}

void add_surface_mesh(py::handle fig, const SurfaceLook &family, const py::dict &xyz, const py::dict &ijk,
                      const ColourScale &colours) {
    TraceCall call;
    py::dict &kw = call.kwargs;
    kw["color"] = family.mesh_color;
    kw["name"] = family.mesh_name;
    kw["hoverinfo"] = "none";
    if (family.mesh_hovertext) kw["hovertext"] = "";
    // The vertex and corner dictionaries merge into the keyword arguments as x, y, z and i, j, k.
    kw.attr("update")(xyz);
    kw.attr("update")(ijk);
    // With intensitymode "cell", each triangle takes its own intensity from colours rather than
    // the fixed mesh colour.
    kw["intensitymode"] = "cell";
    kw["showscale"] = false;
    kw["intensity"] = colours.intensity();
    kw["colorscale"] = colours.colorscale();
    py::dict lighting;
    lighting["ambient"] = 0.9;
    lighting["diffuse"] = 0.1;
    kw["lighting"] = lighting;
    kw["showlegend"] = false;
    kw["legendgroup"] = family.outline.legend_group;
    call.add_mesh3d(fig);
}

void add_outline_trace(py::handle fig, const SurfaceLook &family, const OutlinePoints &outline, py::handle draw_nodes,
                       bool hover, const Look &look) {
    const bool no_markers = qv::equals_false(draw_nodes);
    TraceCall call;
    py::dict marker;
    marker["size"] = outline.size.for_plotly();
    marker["opacity"] = no_markers ? py::object(py::float_(0.0001)) : py::object(py::int_(1));
    look.put_colours(call, marker, "marker.color", outline.color);
    py::dict line;
    line["width"] = family.line_width;
    line["color"] = look.colour("black");
    // The marker and line dicts are built first, but nothing reaches the figure when the outline
    // has no point.
    if (outline.empty()) return;

    py::dict &kw = call.kwargs;
    kw.attr("update")(outline.xyz());
    kw["mode"] = no_markers ? "lines" : "lines+markers";
    kw["line"] = line;
    kw["marker"] = marker;
    const NamesInLook names = look.names(family.outline);
    kw["name"] = names.name;
    kw["hoverinfo"] = hover ? "text" : "none";
    if (hover) {
        // hover_text_as_list picks between a plain list and the column's plotly form.
        py::object texts = family.hover_text_as_list ? py::object(outline.hover_text.as_list())
                                                   : outline.hover_text.for_plotly();
        call.put_texts(kw, "hovertext", "hovertext", texts, TextCheck::FreeText);
    } else {
        kw["hovertext"] = "";
    }
    kw["hoverlabel"] = black_hover_label();
    kw["showlegend"] = false;
    kw["legendgroup"] = names.legend_group;
    call.add_scatter3d(fig);
}

py::object surface_update(py::handle fig, const SurfaceLook &family, bool no_vertices, const py::dict &xyz,
                          const py::dict &ijk, const OutlinePoints &outline) {
    // A frame gets new traces under both names in this order. With no vertices both traces are
    // empty, even when outline points exist.
    if (is_frame_mode(fig)) {
        if (no_vertices) return frame_traces({family.mesh_name, family.outline.name}, {empty_mesh3d(), empty_scatter3d()});
        py::dict mesh;
        mesh.attr("update")(xyz);
        mesh.attr("update")(ijk);
        return frame_traces({family.mesh_name, family.outline.name}, {new_mesh3d(mesh), new_scatter3d(outline.xyz())});
    }
    // On a live figure only vertex coordinates change. ijk is unused here, so the triangles drawn
    // first remain.
    if (!no_vertices) update_traces(fig, xyz, by_name(family.mesh_name));
    if (!outline.empty()) update_traces(fig, outline.xyz(), by_name(family.outline.name));
    return py::none();
}

}  // namespace glyphcore::elements
