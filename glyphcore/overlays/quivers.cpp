// Element local axes: small arrows from the midpoint of every two-node
// element of a 3-D model along its local x, y and z axes, each a line with a
// cone at its end. Five traces in the legend group "Quivers": the x and y
// lines (blue), the z lines (red), and the green, blue and red cones.
#include <array>
#include <vector>

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/overlays/model_lookup.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/py_number.hpp"
#include "glyphcore/overlays/vector_length.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using plotkit::entry;
using plotkit::TraceCall;

// The two end points of an element, read once.
struct Ends {
    Components c0, c1;
};

Components components_of(const plotkit::Coord3 &c) {
    return {Number::of(c.v[0]), Number::of(c.v[1]), Number::of(c.v[2])};
}

// The coordinate lists of one trace, with None at the breaks.
struct Lists {
    plotkit::TableColumn columns[3] = {plotkit::TableColumn("x"), plotkit::TableColumn("y"),
                                        plotkit::TableColumn("z")};
    plotkit::TableColumn &operator[](int k) { return columns[k]; }
    const plotkit::TableColumn &operator[](int k) const { return columns[k]; }
};

// The line and cone lists of one axis direction.
struct Arrows {
    Lists tips, directions;
};

void put_xyz(TraceCall &call, const Lists &lists, const char *const names[3]) {
    for (int k = 0; k < 3; ++k) call.put_numbers(call.kwargs, names[k], names[k], lists[k].as_list());
}

void add_lines(py::handle fig, const Lists &lists, const char *color) {
    static const char *const xyz[3] = {"x", "y", "z"};
    TraceCall call;
    put_xyz(call, lists, xyz);
    call.kwargs["mode"] = "lines";
    py::dict line;
    line["color"] = color;
    call.kwargs["line"] = line;
    call.kwargs["text"] = "";
    call.kwargs["hoverinfo"] = "none";
    call.kwargs["showlegend"] = false;
    call.kwargs["legendgroup"] = "Quivers";
    call.add_scatter3d(fig);
}

void add_cones(py::handle fig, const Arrows &arrows, const char *color, py::handle sizeref, const char *hover) {
    static const char *const xyz[3] = {"x", "y", "z"};
    static const char *const uvw[3] = {"u", "v", "w"};
    TraceCall call;
    py::dict &kw = call.kwargs;
    put_xyz(call, arrows.tips, xyz);
    put_xyz(call, arrows.directions, uvw);
    kw["sizemode"] = "absolute";
    kw["sizeref"] = sizeref;
    kw["anchor"] = "tip";
    py::list scale;
    scale.append(color);
    scale.append(color);
    kw["colorscale"] = scale;
    kw["showscale"] = false;
    if (hover) {
        kw["hoverinfo"] = "text";
        kw["text"] = hover;
    } else {
        kw["hoverinfo"] = "none";
    }
    kw["showlegend"] = false;
    kw["legendgroup"] = "Quivers";
    call.add_cone(fig);
}

}  // namespace

py::object plot_quivers(py::object fig, py::object all_data, py::object quivers_size) {
    qv::GcPause gc_pause;  // many new objects, all kept
    py::object coords = entry(all_data, "NodeCoordDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object ele_axis = entry(all_data, "EleAxis");
    py::object family = entry(all_data, "TwoHeadElements");
    py::object dim = entry(all_data, "DimNumb");
    if (qv::equals_empty_list(family)) return py::none();
    if (qv::py_ne(dim, py::int_(3))) return py::none();

    // The arrow length: a fiftieth of the longest two-node element.
    VectorLength length;
    std::vector<py::object> tags;
    std::vector<Ends> ends;
    std::vector<Number> sizes;
    qv::for_each_item(family, [&](py::object tag) {
        plotkit::NodePair nodes = plotkit::first_two_nodes(qv::item_of(ele_tag_nodes, tag));
        Ends e{components_of(plotkit::coordinates_of(coords, nodes.i)),
               components_of(plotkit::coordinates_of(coords, nodes.j))};
        sizes.push_back(length.of_list({e.c1[0] - e.c0[0], e.c1[1] - e.c0[1], e.c1[2] - e.c0[2]}));
        tags.push_back(tag);
        ends.push_back(e);
    });
    Number arrow = Number(0.02) * max_of(sizes);

    Lists xy_lines, z_lines;
    Arrows x_arrows, y_arrows, z_arrows;
    const Number two = Number::of(py::int_(2));
    for (std::size_t e = 0; e < tags.size(); ++e) {
        Components mid;
        std::array<py::object, 3> mid_objects;
        for (int k = 0; k < 3; ++k) {
            mid[k] = (ends[e].c0[k] + ends[e].c1[k]) / two;
            mid_objects[k] = mid[k].object();
        }
        // An element whose axes the model does not give is left out; it
        // still counts for the arrow length.
        py::object axis[3];
        if (!local_axes(ele_axis, tags[e], axis)) continue;
        std::array<std::array<py::object, 3>, 3> direction;
        std::array<std::array<py::object, 3>, 3> tip;
        for (int a = 0; a < 3; ++a)
            for (int k = 0; k < 3; ++k) {
                direction[a][k] = qv::item_of_seq(axis[a], k);
                tip[a][k] = (mid[k] + Number::of(direction[a][k]) * arrow).object();
            }
        for (int k = 0; k < 3; ++k) {
            xy_lines[k].add(mid_objects[k]);
            xy_lines[k].add(tip[0][k]);
            xy_lines[k].add_none();
            xy_lines[k].add(mid_objects[k]);
            xy_lines[k].add(tip[1][k]);
            xy_lines[k].add_none();
            z_lines[k].add(mid_objects[k]);
            z_lines[k].add(tip[2][k]);
            z_lines[k].add_none();
        }
        Arrows *arrows[3] = {&x_arrows, &y_arrows, &z_arrows};
        for (int a = 0; a < 3; ++a)
            for (int k = 0; k < 3; ++k) {
                arrows[a]->tips[k].add(tip[a][k]);
                arrows[a]->tips[k].add_none();
                arrows[a]->directions[k].add(direction[a][k]);
                arrows[a]->directions[k].add_none();
            }
    }

    py::object sizeref = qv::steal(PyNumber_Multiply(quivers_size.ptr(), arrow.object().ptr()));
    add_lines(fig, xy_lines, "blue");
    add_lines(fig, z_lines, "red");
    add_cones(fig, x_arrows, "green", sizeref, nullptr);
    add_cones(fig, y_arrows, "blue", sizeref, nullptr);
    add_cones(fig, z_arrows, "red", sizeref, "Section Local Z Axis");
    return py::none();
}

}  // namespace glyphcore::overlays
