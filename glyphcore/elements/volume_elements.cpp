// Volume (solid) elements ("Volume Elements"): the surface of every element
// filled with triangles in its element's colour (the mesh trace
// "FilledVolumeElements") and the closed outline of every outer face of
// every element, with a marker at each outline point (the line trace
// "VolumeElements"); in the grey look only the outlines, named
// "ShadowVolume". The update moves both normal-look traces to the displaced
// coordinates.
#include "glyphcore/elements/elements.hpp"

#include <vector>

#include "common/console.hpp"
#include "common/module_home.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/elements/colour_scale.hpp"
#include "glyphcore/elements/hover_text.hpp"
#include "glyphcore/elements/look.hpp"
#include "glyphcore/elements/model_entries.hpp"
#include "glyphcore/elements/outline_points.hpp"
#include "glyphcore/elements/style_map.hpp"
#include "glyphcore/elements/trace_call.hpp"
#include "glyphcore/elements/update_result.hpp"
#include "glyphcore/elements/volume_mesh.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

namespace {

const char *const kMesh = "FilledVolumeElements";
const char *const kOutline = "VolumeElements";
const char *const kLegendGroup = "Volume Elements";

// [coords[node] for node in nodes]
py::list points_of(py::handle coords, py::handle nodes) {
    py::list points;
    for (py::handle node : nodes) points.append(item_of(coords, node));
    return points;
}

// The closed outline of every outer face of one element, in face order.
void add_face_outlines(OutlinePoints &outline, py::handle coords, py::handle nodes) {
    std::vector<geometry::SolidFace> faces;
    if (geometry::native_outer_faces(coords, nodes, faces)) {
        // Each position's tag and coordinates, read once for the element.
        std::vector<py::object> tags;
        std::vector<Coord3> at;
        for (py::handle node : nodes) {
            tags.push_back(py::reinterpret_borrow<py::object>(node));
            at.push_back(coordinates_of(coords, node));
        }
        for (const geometry::SolidFace &face : faces) {
            if (face.dead_end) {
                py::list plate;
                for (int pos : face.plate) plate.append(tags[pos]);
                geometry::print_dead_end(plate);
            }
            for (int pos : face.outline) outline.add(tags[pos], at[pos]);
            outline.end_outline();
        }
        return;
    }
    py::object plates = home().call("_FindSidePlates", coords, nodes);
    for (py::handle plate : plates) {
        py::object ordered = home().call("_SortPremeterNodes", coords, plate);
        for (py::handle node : ordered) outline.add(node, coordinates_of(coords, node));
        outline.end_outline();
    }
}

void no_volume_notice(py::handle ele) {
    std::string line = "Volume element ";
    line += py::str(ele).cast<std::string>();
    line += " is not drawn: its nodes span no volume";
    qv::print(line);
}

py::dict columns(const char *a, const TableColumn &ca, const char *b, const TableColumn &cb, const char *c,
                 const TableColumn &cc) {
    py::dict out;
    out[a] = ca.for_plotly();
    out[b] = cb.for_plotly();
    out[c] = cc.for_plotly();
    return out;
}

py::dict mesh_xyz(const VolumeMesh &mesh) { return columns("x", mesh.x, "y", mesh.y, "z", mesh.z); }
py::dict mesh_ijk(const VolumeMesh &mesh) { return columns("i", mesh.i, "j", mesh.j, "k", mesh.k); }

}  // namespace

