// Shell elements ("Shell Elements"): each shell filled with triangles in its
// element's colour (the mesh trace "ShellElements") and its closed outline
// with a marker on each node (the line trace "ShellElementsLinePoints"); in
// the grey look only the outline, named "ShadowShell". The update moves both
// normal-look traces to the displaced coordinates.
//
// Both traces walk the shells in family order. The mesh takes each shell's
// nodes in node order, so a shell's triangles (indices into its own node
// list, from ShellSimplices) are shifted by the node count of the shells
// before it. The outline walks each shell's perimeter (outline_order): for
// shells of 3, 4 and 6 nodes that is node order, and then mesh vertex v is
// the v-th outline point that is neither a closing point nor a separator.
#include "glyphcore/elements/elements.hpp"

#include <vector>

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/elements/colour_scale.hpp"
#include "glyphcore/geometry/shell_simplices.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/elements/outline_order.hpp"
#include "glyphcore/elements/outline_points.hpp"
#include "glyphcore/plotkit/plain_point_table.hpp"
#include "glyphcore/plotkit/plain_points.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/elements/shell_triangles.hpp"
#include "glyphcore/elements/surface_traces.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/update_result.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

const SurfaceLook kLook = {"ShellElements", {"ShellElementsLinePoints", "Shell Elements", "ShadowShell"},
                           "rgba(0,150,0,0.5)", false, 2, false};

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
        for (py::handle node : qv::item_of(ele_tag_nodes, ele)) {
            py::object at = qv::item_of(coord_dict, node);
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

// The shell's closed outline (outline_order.hpp): its perimeter nodes, the
// first node again, a separator; a nine-node shell's centre node then stands
// alone, a marker with its hover text, followed by its own separator.
void add_outline(OutlinePoints &outline, const Shell &shell) {
    const OutlineOrder order(shell.nodes.size());
    for (std::size_t k = 0; k < order.perimeter(); ++k) {
        const std::size_t n = order.node(k);
        outline.add(shell.nodes[n], shell.coords[n]);
    }
    outline.add_closing(shell.nodes.front(), shell.coords.front());
    outline.end_outline();
    if (order.has_centre()) {
        outline.add(shell.nodes[order.centre()], shell.coords[order.centre()]);
        outline.end_outline();
    }
}

// The mesh vertices: each shell's nodes in node order. A component is kept
// where it is not None and the next one along the shell's nodes (after the
// last node the first) is not None either: the rule that takes a shell's
// nodes from its node-order outline without its closing point and
// separator.
struct MeshVertices {
    MeshVertices(const char *xn, const char *yn, const char *zn) : x(xn), y(yn), z(zn) {}

    void add(const Shell &shell) {
        TableColumn *columns[3] = {&x, &y, &z};
        const std::size_t n = shell.coords.size();
        for (int c = 0; c < 3; ++c)
            for (std::size_t k = 0; k < n; ++k) {
                const py::object &v = shell.coords[k].v[c];
                if (!v.is_none() && !shell.coords[(k + 1) % n].v[c].is_none()) columns[c]->add(v);
            }
    }

    // The three columns make one table: columns of unequal length raise
    // pandas' ValueError, as the table does.
    void check_lengths() const {
        if (x.size() != y.size() || y.size() != z.size()) {
            PyErr_SetString(PyExc_ValueError, "All arrays must be of the same length");
            throw py::error_already_set();
        }
    }

    bool empty() const { return x.empty() && y.empty() && z.empty(); }

    TableColumn x, y, z;
};

// In place the figure keeps the triangles it was drawn with, yet each
// displaced shell still goes to ShellSimplices, for what it prints and
// raises. The call is left out only where no caller could tell: while
// ShellSimplices is the module's own on its native route and the shell's
// triangulation surely succeeds, as its triangles would be dropped anyway.
class ShellCheck {
public:
    ShellCheck() : own_(geometry::own_native_shell_simplices()) {}

    // Whether ShellSimplices is the module's own on its native route (else
    // every shell is triangulated).
    bool own() const { return own_; }

    // `points`: the shell's coordinate entries in node order.
    void check(const std::vector<py::object> &points) {
        if (own_ && geometry::shell_simplices_sure(points, scratch_)) return;
        triangles_.add(points);
        // The call ran the interpreter, which may have rebound the module's functions.
        own_ = geometry::own_native_shell_simplices();
    }

    // The same with the entries' first three values, all exact floats,
    // already read into `read`.
    void check(const std::vector<py::object> &points, const std::vector<geometry::Vec3> &read) {
        if (own_ && geometry::shell_simplices_sure(points, read)) return;
        check(points);
    }

private:
    bool own_;
    std::vector<geometry::Vec3> scratch_;
    ShellTriangles triangles_;  // never shown
};

// The closed outlines and the mesh vertices of the family when every shell
// has nodes, all with plain float coordinates (plain_points.hpp): per shell
// its perimeter nodes, the first again and a break, then a nine-node shell's
// centre and a break (add_outline); the vertices are its nodes. Each shell
// goes to `check` once its nodes are read.
bool plain_shell_points(py::handle family, py::handle ele_tag_nodes, py::handle coords, PlainColumns &outline,
                        PlainColumns &mesh, ShellCheck &check) {
    const std::size_t count = plain_length(family);
    // Room for four-node shells; larger ones grow the columns.
    outline.reserve(6 * count);
    mesh.reserve(4 * count);
    std::vector<py::object> entries;
    std::vector<geometry::Vec3> read;
    std::vector<PlainPoint> at_nodes;
    const PlainPointTable points(coords);
    const PlainNodesTable element_nodes(ele_tag_nodes);
    return each_plain_item(family, [&](const py::object &ele) {
        py::object nodes;
        if (!element_nodes.nodes(ele, nodes) || PySequence_Fast_GET_SIZE(nodes.ptr()) == 0) return false;
        entries.clear();
        read.clear();
        at_nodes.clear();
        bool plain = each_plain_item(nodes, [&](const py::object &node) {
            PlainPoint at;
            py::object entry;
            if (!points.point(node, at, entry)) return false;
            entries.push_back(std::move(entry));
            read.push_back({at.v[0], at.v[1], at.v[2]});
            at_nodes.push_back(at);
            mesh.add(at);
            return true;
        });
        if (!plain || entries.empty()) return false;
        const OutlineOrder order(at_nodes.size());
        for (std::size_t k = 0; k < order.perimeter(); ++k) outline.add(at_nodes[order.node(k)]);
        outline.add(at_nodes.front());
        outline.add_break();
        if (order.has_centre()) {
            outline.add(at_nodes[order.centre()]);
            outline.add_break();
        }
        check.check(entries, read);
        return true;
    });
}

}  // namespace

