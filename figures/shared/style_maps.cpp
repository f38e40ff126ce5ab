#include "figures/shared/style_maps.hpp"

#include "common/console.hpp"
#include "common/py_compare.hpp"

namespace figures {

namespace {

enum class SingleKind { Text, WholeNumber };

// A single text (colours) or number (sizes) stands for one value: it is never
// split into characters or asked for a length.
bool is_single_value(py::handle value) {
    PyObject *obj = value.ptr();
    return PyUnicode_Check(obj) || PyLong_Check(obj) || PyFloat_Check(obj);
}

py::dict style_map(const py::object &tags, const py::object &values, SingleKind single, const char *message) {
    py::dict result;
    bool counts_for_all = single == SingleKind::Text ? PyUnicode_CheckExact(values.ptr())
                                                     : PyLong_CheckExact(values.ptr());
    if (counts_for_all) result["default"] = values;
    if (qv::equals_empty_list(tags)) return result;

    Py_ssize_t tag_count = py::len(tags);
    bool single_value = is_single_value(values);
    Py_ssize_t value_count = single_value ? 1 : static_cast<Py_ssize_t>(py::len(values));
    if (tag_count != value_count) {
        qv::print(message);
        return result;
    }
    py::dict paired;
    if (single_value) {
        for (py::handle tag : tags) paired[tag] = values;
        return paired;
    }
    // In step, as zip() walks them: a value list whose length and items
    // disagree ends the walk at its last item.
    py::iterator value_it = py::iter(values);
    for (py::handle tag : tags) {
        if (value_it == py::iterator::sentinel()) break;
        paired[tag] = *value_it;
        ++value_it;
    }
    return paired;
}

}  // namespace

StyleMaps build_style_maps(const py::dict &options) {
    StyleMaps maps;
    maps.nodes_tag_color_dict =
        style_map(options["Nodes_color_tag"], options["Nodes_color"], SingleKind::Text,
                  "Length of Nodes_color_tag and Nodes_color are not equal, so defined colors are not considered");
    maps.ele_tag_color_dict = style_map(
        options["Element_color_tag"], options["Elements_color"], SingleKind::Text,
        "Length of Element_color_tag and Elements_color are not equal, so defined colors are not considered");
    maps.nodes_tag_size_dict =
        style_map(options["Nodes_Size_tag"], options["Nodes_Size"], SingleKind::WholeNumber,
                  "Length of Nodes_Size_tag and Nodes_Size are not equal, so defined sized are not considered");
    return maps;
}

}  // namespace figures
