// Shell elements ("Shell Elements"): each shell filled with triangles in its
// element's colour (the mesh trace "ShellElements") and its closed outline
// with a marker on each node (the line trace "ShellElementsLinePoints"); in
// the grey look only the outline, named "ShadowShell". The update moves both
// normal-look traces to the displaced coordinates.
//
// Both traces walk the shells in family order and each shell's nodes in node
// order, so mesh vertex v is the v-th outline point that is neither a closing
// point nor a separator, and a shell's triangles (indices into its own node
// list, from ShellSimplices) are shifted by the node count of the shells
// before it.
#include "glyphcore/elements/elements.hpp"

#include <vector>

#include "common/py_compare.hpp"
#include "glyphcore/elements/colour_scale.hpp"
#include "glyphcore/elements/hover_text.hpp"
#include "glyphcore/elements/look.hpp"
#include "glyphcore/elements/model_entries.hpp"
#include "glyphcore/elements/outline_points.hpp"
#include "glyphcore/elements/shell_triangles.hpp"
#include "glyphcore/elements/style_map.hpp"
#include "glyphcore/elements/table_column.hpp"
#include "glyphcore/elements/trace_call.hpp"
#include "glyphcore/elements/update_result.hpp"

namespace glyphcore::elements {

namespace {

const char *const kMesh = "ShellElements";
const char *const kOutline = "ShellElementsLinePoints";
const char *const kLegendGroup = "Shell Elements";

// One shell of the family: its node tags and their coordinate entries.
struct Shell {
    py::object ele;
    std::vector<py::object> nodes, entries;
    std::vector<Coord3> coords;
};

// Reads every shell of the family, in order, and hands it to `body`. A shell
// without nodes raises IndexError where its outline is closed.
template <class Body>
void for_each_shell(py::handle family, py::handle ele_tag_nodes, py::handle coord_dict, Body body) {
    Shell shell;
    for (py::handle ele : family) {
        shell.ele = py::reinterpret_borrow<py::object>(ele);
        shell.nodes.clear();
        shell.entries.clear();
        shell.coords.clear();
        for (py::handle node : item_of(ele_tag_nodes, ele)) {
            py::object at = item_of(coord_dict, node);
            shell.coords.push_back(first_three(at));
            shell.nodes.push_back(py::reinterpret_borrow<py::object>(node));
            shell.entries.push_back(std::move(at));
        }
        if (shell.nodes.empty()) {
            PyErr_SetString(PyExc_IndexError, "list index out of range");
            throw py::error_already_set();
        }
        body(shell);
    }
}

// The shell's closed outline: its nodes, the first node again, a separator.
void add_outline(OutlinePoints &outline, const Shell &shell) {
    for (std::size_t n = 0; n < shell.nodes.size(); ++n) outline.add(shell.nodes[n], shell.coords[n]);
    outline.add_closing(shell.nodes.front(), shell.coords.front());
    outline.end_outline();
}

// The mesh vertices of one outline column: every entry that is not None and
// whose successor exists and is not None (each shell's nodes, without the
// closing points and separators).
TableColumn mesh_vertices(const TableColumn &outline, const char *name) {
    TableColumn out(name);
    out.reserve(outline.size());
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        py::handle v = outline.at(k);
        if (!v.is_none() && !outline.at(k + 1).is_none()) out.add(v);
    }
    return out;
}

struct MeshVertices {
    TableColumn x, y, z;
    bool empty() const { return x.empty() && y.empty() && z.empty(); }
};

// The three columns make one table: columns of unequal length raise pandas'
// ValueError, as the table does.
MeshVertices mesh_vertices(const OutlinePoints &outline, const char *xn, const char *yn, const char *zn) {
    MeshVertices mesh{mesh_vertices(outline.x, xn), mesh_vertices(outline.y, yn), mesh_vertices(outline.z, zn)};
    if (mesh.x.size() != mesh.y.size() || mesh.y.size() != mesh.z.size()) {
        PyErr_SetString(PyExc_ValueError, "All arrays must be of the same length");
        throw py::error_already_set();
    }
    return mesh;
}

py::dict moved_columns(const TableColumn &x, const TableColumn &y, const TableColumn &z) {
    py::dict out;
    out["x"] = x.for_plotly();
    out["y"] = y.for_plotly();
    out["z"] = z.for_plotly();
    return out;
}

}  // namespace

