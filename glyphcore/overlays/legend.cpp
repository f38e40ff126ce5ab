// Legend entries: one legend-only trace per family that the model holds, in
// the legend group of that family's traces, so that clicking the entry shows
// or hides the whole family. An entry is a single point without coordinates
// and draws nothing in the scene.
#include "common/py_compare.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/update_result.hpp"
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/model_lookup.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/tag_set.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using plotkit::entry;

// Look sets both the trace mode and the style key: Line gives mode "lines" with a "line" dict, and
// Marker gives "markers" with a "marker" dict, so the legend swatch is drawn as a line or as a
// dot.
enum class Look { Line, Marker };

// Each axis gets the one-item list [None], so the scatter3d trace has one point and no
// coordinates; showlegend and legendgroup tie the entry to the family's traces.
void add_entry(py::handle fig, const char *name, const char *group, Look look, py::object color) {
    py::dict kwargs;
    // A new list is made for each axis, so x, y and z never share one list object.
    for (const char *axis : {"x", "y", "z"}) {
        py::list nothing;
        nothing.append(py::none());
        kwargs[axis] = nothing;
    }
    kwargs["mode"] = look == Look::Line ? "lines" : "markers";
    py::dict style;
    style["color"] = color;
    kwargs[look == Look::Line ? "line" : "marker"] = style;
    kwargs["name"] = name;
    kwargs["showlegend"] = true;
    kwargs["legendgroup"] = group;
    fig.attr("add_trace")(plotkit::new_scatter3d(kwargs));
}

// Overload for a colour given as C text, wrapped in a str; the object overload takes colours such
// as the "collist" item.
void add_entry(py::handle fig, const char *name, const char *group, Look look, const char *color) {
    add_entry(fig, name, group, look, py::str(color));
}

// family != []
bool differs_from_empty_list(py::handle family) {
    // An exact list is answered from its size with no comparison; anything else is compared with
    // != [], so an empty tuple still counts as differing.
    if (PyList_CheckExact(family.ptr())) return PyList_GET_SIZE(family.ptr()) != 0;
    return qv::py_ne(family, py::list());
}

// Only the first item is fetched; for a dict that means one key is enough, whatever its value, and
// an error raised while iterating is rethrown.
bool yields_something(py::handle values) {
    py::object it = qv::steal(PyObject_GetIter(values.ptr()));
    PyObject *first = PyIter_Next(it.ptr());
    if (first) {
        Py_DECREF(first);
        return true;
    }
    if (PyErr_Occurred()) throw py::error_already_set();
    return false;
}

}  // namespace

py::object plot_legend(py::object fig, py::object all_data, py::object plot_integration_points,
                       py::object plot_fibers) {
    py::object retained = entry(all_data, "RetainedNodes");
    py::object locations = entry(all_data, "EleSectionLocations");
    py::object fibers = entry(all_data, "EleFiberData");
    py::object nodes = entry(all_data, "NodesTags");
    py::object element_nodes = entry(all_data, "AllEleNodes");
    py::object zero = entry(all_data, "ZeroElements");
    py::object two_head = entry(all_data, "TwoHeadElements");
    py::object shell = entry(all_data, "ShellElements");
    py::object volume = entry(all_data, "VolumeElements");

    if (yields_something(retained)) add_entry(fig, "Constrained", "Constrained", Look::Line, "brown");

    // some_value runs before the flag is checked, so the scan of the locations happens even when
    // plot_integration_points is off.
    if (some_value(locations, [](py::handle v) { return qv::py_ne(v, py::none()); }) &&
        qv::equals_true(plot_integration_points))
        add_entry(fig, "IP Points", "IP Points", Look::Marker, "rgba(153, 0, 0, 1)");

    // The colour is item 0 of the module global "collist", read at the time of this call.
    if (some_value(fibers, [](py::handle v) { return qv::py_ne(v, py::list()); }) && qv::equals_true(plot_fibers))
        add_entry(fig, "Fiber Sections", "Fiber Sections", Look::Marker,
                  qv::item_of_seq(home().global("collist"), 0));

    // Built once, so that each node's question is a set lookup when AllEleNodes is a long list of
    // plain tags.
    TagSet in_elements(element_nodes);
    bool free_node = false;
    // The flag only skips further lookups; the loop still visits every node tag.
    qv::for_each_item(nodes, [&](py::object tag) {
        if (!free_node && !in_elements.contains(tag)) free_node = true;
    });
    // The Free Nodes entry joins the group "Nodes", not a group of its own name.
    if (free_node) add_entry(fig, "Free Nodes", "Nodes", Look::Line, "black");

    // The family entries follow in this order, each only when its family is not [].
    if (differs_from_empty_list(zero))
        add_entry(fig, "Zero Elements", "Zero Elements", Look::Marker, "rgba(0, 250, 250, 0.5)");
    if (differs_from_empty_list(two_head)) add_entry(fig, "Frame Elements", "Frame Elements", Look::Line, "black");
    if (differs_from_empty_list(shell))
        add_entry(fig, "Shell Elements", "Shell Elements", Look::Line, "rgba(0,150,0,0.5)");
    if (differs_from_empty_list(volume))
        add_entry(fig, "Volume Elements", "Volume Elements", Look::Line, "rgba(0, 218, 245, 0.35)");
    return py::none();
}

}  // namespace glyphcore::overlays
