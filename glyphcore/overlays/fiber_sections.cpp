// Fiber sections of a 3-D model: every fiber of every section a small marker
// at its place in space, coloured by its material, all in one trace
// "FiberPoints" of the legend group "Fiber Sections". A section is placed on
// the element axis at its location, its fibers shifted so that their
// area-weighted centroid lies on that axis.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/py_compare.hpp"
#include "glyphcore/elements/model_entries.hpp"
#include "glyphcore/elements/table_column.hpp"
#include "glyphcore/elements/trace_call.hpp"
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/model_lookup.hpp"
#include "glyphcore/overlays/number_column.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/py_number.hpp"
#include "glyphcore/readers/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using elements::entry;
using readers::item_of_seq;
using readers::length_of;
using readers::steal;

// Six values per fiber: y, z, area, material tag, stress, strain.
constexpr std::size_t kFiberValues = 6;

// Values at positions `first`, first + 6, ... of a section's share.
std::vector<Number> every_sixth(PyObject *const *share, std::size_t size, std::size_t first) {
    std::vector<Number> out;
    for (std::size_t p = first; p < size; p += kFiberValues) out.push_back(Number::of(share[p]));
    return out;
}

// sum(a * b for a, b in zip(values, areas)) / total
Number weighted_mean(const std::vector<Number> &values, const std::vector<Number> &areas, const Number &total) {
    std::vector<Number> products;
    const std::size_t n = std::min(values.size(), areas.size());
    products.reserve(n);
    for (std::size_t i = 0; i < n; ++i) products.push_back(values[i] * areas[i]);
    return sum_of(products) / total;
}

// The fiber points drawn so far.
struct FiberPoints {
    NumberColumn xx{"xx"}, yy{"yy"}, zz{"zz"};
    elements::TableColumn colors{"PointColors"};
};

// The colour of every material tag of a section: the distinct tags numbered
// 0, 1, ... in the order a set of them gives, each number an entry of
// `collist`. The module global is rebound to a longer list (the list
// repeated) when the section has more distinct tags than it has colours.
std::vector<py::object> material_colors(PyObject *const *share, std::size_t size) {
    std::vector<PyObject *> tags;
    for (std::size_t p = 3; p < size; p += kFiberValues) tags.push_back(share[p]);
    py::tuple tag_tuple(tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Py_INCREF(tags[i]);
        PyTuple_SET_ITEM(tag_tuple.ptr(), static_cast<Py_ssize_t>(i), tags[i]);
    }
    py::object distinct = steal(PySet_New(tag_tuple.ptr()));
    py::dict number;
    Py_ssize_t n = 0;
    readers::for_each_item(distinct, [&](py::object tag) { readers::set_item(number, tag, py::int_(n++)); });

    py::object colours = home().global("collist");
    Py_ssize_t available = length_of(colours);
    if (available < n) {
        if (available == 0) {
            PyErr_SetString(PyExc_ZeroDivisionError, "division by zero");
            throw py::error_already_set();
        }
        py::int_ times(n / available + 1);
        colours = steal(PyNumber_Multiply(colours.ptr(), times.ptr()));
        home().bind("collist", colours);
    }
    std::vector<py::object> out;
    out.reserve(tags.size());
    for (PyObject *tag : tags) {
        PyObject *index = PyDict_GetItemWithError(number.ptr(), tag);
        if (!index) throw py::error_already_set();
        out.push_back(item_of_seq(colours, PyLong_AsSsize_t(index)));
    }
    return out;
}

// One element's local axes and first node, as numbers.
struct ElementFrame {
    std::vector<Number> origin, x, y, z;
};

// One section: its share of the element's fiber values, placed at `location`.
void draw_section(PyObject *const *share, std::size_t size, const Number &location, const ElementFrame &frame,
                  FiberPoints &out) {
    std::vector<Number> y = every_sixth(share, size, 0);
    std::vector<Number> z = every_sixth(share, size, 1);
    std::vector<Number> area = every_sixth(share, size, 2);
    Number total = sum_of(area);
    // A section without area has no centroid: it is left out.
    if (total.is_zero()) return;
    Number y_bar = weighted_mean(y, area, total);
    for (Number &v : y) v = v - y_bar;
    Number z_bar = weighted_mean(z, area, total);
    for (Number &v : z) v = v - z_bar;
    std::vector<py::object> colors = material_colors(share, size);

    std::vector<Number> at;
    const std::size_t along = std::min(frame.origin.size(), frame.x.size());
    for (std::size_t j = 0; j < along; ++j) at.push_back(frame.origin[j] + location * frame.x[j]);

    const std::size_t fibers = std::min({y.size(), z.size(), colors.size()});
    const std::size_t components = std::min({at.size(), frame.y.size(), frame.z.size()});
    if (fibers > 0 && components < 3) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        throw py::error_already_set();
    }
    NumberColumn *columns[3] = {&out.xx, &out.yy, &out.zz};
    for (std::size_t i = 0; i < fibers; ++i) {
        for (int j = 0; j < 3; ++j) columns[j]->add(at[j] + y[i] * frame.y[j] + z[i] * frame.z[j]);
        out.colors.add(colors[i]);
    }
}

