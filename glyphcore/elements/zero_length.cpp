// Zero-length elements ("Zero Elements"): two nodes at one place, shown by
// markers at both nodes with a label and hover text at node i, all in one
// trace "ZeroElements" ("ShadowZero" in the grey look). The update follows the
// displaced nodes and colours each marker by the last displacement limit
// state (threshold vector) that the node's displacement reaches.
#include "glyphcore/elements/elements.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/py_access.hpp"
#include "common/py_compare.hpp"
#include "common/py_text.hpp"
#include "glyphcore/plotkit/hover_text.hpp"
#include "glyphcore/plotkit/look.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/segment_points.hpp"
#include "glyphcore/plotkit/segment_styles.hpp"
#include "glyphcore/plotkit/style_map.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/plotkit/update_result.hpp"
#include "glyphcore/glyphcore.hpp"

namespace glyphcore::elements {

using namespace plotkit;

namespace {

// The one trace name that the plot adds, the update finds by name and frame mode lists. Both
// functions must agree on it, or update_traces changes no trace.
const char *const kTrace = "ZeroElements";
// look.names picks the trace name and legend group from these three names, so that the grey look
// gets its own name.
const TraceNames kNames = {kTrace, "Zero Elements", "ShadowZero"};
// Serves three uses. In the plot it is the first default handed to the style maps. In the update
// it colours each separator point, each node below every threshold, and the whole trace when there
// are no thresholds.
const char *const kRestColor = "rgba(0, 250, 250, 0.5)";

// Node i and node j of every element, in family order (fewer than two node
// tags raise IndexError).
SegmentPoints element_points(py::handle family, py::handle ele_tag_nodes, py::handle coords) {
    // Node coordinates come from `coords`, so the plot passes the drawing coordinates and the
    // update passes the displaced ones.
    SegmentPoints points;
    for (py::handle ele : family) {
        NodePair ends = first_two_nodes(qv::item_of(ele_tag_nodes, ele));
        points.add(coordinates_of(coords, ends.i), coordinates_of(coords, ends.j));
    }
    return points;
}

// A number as a double when that is exact (any float, ints below 2**53 in
// magnitude), for the plain comparison path.
std::optional<double> plain_number(PyObject *obj) {
    // Ints with magnitude up to 2**53 - 1 turn into a double without loss. Larger ints, such as
    // 2**60, get nullopt and are compared by the interpreter instead.
    static const qv::DoubleLimits limits = {(1LL << 53) - 1};
    double v;
    // v is read only when exact_double reports success.
    if (qv::exact_double(obj, limits, v)) return v;
    return std::nullopt;
}

// abs() through the interpreter, so a custom number type uses its own __abs__. A failure is raised
// as the Python error.
py::object absolute(py::handle value) {
    PyObject *result = PyNumber_Absolute(value.ptr());
    if (!result) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(result);
}

// a >= b by the interpreter's rich comparison. An error, such as an unorderable pair, is raised.
// Otherwise a result of 1 means true and 0 means false.
bool at_least(py::handle a, py::handle b) {
    int result = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_GE);
    if (result < 0) throw py::error_already_set();
    return result == 1;
}

// The displacement limit states: threshold vector p gives colour p of
// `collist`. Walked from the last vector to the first; a node takes the
// colour of the first vector it reaches.
class Thresholds {
public:
    // Turns the thresholds into a list or tuple once, so vector p can be read by index. A
    // non-sequence raises TypeError with the message given. Both caches start empty and are filled
    // per vector only when the walk first needs that vector.
    explicit Thresholds(py::handle thresholds)
        : vectors_(py::reinterpret_steal<py::object>(PySequence_Fast(thresholds.ptr(), "thresholds must be a sequence"))) {
        // reinterpret_steal of a failed PySequence_Fast gives a null object, and the pending error
        // is thrown here.
        if (!vectors_) throw py::error_already_set();
        count_ = PySequence_Fast_GET_SIZE(vectors_.ptr());
        limits_.resize(static_cast<std::size_t>(count_));
        // -1 marks a vector whose colour position has not been looked up yet.
        colour_position_.assign(static_cast<std::size_t>(count_), -1);
        // collist is read once from the module globals, so one Thresholds object sees the list as
        // it was at construction.
        colours_ = home().global("collist");
    }

