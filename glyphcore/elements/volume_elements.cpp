// Volume (solid) elements ("Volume Elements"): the surface of every element
// filled with triangles in its element's colour (the mesh trace
// "FilledVolumeElements") and the closed outline of every outer face of
// every element, with a marker at each outline point (the line trace
// "VolumeElements"); in the grey look only the outlines, named
// "ShadowVolume". The update moves both normal-look traces to the displaced
// coordinates.
//
// An element's faces belong to its connectivity: its surface triangles, its
// outer faces and their outlines are decided on its undeformed coordinates
// ("NodeCoordDict") whenever the model dictionary holds them for all its
// nodes, and a displaced drawing puts the displaced nodes on those faces.
// Found anew on displaced coordinates, the slightly warped quadrilateral
// faces of a brick would split into triangles, and the outline of a
// displaced drawing would no longer match the undeformed one point for
// point. Only an element without undeformed coordinates is shaped on the
// coordinates it is drawn at.
#include "glyphcore/elements/elements.hpp"

#include <memory>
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
#include "glyphcore/elements/volume_shapes.hpp"
#include "glyphcore/geometry/py_input.hpp"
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

// The closed outline of every outer face of one element, in face order: the
// faces and their node order decided on `shape`, the points at `coords`.
void add_face_outlines(OutlinePoints &outline, py::handle shape, py::handle coords, py::handle nodes) {
    std::vector<geometry::SolidFace> faces;
    if (geometry::native_outer_faces(shape, nodes, faces)) {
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
    py::object plates = home().call("_FindSidePlates", shape, nodes);
    for (py::handle plate : plates) {
        py::object ordered = home().call("_SortPremeterNodes", shape, plate);
        for (py::handle node : ordered) outline.add(node, coordinates_of(coords, node));
        outline.end_outline();
    }
}

// The undeformed coordinates beside the displaced ones a drawing uses:
// "NodeCoordDict" when the model dictionary holds it, else `coords` itself.
py::object undeformed_beside(py::handle all_data, const py::object &coords) {
    return has_entry(all_data, "NodeCoordDict") ? entry(all_data, "NodeCoordDict") : coords;
}

// The coordinates one element is shaped on: `shape` when it holds every node
// of the element, else the coordinates it is drawn at.
py::handle shaping_coordinates(py::handle shape, py::handle coords, py::handle nodes) {
    if (shape.is(coords)) return coords;
    for (py::handle node : nodes)
        if (!qv::contains(shape, node)) return coords;
    return shape;
}

// Meshes and outlines the family's elements one at a time, each shaped on
// `shape` where it holds the element's nodes, with its points at `coords`.
// The shapes come from the kept store (volume_shapes.hpp) while the native
// routes take the element, else from the module's functions.
class ElementDrawer {
public:
    ElementDrawer(py::handle shape, py::handle coords) : shape_(shape), coords_(coords) {}

    // Meshes the element at `index` of the family, of node tags `nodes`.
    // False when it spans no volume (only its vertices are added).
    bool mesh(VolumeMesh &mesh, std::size_t index, const py::object &nodes) {
        found_.reset();
        nodes_ = nodes;
        if (geometry::is_list_or_tuple(nodes.ptr()) && mesh.takes_shapes() && native_routes()) {
            snapshot_ = qv::snapshot_of(nodes);
            points_ = points_of(coords_, snapshot_);
            shaping_ = shaping_coordinates(shape_, coords_, snapshot_);
            found_ = volume_shapes().find(index, shaping_, snapshot_);
            if (found_) {
                mesh.add_shaped(found_->triangles, points_);
                return true;
            }
        }
        py::list points = points_of(coords_, nodes);
        shaping_ = shaping_coordinates(shape_, coords_, nodes);
        py::list shape_points = shaping_.is(coords_) ? points : points_of(shaping_, nodes);
        return mesh.add(shape_points, points);
    }

    // The closed outline of every outer face of the element just meshed.
    void outline(OutlinePoints &outline) {
        if (!found_) {
            add_face_outlines(outline, shaping_, coords_, nodes_);
            return;
        }
        const Py_ssize_t n = PyTuple_GET_SIZE(snapshot_.ptr());
        std::vector<Coord3> at;
        at.reserve(static_cast<std::size_t>(n));
        for (py::handle point : points_) at.push_back(first_three(point));
        for (const geometry::SolidFace &face : found_->faces) {
            if (face.dead_end) geometry::print_dead_end(geometry::items_at(snapshot_, face.plate));
            for (int pos : face.outline) outline.add(PyTuple_GET_ITEM(snapshot_.ptr(), pos), at[pos]);
            outline.end_outline();
        }
    }

private:
    py::handle shape_, coords_;
    std::shared_ptr<const ElementShape> found_;
    py::object nodes_, snapshot_;
    py::list points_;
    py::handle shaping_;
};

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
    py::object shape = undeformed_beside(all_data, coords);
    const bool hover = options.hover();

    SurfaceStyles styles(options, "rgba(0, 218, 245, 0.95)", hover);
    OutlinePoints &outline = styles.outline;
    const StyleMap &ele_colors = styles.ele_colors;
    VolumeMesh mesh;
    ColourScale colours;
    ElementDrawer drawer(shape, coords);
    std::size_t count = 0;

    // A console progress bar counts the elements.
    py::object progress = qv::import_name("tqdm", "tqdm")(family);
    {
        qv::GcPause gc_pause;
        for (py::handle ele : progress) {
            py::object nodes = qv::item_of(ele_tag_nodes, ele);
            if (!drawer.mesh(mesh, count++, nodes)) {
                no_volume_notice(ele);
                colours.add(ele_colors.default_value(), 1);
                continue;
            }
            colours.add(ele_colors.lookup(ele), mesh.last_count());
            colours.add(ele_colors.default_value(), 1);
            drawer.outline(outline);
        }
    }
    volume_shapes().keep_only(count);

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
    py::object shape = undeformed_beside(all_data, coords);

    VolumeMesh mesh;
    OutlinePoints outline;
    ElementDrawer drawer(shape, coords);
    std::size_t count = 0;
    qv::GcPause gc_pause;
    for (py::handle ele : family) {
        py::object nodes = qv::item_of(ele_tag_nodes, ele);
        if (drawer.mesh(mesh, count++, nodes)) drawer.outline(outline);
    }
    volume_shapes().keep_only(count);

    return surface_update(fig, kLook, mesh.empty(), mesh_xyz(mesh), mesh_ijk(mesh), outline);
}

}  // namespace glyphcore::elements