py::object plot_volume_elements(py::object fig, py::object all_data, py::object show_elemens_tag,
                                py::object draw_nodes, py::object show_nodes_tag, py::object nodes_data_tag,
                                py::object nodes_data, py::object elements_data_tag, py::object elements_data,
                                py::object onhover_message, py::object nodes_tag_color_dict,
                                py::object ele_tag_color_dict, py::object nodes_tag_size_dict, py::object plotgray) {
    // Element labels and user texts are not shown on solids.
    (void)show_elemens_tag;
    (void)show_nodes_tag;
    (void)elements_data_tag;
    (void)elements_data;
    py::object family = entry(all_data, "VolumeElements");
    if (qv::equals_empty_list(family)) return py::none();
    py::object coords = drawing_coordinates(all_data);
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    const bool hover = qv::equals_true(onhover_message);

    StyleMap node_colors(nodes_tag_color_dict);
    StyleMap ele_colors(ele_tag_color_dict);
    StyleMap node_sizes(nodes_tag_size_dict);
    node_colors.give_default(py::str("black"));
    ele_colors.give_default(py::str("rgba(0, 218, 245, 0.95)"));
    node_sizes.give_default(py::int_(3));

    UserTexts node_users(nodes_data_tag, nodes_data);
    NodeHoverTexts node_hover(node_users, MissingText::Raise);
    OutlinePoints outline(node_colors, node_sizes, hover ? &node_hover : nullptr);
    VolumeMesh mesh;
    ColourScale colours;

    // A console progress bar counts the elements.
    py::object progress = qv::import_name("tqdm", "tqdm")(family);
    for (py::handle ele : progress) {
        py::object nodes = item_of(ele_tag_nodes, ele);
        py::list points = points_of(coords, nodes);
        if (!mesh.add(points)) {
            no_volume_notice(ele);
            colours.add(ele_colors.default_value(), 1);
            continue;
        }
        colours.add(ele_colors.lookup(ele), mesh.last_count());
        colours.add(ele_colors.default_value(), 1);
        add_face_outlines(outline, coords, nodes);
    }

    const bool normal_look = qv::equals_false(plotgray);
    if (normal_look && !mesh.empty()) {
        TraceCall call;
        py::dict &kw = call.kwargs;
        kw.attr("update")(mesh_xyz(mesh));
        kw.attr("update")(mesh_ijk(mesh));
        kw["color"] = "rgba(0, 218, 245, 0.35)";
        kw["intensitymode"] = "cell";
        kw["showscale"] = false;
        kw["intensity"] = colours.intensity();
        kw["colorscale"] = colours.colorscale();
        py::dict lighting;
        lighting["ambient"] = 0.9;
        lighting["diffuse"] = 0.1;
        kw["lighting"] = lighting;
        kw["hoverinfo"] = "none";
        kw["hovertext"] = "";
        kw["name"] = kMesh;
        kw["showlegend"] = false;
        kw["legendgroup"] = kLegendGroup;
        call.add_mesh3d(fig);
    }

    const bool no_markers = qv::equals_false(draw_nodes);
    TraceCall call;
    py::dict marker;
    marker["size"] = outline.size.for_plotly();
    marker["opacity"] = no_markers ? py::object(py::float_(0.0001)) : py::object(py::int_(1));
    if (normal_look)
        call.put_texts(marker, "color", "marker.color", outline.color.for_plotly(), TextCheck::AllowedValues);
    else
        marker["color"] = kGrey;
    py::dict line;
    line["width"] = 1;
    line["color"] = normal_look ? "black" : kGrey;
    if (outline.empty()) return py::none();

    py::dict &kw = call.kwargs;
    kw.attr("update")(outline.xyz());
    kw["mode"] = no_markers ? "lines" : "lines+markers";
    kw["line"] = line;
    kw["marker"] = marker;
    kw["name"] = normal_look ? kOutline : "ShadowVolume";
    kw["hoverinfo"] = hover ? "text" : "none";
    if (hover)
        call.put_texts(kw, "hovertext", "hovertext", outline.hover_text.as_list(), TextCheck::FreeText);
    else
        kw["hovertext"] = "";
    kw["hoverlabel"] = black_hover_label();
    kw["showlegend"] = false;
    kw["legendgroup"] = normal_look ? kLegendGroup : "";
    call.add_scatter3d(fig);
    return py::none();
}

py::object update_volume_elements(py::object fig, py::object all_data) {
    py::object family = entry(all_data, "VolumeElements");
    if (qv::equals_empty_list(family)) return no_traces();
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    VolumeMesh mesh;
    OutlinePoints outline;
    for (py::handle ele : family) {
        py::object nodes = item_of(ele_tag_nodes, ele);
        if (mesh.add(points_of(coords, nodes))) add_face_outlines(outline, coords, nodes);
    }

    if (is_frame_mode(fig)) {
        if (mesh.empty()) return frame_traces({kMesh, kOutline}, {empty_mesh3d(), empty_scatter3d()});
        py::dict moved = mesh_xyz(mesh);
        moved.attr("update")(mesh_ijk(mesh));
        return frame_traces({kMesh, kOutline}, {new_mesh3d(moved), new_scatter3d(outline.xyz())});
    }
    if (!mesh.empty()) update_traces(fig, mesh_xyz(mesh), by_name(kMesh));
    if (!outline.empty()) update_traces(fig, outline.xyz(), by_name(kOutline));
    return py::none();
}

}  // namespace glyphcore::elements
