// Fiber sections of a 3-D model: every fiber of every section a small marker
// at its place in space, coloured by its material, all in one trace
// "FiberPoints" of the legend group "Fiber Sections". A section is placed on
// the element axis at its location, its fibers shifted so that their
// area-weighted centroid lies on that axis.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/gc_pause.hpp"
#include "common/py_compare.hpp"
#include "glyphcore/plotkit/model_entries.hpp"
#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/plotkit/trace_call.hpp"
#include "glyphcore/glyphcore.hpp"
#include "glyphcore/overlays/model_lookup.hpp"
#include "glyphcore/overlays/number_column.hpp"
#include "glyphcore/overlays/overlays.hpp"
#include "glyphcore/overlays/py_number.hpp"
#include "common/py_access.hpp"

namespace glyphcore::overlays {

namespace {

using plotkit::entry;

// Six values per fiber: y, z, area, material tag, stress, strain.
constexpr std::size_t kFiberValues = 6;

// The fiber points drawn so far.
struct FiberPoints {
    NumberColumn xx{"xx"}, yy{"yy"}, zz{"zz"};
    plotkit::TableColumn colors{"PointColors"};
};

// One element's local axes and first node, as numbers.
struct ElementFrame {
    std::vector<Number> origin, x, y, z;
};

// A float that equals only floats of its value (not a NaN).
bool plain_float(PyObject *o) { return PyFloat_CheckExact(o) && !std::isnan(PyFloat_AS_DOUBLE(o)); }

// Draws the sections one after another; its working lists are kept from one
// section to the next.
class SectionDrawer {
public:
    explicit SectionDrawer(FiberPoints &out) : out_(out) {}

    // One section: its share of the element's fiber values, placed at
    // `location` along the element.
    void draw(PyObject *const *share, std::size_t size, const Number &location, const ElementFrame &frame);

private:
    // Values at positions `first`, first + 6, ... of the share.
    void every_sixth(std::vector<Number> &out, std::size_t first) const {
        out.clear();
        for (std::size_t p = first; p < size_; p += kFiberValues) out.push_back(Number::of(share_[p]));
    }
    // sum(v * a for v, a in zip(values, area)) / total
    Number weighted_mean(const std::vector<Number> &values, const Number &total);
    void material_colors();
    void number_materials(py::handle distinct);

    FiberPoints &out_;
    PyObject *const *share_ = nullptr;
    std::size_t size_ = 0;
    std::vector<Number> y_, z_, area_, products_, at_;
    std::vector<PyObject *> tags_;
    // The material numbers of the section: by value while every tag is a
    // plain float and there are few of them, else in a dictionary.
    std::vector<double> float_tags_;
    py::dict numbers_;
    py::object colours_;                 // collist as the section found or made it
    std::vector<PyObject *> colors_;     // entries of colours_, one per fiber
};

Number SectionDrawer::weighted_mean(const std::vector<Number> &values, const Number &total) {
    products_.clear();
    const std::size_t n = std::min(values.size(), area_.size());
    for (std::size_t i = 0; i < n; ++i) products_.push_back(values[i] * area_[i]);
    return sum_of(products_) / total;
}

// The distinct tags numbered 0, 1, ... in the order a set of them gives.
void SectionDrawer::number_materials(py::handle distinct) {
    constexpr std::size_t kFewTags = 16;
    float_tags_.clear();
    numbers_ = py::dict();
    bool by_value = static_cast<std::size_t>(PySet_GET_SIZE(distinct.ptr())) <= kFewTags;
    Py_ssize_t n = 0;
    qv::for_each_item(distinct, [&](py::object tag) {
        if (by_value && plain_float(tag.ptr())) float_tags_.push_back(PyFloat_AS_DOUBLE(tag.ptr()));
        else by_value = false;
        qv::set_item(numbers_, tag, py::int_(n++));
    });
    if (!by_value) float_tags_.clear();
}

// The colour of every material tag of the section: entry `number` of
// `collist`. The module global is rebound to a longer list (the list
// repeated) when the section has more distinct tags than it has colours.
void SectionDrawer::material_colors() {
    tags_.clear();
    bool floats = true;
    for (std::size_t p = 3; p < size_; p += kFiberValues) {
        tags_.push_back(share_[p]);
        floats = floats && plain_float(share_[p]);
    }
    py::list tag_list(tags_.size());
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        Py_INCREF(tags_[i]);
        PyList_SET_ITEM(tag_list.ptr(), static_cast<Py_ssize_t>(i), tags_[i]);
    }
    py::object distinct = qv::steal(PySet_New(tag_list.ptr()));
    number_materials(distinct);
    const Py_ssize_t n = PySet_GET_SIZE(distinct.ptr());