    // Example with thresholds [[1,1,1],[5,5,5]]. Displacement [0,6,0] reaches vector 1 and gets
    // colour_at(1). [0,2,0] misses vector 1, reaches vector 0 and gets colour_at(0). [0.5,0,0]
    // reaches neither and gets the rest colour. With no vectors, the displacement is not read at
    // all.
    py::object colour_of(py::handle displacement) {
        if (count_ == 0) return py::str(kRestColor);
        // The displacement's components are fetched once and reused for every vector tested. A
        // non-iterable raises zip's TypeError.
        std::vector<py::object> components = items_of(displacement);
        for (Py_ssize_t p = count_ - 1; p >= 0; --p)
            if (reached(components, p)) return colour_at(p);
        return py::str(kRestColor);
    }

private:
    // A threshold component: tested unless it equals 0; reached by a
    // displacement component whose absolute value is at least its own.
    struct Limit {
        // Set only for a tested component that is not a plain number. It holds abs(t) as the
        // interpreter computes it.
        py::object absolute;
        std::optional<double> plain;  // |t| when t is a plain number
        // A zero component never makes its vector reached.
        bool tested = true;
    };

    // Copies the items into owned references, so they stay valid after `fast` is released.
    static std::vector<py::object> items_of(py::handle seq) {
        py::object fast = py::reinterpret_steal<py::object>(PySequence_Fast(seq.ptr(), ""));
        if (!fast) {
            // zip()'s own message for an object it cannot iterate
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, "'%.200s' object is not iterable", Py_TYPE(seq.ptr())->tp_name);
            throw py::error_already_set();
        }
        Py_ssize_t n = PySequence_Fast_GET_SIZE(fast.ptr());
        PyObject **items = PySequence_Fast_ITEMS(fast.ptr());
        std::vector<py::object> out;
        out.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t k = 0; k < n; ++k) out.push_back(py::reinterpret_borrow<py::object>(items[k]));
        return out;
    }

    // Builds the Limit list for vector p on first use and caches it. Vectors below the one a walk
    // stops at are never built.
    const std::vector<Limit> &limits(Py_ssize_t p) {
        std::optional<std::vector<Limit>> &slot = limits_[static_cast<std::size_t>(p)];
        if (!slot) {
            std::vector<Limit> made;
            py::int_ zero(0);
            for (const py::object &t : items_of(PySequence_Fast_GET_ITEM(vectors_.ptr(), p))) {
                Limit limit;
                // A plain component is stored as its absolute value, so -3 gives 3.0. Both 0.0 and
                // -0.0 are left untested.
                if (std::optional<double> v = plain_number(t.ptr())) {
                    limit.tested = *v != 0.0;
                    limit.plain = std::fabs(*v);
                } else {
                    // A non-plain component is untested when it equals int 0, so a zero Fraction
                    // counts as zero. Otherwise its abs() is computed once, here.
                    limit.tested = !qv::equals(t, zero);
                    if (limit.tested) limit.absolute = absolute(t);
                }
                made.push_back(std::move(limit));
            }
            slot = std::move(made);
        }
        return *slot;
    }

    // Pairs components with limits up to the shorter length, as zip does. Vector p is reached as
    // soon as any tested pair has abs(component) >= abs(limit).
    bool reached(const std::vector<py::object> &components, Py_ssize_t p) {
        const std::vector<Limit> &limit = limits(p);
        std::size_t pairs = std::min(components.size(), limit.size());
        for (std::size_t k = 0; k < pairs; ++k) {
            const Limit &t = limit[k];
            if (!t.tested) continue;
            std::optional<double> d = plain_number(components[k].ptr());
            // Only when both values are plain is the test a C++ double comparison. A NaN limit is
            // then never reached, since >= NaN is false.
            if (d && t.plain) {
                if (std::fabs(*d) >= *t.plain) return true;
                continue;
            }
            // Otherwise the interpreter compares the two values. For example, a component of 2**60
            // against a limit of 1.5 compares abs(2**60) >= 1.5.
            py::object abs_t = t.plain ? py::object(py::float_(*t.plain)) : t.absolute;
            if (at_least(absolute(components[k]), abs_t)) return true;
        }
        return false;
    }

    // collist[p'], p' the position of the first vector equal to vector p;
    // taken cyclically when there are more limit states than colours.
    py::object colour_at(Py_ssize_t p) {
        // PySequence_Index uses ==, so a vector equal to an earlier one shares that one's colour.
        // With [[1,1,1],[2,2,2],[1,1,1]], vector 2 takes collist[0]. The found position is cached
        // per vector.
        Py_ssize_t &position = colour_position_[static_cast<std::size_t>(p)];
        if (position < 0) {
            position = PySequence_Index(vectors_.ptr(), PySequence_Fast_GET_ITEM(vectors_.ptr(), p));
            if (position < 0) throw py::error_already_set();
        }
        // The length of collist is read on every call, because it is a live object.
        Py_ssize_t n = PyObject_Length(colours_.ptr());
        if (n < 0) throw py::error_already_set();
        // An empty collist raises the same IndexError that list indexing would.
        if (n == 0) {
            PyErr_SetString(PyExc_IndexError, "list index out of range");
            throw py::error_already_set();
        }
        // The position wraps around. With 3 colours, position 4 takes collist[1].
        return qv::item_of_seq(colours_, position % n);
    }

    // The thresholds as a list or tuple, indexed by limit state p.
    py::object vectors_;
    Py_ssize_t count_ = 0;
    // Slot p stays empty until limits(p) first builds it.
    std::vector<std::optional<std::vector<Limit>>> limits_;
    std::vector<Py_ssize_t> colour_position_;
    // The module's collist, as read at construction.
    py::object colours_;
};

}  // namespace

