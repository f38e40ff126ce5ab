// Integration points: a small dark-red marker at every section location of
// an element, on the straight line between its two nodes at the location's
// distance from the first node, with a hover text that tells the element, its
// length, the point's location, weight and section tag, and the element's
// whole lists of them. One unnamed trace in the legend group "IP Points".
#include <string>

#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/model_lookup.hpp"
#include "glyphcore/overlays/number_column.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/py_number.hpp"
#include "glyphcore/overlays/vector_length.hpp"
#include "common/gc_pause.hpp"
#include "common/py_text.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using plotkit::entry;

// Steps through three iterables side by side, as zip does.
class Zip3 {
public:
    Zip3(py::handle a, py::handle b, py::handle c)
        : iters_{qv::steal(PyObject_GetIter(a.ptr())), qv::steal(PyObject_GetIter(b.ptr())), qv::steal(PyObject_GetIter(c.ptr()))} {}

    bool next(py::object (&items)[3]) {
        for (int k = 0; k < 3; ++k) {
            PyObject *item = PyIter_Next(iters_[k].ptr());
            if (!item) {
                if (PyErr_Occurred()) throw py::error_already_set();
                return false;
            }
            items[k] = py::reinterpret_steal<py::object>(item);
        }
        return true;
    }

private:
    py::object iters_[3];
};

// What an element needs to place its points: its first node, the unit vector
// towards its second node and its length.
struct Axis {
    Components start, direction;
    Number length;
};

// The element's two nodes and their distance; false for an element that
// cannot carry points (not exactly two nodes, or both at one place).
bool element_axis(py::handle coords, py::handle nodes, const VectorLength &length, bool own_vec, Axis &out) {
    if (qv::length_of(nodes) != 2) return false;
    plotkit::NodePair ends = plotkit::exactly_two_nodes(nodes);
    py::object p1 = qv::item_of(coords, ends.i), p2 = qv::item_of(coords, ends.j);
    Components d;
    py::object vec;
    if (own_vec) {
        for (int k = 0; k < 3; ++k) {
            py::object b = qv::item_of_seq(p2, k), a = qv::item_of_seq(p1, k);
            d[k] = Number::of(b) - Number::of(a);
        }
        out.length = length.of_tuple(d);
    } else {
        vec = home().call("_Vec", p1, p2);
        for (int k = 0; k < 3; ++k) d[k] = Number::of(qv::item_of_seq(vec, k));
        out.length = length.of(d, vec);
    }
    if (out.length.is_zero()) return false;
    for (int k = 0; k < 3; ++k) {
        out.direction[k] = d[k] / out.length;
        out.start[k] = Number::of(qv::item_of_seq(p1, k));
    }
    return true;
}

}  // namespace

py::object plot_ipoints(py::object fig, py::object all_data) {
    qv::GcPause gc_pause;  // many new objects, all kept
    py::object coords = entry(all_data, "NodeCoordDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object locations = entry(all_data, "EleSectionLocations");
    py::object section_tags = entry(all_data, "EleSectionTag");
    py::object weights = entry(all_data, "EleIPWeights");

    if (!some_value(locations, [](py::handle value) { return !value.is_none(); })) return py::none();

    VectorLength length;
    const bool own_vec = home().is_own("_Vec");
    NumberColumn xx("XX"), yy("YY"), zz("ZZ");
    plotkit::TableColumn text("TXT");
    NumberColumn *columns[3] = {&xx, &yy, &zz};

    qv::for_each_item(locations.attr("items")(), [&](py::object item) {
        py::object tag = qv::item_of_seq(item, 0), locs = qv::item_of_seq(item, 1);
        if (locs.is_none()) return;
        // Elements that cannot carry points are left out: no locations, no
        // weights or section tags, not two nodes, or no length.
        if (qv::length_of(locs) == 0) return;
        py::object ele_weights = present_entry(weights, tag);
        py::object ele_sections = present_entry(section_tags, tag);
        if (!ele_weights || !ele_sections) return;
        Axis axis;
        if (!element_axis(coords, qv::item_of(ele_tag_nodes, tag), length, own_vec, axis)) return;

        std::string head = "ElemenTag: ";
        qv::append_str_of(head, tag);
        head += " with Total Length: ";
        append_text(head, axis.length);
        std::string tail = "<br><br>All Sections Location: ";
        qv::append_str_of(tail, locs);
        tail += "<br>All Sections Weight: ";
        qv::append_str_of(tail, ele_weights);
        tail += " <br>All Sections Tag: ";
        qv::append_str_of(tail, ele_sections);
        tail += " ";

        Zip3 points(locs, ele_weights, ele_sections);
        py::object step[3];
        while (points.next(step)) {
            Number at = Number::of(step[0]);
            for (int k = 0; k < 3; ++k) columns[k]->add(axis.start[k] + at * axis.direction[k]);
            std::string hover = head;
            hover += "<br>Section Location: ";
            qv::append_str_of(hover, step[0]);
            hover += " <br>Section Weight: ";
            qv::append_str_of(hover, step[1]);
            hover += " <br>Section Tag: ";
            qv::append_str_of(hover, step[2]);
            hover += " ";
            hover += tail;
            text.add(plotkit::text_object(hover));
        }
    });
    if (text.empty()) return py::none();

    plotkit::TraceCall call;
    py::dict &kw = call.kwargs;
    kw["x"] = xx.for_plotly();
    kw["y"] = yy.for_plotly();
    kw["z"] = zz.for_plotly();
    kw["mode"] = "markers";
    py::dict marker;
    marker["size"] = 4;
    marker["color"] = "rgba(153, 0, 0, 1)";
    kw["marker"] = marker;
    kw["hoverinfo"] = "text";
    call.put_texts(kw, "hovertext", "hovertext", text.for_plotly(), plotkit::TextCheck::FreeText);
    kw["hoverlabel"] = plotkit::hover_label("rgba(204, 0, 0, 1)", "rgba(0, 0, 0, 1)", "rgba(255, 255, 255, 1)");
    kw["showlegend"] = false;
    kw["legendgroup"] = "IP Points";
    call.add_scatter3d(fig);
    return py::none();
}

}  // namespace glyphcore::overlays