    colours_ = home().global("collist");
    Py_ssize_t available = qv::length_of(colours_);
    if (available < n) {
        if (available == 0) {
            PyErr_SetString(PyExc_ZeroDivisionError, "division by zero");
            throw py::error_already_set();
        }
        py::int_ times(n / available + 1);
        colours_ = qv::steal(PyNumber_Multiply(colours_.ptr(), times.ptr()));
        home().bind("collist", colours_);
    }
    colors_.clear();
    const bool by_value = floats && !float_tags_.empty();
    for (PyObject *tag : tags_) {
        Py_ssize_t number = -1;
        if (by_value) {
            const double v = PyFloat_AS_DOUBLE(tag);
            for (std::size_t k = 0; k < float_tags_.size() && number < 0; ++k)
                if (float_tags_[k] == v) number = static_cast<Py_ssize_t>(k);
        } else {
            PyObject *index = PyDict_GetItemWithError(numbers_.ptr(), tag);
            if (!index) throw py::error_already_set();
            number = PyLong_AsSsize_t(index);
        }
        // Held by colours_ (a list keeps its items, and colours_ the list).
        colors_.push_back(qv::item_of_seq(colours_, number).ptr());
    }
}

void SectionDrawer::draw(PyObject *const *share, std::size_t size, const Number &location, const ElementFrame &frame) {
    share_ = share;
    size_ = size;
    every_sixth(y_, 0);
    every_sixth(z_, 1);
    every_sixth(area_, 2);
    Number total = sum_of(area_);
    // A section without area has no centroid: it is left out.
    if (total.is_zero()) return;
    Number y_bar = weighted_mean(y_, total);
    for (Number &v : y_) v = v - y_bar;
    Number z_bar = weighted_mean(z_, total);
    for (Number &v : z_) v = v - z_bar;
    material_colors();

    at_.clear();
    const std::size_t along = std::min(frame.origin.size(), frame.x.size());
    for (std::size_t j = 0; j < along; ++j) at_.push_back(frame.origin[j] + location * frame.x[j]);

    const std::size_t fibers = std::min({y_.size(), z_.size(), colors_.size()});
    const std::size_t components = std::min({at_.size(), frame.y.size(), frame.z.size()});
    if (fibers > 0 && components < 3) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        throw py::error_already_set();
    }
    NumberColumn *columns[3] = {&out_.xx, &out_.yy, &out_.zz};
    for (std::size_t i = 0; i < fibers; ++i) {
        for (int j = 0; j < 3; ++j) columns[j]->add(at_[j] + y_[i] * frame.y[j] + z_[i] * frame.z[j]);
        out_.colors.add(colors_[i]);
    }
}

// The element's fiber values as an array of items.
class FiberValues {
public:
    explicit FiberValues(py::handle values) {
        PyObject *seq = values.ptr();
        seq_ = PyList_CheckExact(seq) || PyTuple_CheckExact(seq) ? py::reinterpret_borrow<py::object>(values)
                                                                 : qv::steal(PySequence_List(seq));
    }
    std::size_t size() const { return static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq_.ptr())); }
    PyObject *const *items() const { return PySequence_Fast_ITEMS(seq_.ptr()); }

private:
    py::object seq_;
};

void draw_element(py::handle tag, py::handle locations, py::handle coords, py::handle ele_tag_nodes,
                  py::handle fiber_data, py::handle ele_axis, SectionDrawer &drawer) {
    py::object first_node = qv::item_of_seq(qv::item_of(ele_tag_nodes, tag), 0);
    py::object origin = qv::item_of(coords, first_node);
    // An element whose local axes the model does not give is left out.
    py::object axes[3];
    if (!local_axes(ele_axis, tag, axes)) return;
    ElementFrame frame{numbers_of(origin), numbers_of(axes[0]), numbers_of(axes[1]), numbers_of(axes[2])};
    const std::size_t sections = static_cast<std::size_t>(qv::length_of(locations));

    py::object values;
    bool no_values = false;
    std::unique_ptr<FiberValues> fibers;
    std::size_t k = 0;
    qv::for_each_item(locations, [&](py::object location) {
        ++k;
        if (!values) {
            values = qv::item_of(fiber_data, tag);
            no_values = qv::equals_empty_list(values);
            if (!no_values) fibers = std::make_unique<FiberValues>(values);
        }
        if (no_values) return;
        const std::size_t per_section = fibers->size() / sections;
        const std::size_t begin = std::min((k - 1) * per_section, fibers->size());
        const std::size_t end = std::min(k * per_section, fibers->size());
        // A share shorter than one fiber holds no section.
        if (end - begin < kFiberValues) return;
        drawer.draw(fibers->items() + begin, end - begin, Number::of(location), frame);
    });
}

}  // namespace

py::object plot_fiber_section(py::object fig, py::object all_data) {
    qv::GcPause gc_pause;  // many new objects, all kept
    py::object dim = entry(all_data, "DimNumb");
    if (qv::py_ne(dim, py::int_(3))) return py::none();
    py::object coords = entry(all_data, "NodeCoordDict");
    py::object ele_tag_nodes = entry(all_data, "EleTagNodes");
    py::object locations = entry(all_data, "EleSectionLocations");
    py::object fiber_data = entry(all_data, "EleFiberData");
    py::object ele_axis = entry(all_data, "EleAxis");

    if (!some_value(fiber_data, [](py::handle value) { return !qv::equals_empty_list(value); }))
        return py::none();

    FiberPoints points;
    SectionDrawer sections(points);
    qv::for_each_item(locations.attr("items")(), [&](py::object item) {
        py::object tag = qv::item_of_seq(item, 0), locs = qv::item_of_seq(item, 1);
        if (locs.is_none()) return;
        draw_element(tag, locs, coords, ele_tag_nodes, fiber_data, ele_axis, sections);
    });
    if (points.colors.empty()) return py::none();

    plotkit::TraceCall call;
    py::dict &kw = call.kwargs;
    kw["x"] = points.xx.for_plotly();
    kw["y"] = points.yy.for_plotly();
    kw["z"] = points.zz.for_plotly();
    kw["mode"] = "markers";
    py::dict marker;
    marker["size"] = 2;
    call.put_texts(marker, "color", "marker.color", points.colors.for_plotly(), plotkit::TextCheck::AllowedValues);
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
