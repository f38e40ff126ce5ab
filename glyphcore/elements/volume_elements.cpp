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
#include "common/gc_pause.hpp"
#include "common/module_home.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/elements/colour_scale.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/elements/outline_points.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/elements/surface_traces.hpp"
#include "glyphcore/plotkit/update_result.hpp"
#include "glyphcore/elements/volume_mesh.hpp"
#include "glyphcore/geometry/solid_faces_py.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

const SurfaceLook kLook = {"FilledVolumeElements", {"VolumeElements", "Volume Elements", "ShadowVolume"},
                           "rgba(0, 218, 245, 0.35)", true, 1, true};

// [coords[node] for node in nodes]
py::list points_of(py::handle coords, py::handle nodes) {
    py::list points;
    for (py::handle node : nodes) points.append(qv::item_of(coords, node));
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

py::dict mesh_xyz(const VolumeMesh &mesh) { return xyz_columns(mesh.x, mesh.y, mesh.z); }

py::dict mesh_ijk(const VolumeMesh &mesh) { return ijk_columns(mesh.i, mesh.j, mesh.k); }

}  // namespace

py::object plot_volume_elements(py::object fig, py::object all_data, const FamilyOptions &options) {
    // Element labels and user texts are not shown on solids.
    py::object family = entry(all_data, "VolumeElements");
    if (qv::equals_empty_list(family)) return py::none();
    py::object coords = drawing_coordinates(all_data);
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    const bool hover = options.hover();

    SurfaceStyles styles(options, "rgba(0, 218, 245, 0.95)", hover);
    OutlinePoints &outline = styles.outline;
    const StyleMap &ele_colors = styles.ele_colors;
    VolumeMesh mesh;
    ColourScale colours;

    // A console progress bar counts the elements.
    py::object progress = qv::import_name("tqdm", "tqdm")(family);
    {
        qv::GcPause gc_pause;
        for (py::handle ele : progress) {
            py::object nodes = qv::item_of(ele_tag_nodes, ele);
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
    }

    const Look look = options.look();
    if (look.normal() && !mesh.empty()) add_surface_mesh(fig, kLook, mesh_xyz(mesh), mesh_ijk(mesh), colours);
    add_outline_trace(fig, kLook, outline, options.draw_nodes, hover, look);
    return py::none();
}

py::object update_volume_elements(py::object fig, py::object all_data) {
    py::object family = entry(all_data, "VolumeElements");
    if (qv::equals_empty_list(family)) return no_traces();
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    VolumeMesh mesh;
    OutlinePoints outline;
    qv::GcPause gc_pause;
    for (py::handle ele : family) {
        py::object nodes = qv::item_of(ele_tag_nodes, ele);
        if (mesh.add(points_of(coords, nodes))) add_face_outlines(outline, coords, nodes);
    }

    return surface_update(fig, kLook, mesh.empty(), mesh_xyz(mesh), mesh_ijk(mesh), outline);
}

}  // namespace glyphcore::elements