// The element's fiber values as an array of items.
class FiberValues {
public:
    explicit FiberValues(py::handle values) {
        PyObject *seq = values.ptr();
        seq_ = PyList_CheckExact(seq) || PyTuple_CheckExact(seq) ? py::reinterpret_borrow<py::object>(values)
                                                                 : steal(PySequence_List(seq));
    }
    std::size_t size() const { return static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq_.ptr())); }
    PyObject *const *items() const { return PySequence_Fast_ITEMS(seq_.ptr()); }

private:
    py::object seq_;
};

void draw_element(py::handle tag, py::handle locations, py::handle coords, py::handle ele_tag_nodes,
                  py::handle fiber_data, py::handle ele_axis, FiberPoints &out) {
    py::object first_node = item_of_seq(readers::item_of(ele_tag_nodes, tag), 0);
    py::object origin = readers::item_of(coords, first_node);
    // An element whose local axes the model does not give is left out.
    py::object axes = present_entry(ele_axis, tag);
    if (!axes || length_of(axes) < 3) return;
    ElementFrame frame{numbers_of(origin), numbers_of(item_of_seq(axes, 0)), numbers_of(item_of_seq(axes, 1)),
                       numbers_of(item_of_seq(axes, 2))};
    const std::size_t sections = static_cast<std::size_t>(length_of(locations));

    py::object values;
    bool no_values = false;
    std::unique_ptr<FiberValues> fibers;
    std::size_t k = 0;
    readers::for_each_item(locations, [&](py::object location) {
        ++k;
        if (!values) {
            values = readers::item_of(fiber_data, tag);
            no_values = qv::equals_empty_list(values);
            if (!no_values) fibers = std::make_unique<FiberValues>(values);
        }
        if (no_values) return;
        const std::size_t per_section = fibers->size() / sections;
        const std::size_t begin = std::min((k - 1) * per_section, fibers->size());
        const std::size_t end = std::min(k * per_section, fibers->size());
        // A share shorter than one fiber holds no section.
        if (end - begin < kFiberValues) return;
        draw_section(fibers->items() + begin, end - begin, Number::of(location), frame, out);
    });
}

}  // namespace

py::object plot_fiber_section(py::object fig, py::object all_data) {
    py::object dim = entry(all_data, "DimNumb");
    if (qv::py_ne(dim, py::int_(3))) return py::none();
    py::object coords = entry(all_data, "NodeCoordDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object locations = entry(all_data, "EleSectionLocations");
    py::object fiber_data = entry(all_data, "EleFiberData");
    py::object ele_axis = entry(all_data, "EleAxis");

    bool any = false;
    readers::for_each_item(fiber_data.attr("values")(),
                           [&](py::object value) { any = any || !qv::equals_empty_list(value); });
    if (!any) return py::none();

    FiberPoints points;
    readers::for_each_item(locations.attr("items")(), [&](py::object item) {
        py::object tag = item_of_seq(item, 0), locs = item_of_seq(item, 1);
        if (locs.is_none()) return;
        draw_element(tag, locs, coords, ele_tag_nodes, fiber_data, ele_axis, points);
    });
    if (points.colors.empty()) return py::none();

    elements::TraceCall call;
    py::dict &kw = call.kwargs;
    kw["x"] = points.xx.for_plotly();
    kw["y"] = points.yy.for_plotly();
    kw["z"] = points.zz.for_plotly();
    kw["mode"] = "markers";
    py::dict marker;
    marker["size"] = 2;
    call.put_texts(marker, "color", "marker.color", points.colors.for_plotly(), elements::TextCheck::AllowedValues);
    kw["marker"] = marker;
    kw["name"] = "FiberPoints";
    kw["hoverinfo"] = "text";
    kw["hovertext"] = "";
    kw["showlegend"] = false;
    kw["legendgroup"] = "Fiber Sections";
    call.add_trace(fig);
    return py::none();
}

}  // namespace glyphcore::overlays