py::object plot_shell_elements(py::object fig, py::object all_data, py::object show_elemens_tag,
                               py::object draw_nodes, py::object show_nodes_tag, py::object nodes_data_tag,
                               py::object nodes_data, py::object elements_data_tag, py::object elements_data,
                               py::object onhover_message, py::object nodes_tag_color_dict,
                               py::object ele_tag_color_dict, py::object nodes_tag_size_dict, py::object plotgray) {
    // Element labels and user texts are not shown on shells.
    (void)show_elemens_tag;
    (void)show_nodes_tag;
    (void)elements_data_tag;
    (void)elements_data;
    py::object family = entry(all_data, "ShellElements");
    if (qv::equals_empty_list(family)) return py::none();
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object coords = drawing_coordinates(all_data);
    const bool hover = qv::equals_true(onhover_message);

    StyleMap node_colors(nodes_tag_color_dict);
    StyleMap ele_colors(ele_tag_color_dict);
    StyleMap node_sizes(nodes_tag_size_dict);
    node_colors.give_default(py::str("black"));
    ele_colors.give_default(py::str("rgba(0,150,0,0.5)"));
    node_sizes.give_default(py::int_(3));

    UserTexts node_users(nodes_data_tag, nodes_data);
    NodeHoverTexts node_hover(node_users, MissingText::Raise);
    OutlinePoints outline(node_colors, node_sizes, hover ? &node_hover : nullptr);
    const bool normal_look = qv::equals_false(plotgray);
    ShellTriangles triangles;
    ColourScale colours;

    for_each_shell(family, ele_tag_nodes, coords, [&](const Shell &shell) {
        add_outline(outline, shell);
        if (!normal_look) return;
        std::size_t count = triangles.add(shell.entries);
        colours.add(ele_colors.lookup(shell.ele), count);
    });

    if (normal_look) {
        MeshVertices mesh = mesh_vertices(outline, "xx", "yy", "zz");
        if (!mesh.empty()) {
            TraceCall call;
            py::dict &kw = call.kwargs;
            kw["color"] = "rgba(0,150,0,0.5)";
            kw["name"] = kMesh;
            kw["hoverinfo"] = "none";
            kw.attr("update")(moved_columns(mesh.x, mesh.y, mesh.z));
            kw.attr("update")(triangles.ijk());
            kw["intensitymode"] = "cell";
            kw["showscale"] = false;
            kw["intensity"] = colours.intensity();
            kw["colorscale"] = colours.colorscale();
            py::dict lighting;
            lighting["ambient"] = 0.9;
            lighting["diffuse"] = 0.1;
            kw["lighting"] = lighting;
            kw["showlegend"] = false;
            kw["legendgroup"] = kLegendGroup;
            call.add_mesh3d(fig);
        }
    }

    const bool no_markers = qv::equals_false(draw_nodes);
    py::dict marker;
    marker["size"] = outline.size.for_plotly();
    marker["opacity"] = no_markers ? py::object(py::float_(0.0001)) : py::object(py::int_(1));
    py::dict line;
    line["width"] = 2;
    if (outline.empty()) return py::none();

    TraceCall call;
    if (normal_look)
        call.put_texts(marker, "color", "marker.color", outline.color.for_plotly(), TextCheck::AllowedValues);
    else
        marker["color"] = kGrey;
    line["color"] = normal_look ? "black" : kGrey;
    py::dict &kw = call.kwargs;
    kw.attr("update")(outline.xyz());
    kw["mode"] = no_markers ? "lines" : "lines+markers";
    kw["line"] = line;
    kw["marker"] = marker;
    kw["name"] = normal_look ? kOutline : "ShadowShell";
    kw["hoverinfo"] = hover ? "text" : "none";
    if (hover)
        call.put_texts(kw, "hovertext", "hovertext", outline.hover_text.for_plotly(), TextCheck::FreeText);
    else
        kw["hovertext"] = "";
    kw["hoverlabel"] = black_hover_label();
    kw["showlegend"] = false;
    kw["legendgroup"] = normal_look ? kLegendGroup : "";
    call.add_scatter3d(fig);
    return py::none();
}

py::object update_shell_elements(py::object fig, py::object all_data) {
    py::object family = entry(all_data, "ShellElements");
    if (qv::equals_empty_list(family)) return no_traces();
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    OutlinePoints outline;
    ShellTriangles triangles;
    for_each_shell(family, ele_tag_nodes, coords, [&](const Shell &shell) {
        add_outline(outline, shell);
        triangles.add(shell.entries);
    });
    MeshVertices mesh = mesh_vertices(outline, "X", "Y", "Z");

    if (is_frame_mode(fig)) {
        if (mesh.empty()) return frame_traces({kMesh, kOutline}, {empty_mesh3d(), empty_scatter3d()});
        py::dict moved = moved_columns(mesh.x, mesh.y, mesh.z);
        moved.attr("update")(triangles.ijk());
        return frame_traces({kMesh, kOutline}, {new_mesh3d(moved), new_scatter3d(outline.xyz())});
    }
    if (!mesh.empty()) update_traces(fig, moved_columns(mesh.x, mesh.y, mesh.z), by_name(kMesh));
    if (!outline.empty()) update_traces(fig, outline.xyz(), by_name(kOutline));
    return py::none();
}

}  // namespace glyphcore::elements