// Adds one scatter3d trace for the whole family and always returns None. An empty family leaves
// the figure unchanged.
py::object plot_zero_length_elements(py::object fig, py::object all_data, const FamilyOptions &options) {
    // The node markers are drawn whatever draw_nodes says, and zero-length
    // elements show no node user data.
    py::object family = entry(all_data, "ZeroElements");
    // An empty family of another type gets past this check and is stopped later by the
    // points.empty() check.
    if (qv::equals_empty_list(family)) return py::none();
    py::object coords = drawing_coordinates(all_data);
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    FamilyStyleMaps maps(options);

    SegmentPoints points = element_points(family, ele_tag_nodes, coords);
    maps.give_defaults(py::str(kRestColor), py::str("rgba(232, 5, 249, 0.5)"), py::int_(8));

    const bool node_labels = options.node_labels();
    const bool ele_labels = options.element_labels();
    const bool hover = options.hover();
    // The element user texts that element_hover_text adds to each element's hover text.
    UserTexts ele_users(options.elements_data_tag, options.elements_data);

    // Separator points are blue and of size 8, whatever the maps hold.
    py::str blue("blue");
    py::int_ separator_size(8);
    SegmentStyles styles(maps.node_colors, maps.ele_colors, maps.node_sizes, blue, separator_size);
    std::vector<py::object> text, text_position, hover_text;
    py::str top_right("top right"), middle_center("middle center");
    py::object none = py::none();
    // Each element gets three entries in text, text_position and, when hover is on, hover_text.
    // The order is node i, node j, then separator. Only node i carries a label or hover text; the
    // other two get None.
    for (py::handle ele : family) {
        NodePair ends = exactly_two_nodes(qv::item_of(ele_tag_nodes, ele));
        styles.add(ele, ends.i, ends.j);

        // Example with nodes 3 and 7 and element 12. With both label kinds on, the label is
        // "3-7\nEl:12". With only element labels, it is "\nEl:12".
        std::string label;
        if (node_labels) {
            qv::append_str_of(label, ends.i);
            label += "-";
            qv::append_str_of(label, ends.j);
        }
        if (ele_labels) {
            label += "\nEl:";
            qv::append_str_of(label, ele);
        }
        text.push_back(text_object(label));
        text.push_back(none);
        text.push_back(none);
        text_position.push_back(top_right);
        text_position.push_back(top_right);
        text_position.push_back(middle_center);
        // With hover off, hover_text stays empty, and it is still passed to put_texts below.
        if (hover) {
            hover_text.push_back(element_hover_text("ZElementTag ", ele, ends.i, ends.j, ele_users));
            hover_text.push_back(none);
            hover_text.push_back(none);
        }
    }

    // A family whose elements all add no points adds no trace.
    if (points.empty()) return py::none();
    const Look look = options.look();
    TraceCall call;
    py::dict &kw = call.kwargs;
    // The x, y and z lists of the points go straight into the trace arguments.
    kw.attr("update")(points.xyz());
    kw["mode"] = "lines+markers+text";
    py::dict marker;
    marker["size"] = styles.node_size.for_plotly();
    look.put_colours(call, marker, "marker.color", styles.node_color);
    kw["marker"] = marker;
    if (node_labels || ele_labels) {
        call.put_texts(kw, "text", "text", qv::list_of(text), TextCheck::FreeText);
    } else {
        // Without labels, every point gets an empty string in place of its label or None, and the
        // list keeps the same length.
        std::vector<py::object> blank(text.size(), py::str(""));
        call.put_texts(kw, "text", "text", qv::list_of(blank), TextCheck::FreeText);
    }
    call.put_texts(kw, "textposition", "textposition", qv::list_of(text_position), TextCheck::AllowedValues);
    kw["textfont"] = balto_font("rgba(30, 170, 160, 1)");
    // The line starts as solid grey at the elements width. look.put_colours then places the
    // element colours under line.color.
    py::dict line_style = solid_line(py::str(kGrey), options.elements_width);
    look.put_colours(call, line_style, "line.color", styles.ele_color);
    kw["line"] = line_style;
    const NamesInLook names = look.names(kNames);
    kw["name"] = names.name;
    // With hover off the hover box is switched off, and the empty hovertext list is not shown.
    kw["hoverinfo"] = hover ? "text" : "none";
    call.put_texts(kw, "hovertext", "hovertext", qv::list_of(hover_text), TextCheck::FreeText);
    kw["hoverlabel"] = hover_label("rgba(0, 0, 0, 1)", "rgba(0, 255, 230, 1)", "rgba(255, 255, 255, 1)");
    kw["showlegend"] = false;
    kw["legendgroup"] = names.legend_group;
    call.add_scatter3d(fig);
    return py::none();
}