py::object plot_shell_elements(py::object fig, py::object all_data, const FamilyOptions &options) {
    // Element labels and user texts are not shown on shells.
    py::object family = entry(all_data, "ShellElements");
    if (qv::equals_empty_list(family)) return py::none();
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object coords = drawing_coordinates(all_data);
    const bool hover = options.hover();

    SurfaceStyles styles(options, "rgba(0,150,0,0.5)", hover);
    OutlinePoints &outline = styles.outline;
    const Look look = options.look();
    const bool normal_look = look.normal();
    ShellTriangles triangles;
    ColourScale colours;
    MeshVertices mesh("xx", "yy", "zz");

    {
        qv::GcPause gc_pause;
        for_each_shell(family, ele_tag_nodes, coords, [&](const Shell &shell) {
            add_outline(outline, shell);
            if (!normal_look) return;
            mesh.add(shell);
            std::size_t count = triangles.add(shell.entries);
            colours.add(styles.ele_colors.lookup(shell.ele), count);
        });
    }

    if (normal_look) {
        mesh.check_lengths();
        if (!mesh.empty()) add_surface_mesh(fig, kLook, xyz_columns(mesh.x, mesh.y, mesh.z), triangles.ijk(), colours);
    }
    add_outline_trace(fig, kLook, outline, options.draw_nodes, hover, look);
    return py::none();
}

py::object update_shell_elements(py::object fig, py::object all_data) {
    py::object family = entry(all_data, "ShellElements");
    if (qv::equals_empty_list(family)) return no_traces();
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    // A figure keeps the triangles it was drawn with (only the vertices move);
    // a frame gets a new mesh.
    const bool new_mesh = is_frame_mode(fig);
    ShellCheck check;
    // Otherwise every shell is triangulated, and by the general route: the
    // plain one may stop halfway, and the calls made so far would be repeated.
    if (!new_mesh && check.own()) {
        PlainColumns plain_outline, plain_mesh;
        if (plain_shell_points(family, ele_tag_nodes, coords, plain_outline, plain_mesh, check)) {
            update_traces(fig, plain_mesh.xyz(), by_name(kLook.mesh_name));
            update_traces(fig, plain_outline.xyz(), by_name(kLook.outline.name));
            return py::none();
        }
    }
    OutlinePoints outline;
    ShellTriangles triangles;
    MeshVertices mesh("X", "Y", "Z");
    {
        qv::GcPause gc_pause;
        for_each_shell(family, ele_tag_nodes, coords, [&](const Shell &shell) {
            add_outline(outline, shell);
            mesh.add(shell);
            if (new_mesh)
                triangles.add(shell.entries);
            else
                check.check(shell.entries);
        });
    }
    mesh.check_lengths();
    return surface_update(fig, kLook, mesh.empty(), xyz_columns(mesh.x, mesh.y, mesh.z), triangles.ijk(), outline);
}

}  // namespace glyphcore::elements