// Moves the trace named kTrace to the displaced coordinates and recolours its markers. In frame
// mode it returns the new trace for the frame instead of changing the figure.
py::object update_zero_length_element(py::object fig, py::object all_data, py::object tresholdslist) {
    py::object family = entry(all_data, "ZeroElements");
    if (qv::equals_empty_list(family)) return no_traces();
    py::object displacements = entry(all_data, "NodeDispDict");
    py::object coords = entry(all_data, "NodeCoordDispDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");

    py::object colours;
    // Per-point colours are built only when there are thresholds and displacements. Otherwise a
    // single colour string applies to every marker.
    if (!qv::equals_none(tresholdslist) && !qv::equals_empty_list(tresholdslist) && !qv::equals_none(displacements)) {
        Thresholds thresholds(tresholdslist);
        std::vector<py::object> per_point;
        py::str rest(kRestColor);
        // Three colours per element: node i, node j, then the separator in the rest colour. This
        // is the order the plot gives its texts.
        for (py::handle ele : family) {
            NodePair ends = exactly_two_nodes(qv::item_of(ele_tag_nodes, ele));
            per_point.push_back(thresholds.colour_of(qv::item_of(displacements, ends.i)));
            per_point.push_back(thresholds.colour_of(qv::item_of(displacements, ends.j)));
            per_point.push_back(rest);
        }
        colours = qv::list_of(per_point);
    } else {
        colours = py::str(kRestColor);
    }

    // Built from NodeCoordDispDict, so the markers follow the displaced nodes.
    SegmentPoints points = element_points(family, ele_tag_nodes, coords);
    const bool frame_mode = is_frame_mode(fig);
    // In frame mode an empty family still yields an empty scatter3d under kTrace, so the frame
    // keeps that trace. Outside frame mode nothing changes.
    if (points.empty()) return frame_mode ? py::object(frame_traces({kTrace}, {empty_scatter3d()})) : py::none();
    py::dict moved = points.xyz();
    py::dict marker;
    marker["color"] = colours;
    moved["marker"] = marker;
    // Frame mode builds a new trace, while the normal mode changes the existing trace in place by
    // name.
    if (frame_mode) return frame_traces({kTrace}, {new_scatter3d(moved)});
    update_traces(fig, moved, by_name(kTrace));
    return py::none();
}

}  // namespace glyphcore::elements
