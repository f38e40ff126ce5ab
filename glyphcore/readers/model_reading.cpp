// The model dictionary (_GetOpsData): nodes, constraints, elements and their
// section, fibre and axis data, in figure axes, with the element families.
#include <array>
#include <vector>

#include "common/gc_pause.hpp"
#include "glyphcore/readers/element_families.hpp"
#include "glyphcore/readers/model_file_values.hpp"
#include "glyphcore/readers/model_source.hpp"
#include "common/py_access.hpp"
#include "glyphcore/readers/readers.hpp"
#include "glyphcore/readers/six_vector.hpp"

namespace glyphcore::readers {

namespace {

// What a read gathers before the dictionary is built.
struct ModelParts {
    py::object nodes_tags;
    py::dict node_coords;
    py::dict ele_tag_nodes;
    py::object ele_tags;
    py::dict section_locations, fiber_data, ele_axis;
    long dim_numb = 3;
    py::dict section_tags, ip_weights;
    py::object retained_nodes;
    py::dict constrained_nodes;
};

// The 0.0 that completes a coordinate list (one object, as a literal is).
py::object zero_float() {
    static PyObject *zero = PyFloat_FromDouble(0.0);  // kept for the process
    return py::reinterpret_borrow<py::object>(zero);
}

py::list list3(py::handle a, py::handle b, py::handle c) {
    PyObject *l = PyList_New(3);
    if (!l) throw py::error_already_set();
    PyObject *items[3] = {a.ptr(), b.ptr(), c.ptr()};
    for (Py_ssize_t i = 0; i < 3; ++i) {
        Py_INCREF(items[i]);
        PyList_SET_ITEM(l, i, items[i]);
    }
    return py::reinterpret_steal<py::list>(l);
}

// Vertical axis 2: [a, c, b]; vertical axis 1: [c, b, a]; else unchanged.
void order_vertical(py::object &x, py::object &y, py::object &z, const Axes &axes) {
    if (axes.vertical2) std::swap(y, z);
    else if (axes.vertical1) std::swap(x, z);
}

void read_nodes_from_source(ModelSource &source, const Axes &axes, ModelParts &m) {
    std::vector<std::array<py::object, 3>> columns;
    qv::for_each_item(m.nodes_tags, [&](py::object tag) {
        py::object coord = source.nodeCoord(tag);
        // The reader completes a copy; the source's list stays as it is.
        py::object copy = (PyList_CheckExact(coord.ptr()) || PyTuple_CheckExact(coord.ptr()))
                              ? coord
                              : qv::steal(PySequence_List(coord.ptr()));
        Py_ssize_t n = qv::length_of(copy);
        if (n == 2) {
            columns.push_back({qv::item_of_seq(copy, 0), qv::item_of_seq(copy, 1), zero_float()});
            m.dim_numb = 2;
        } else if (n == 1) {
            columns.push_back({qv::item_of_seq(copy, 0), zero_float(), zero_float()});
            m.dim_numb = 1;
        } else {
            columns.push_back({qv::item_of_seq(copy, 0), qv::item_of_seq(copy, 1), qv::item_of_seq(copy, 2)});
        }
    });
    // A tag listed twice takes the coordinates of its first occurrence.
    std::size_t i = 0;
    qv::for_each_item(m.nodes_tags, [&](py::object tag) {
        if (i >= columns.size()) return;  // the list grew while it was read
        auto [x, y, z] = columns[i++];
        int present = PyDict_Contains(m.node_coords.ptr(), tag.ptr());
        if (present < 0) throw py::error_already_set();
        if (present) return;
        order_vertical(x, y, z, axes);
        qv::set_item(m.node_coords, tag, m.dim_numb == 2 ? list3(x, z, y) : list3(x, y, z));
    });
}

void read_constraints_from_source(ModelSource &source, ModelParts &m) {
    m.retained_nodes = source.getRetainedNodes();
    qv::for_each_item(m.retained_nodes,
                  [&](py::object tag) { qv::set_item(m.constrained_nodes, tag, source.getConstrainedNodes(tag)); });
}

// A local axis under the vertical-axis mapping; an empty one stays [].
py::object mapped_axis(py::object axis, const Axes &axes) {
    if (!axes.vertical2 && !axes.vertical1) return axis;
    if (qv::length_of(axis) == 0) return axis;
    py::object a0 = qv::item_of_seq(axis, 0), a1 = qv::item_of_seq(axis, 1), a2 = qv::item_of_seq(axis, 2);
    return axes.vertical2 ? list3(a0, a2, a1) : list3(a2, a1, a0);
}

void read_elements_from_source(ModelSource &source, const Axes &axes, ModelParts &m) {
    qv::for_each_item(m.ele_tags, [&](py::object tag) {
        qv::set_item(m.ele_tag_nodes, tag, source.eleNodes(tag));
        qv::set_item(m.section_locations, tag, source.sectionLocation(tag));
        qv::set_item(m.fiber_data, tag, source.fiberData(tag));
        qv::set_item(m.ip_weights, tag, source.sectionWeight(tag));
        py::object x = source.axis(tag, 0), y = source.axis(tag, 1), z = source.axis(tag, 2);
        qv::set_item(m.section_tags, tag, source.sectionTag(tag));
        qv::set_item(m.ele_axis, tag, list3(mapped_axis(x, axes), mapped_axis(y, axes), mapped_axis(z, axes)));
    });
}

void read_from_source(ModelSource &source, const Axes &axes, ModelParts &m) {
    m.nodes_tags = source.getNodeTags();
    m.ele_tags = source.getEleTags();
    // A user model whose elements were never entered answers None: it is a
    // model without elements, as any other source would give it.
    if (m.ele_tags.is_none()) m.ele_tags = py::list();
    read_nodes_from_source(source, axes, m);
    read_constraints_from_source(source, m);
    read_elements_from_source(source, axes, m);
}

py::list keys_of(const py::dict &d) { return qv::steal(PyDict_Keys(d.ptr())); }

void read_from_file(py::handle path, const Axes &axes, ModelParts &m) {
    ModelFile file(path);
    m.node_coords = file.table(Marker::NodeCoord);
    m.nodes_tags = keys_of(m.node_coords);
    m.constrained_nodes = file.table(Marker::RetConsNode);
    m.retained_nodes = keys_of(m.constrained_nodes);
    // The node the file names first decides the dimension, for every node.
    PyObject *key, *value;
    Py_ssize_t pos = 0;
    if (!PyDict_Next(m.node_coords.ptr(), &pos, &key, &value)) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        throw py::error_already_set();
    }
    Py_ssize_t n = PyList_GET_SIZE(value);
    int padding = n == 2 ? 1 : n == 1 ? 2 : 0;
    m.dim_numb = n == 2 ? 2 : n == 1 ? 1 : 3;
    bool reorder = axes.vertical2 || axes.vertical1 || m.dim_numb == 2;
    pos = 0;
    while (PyDict_Next(m.node_coords.ptr(), &pos, &key, &value)) {
        // These lists are the reader's own: completed in place.
        for (int i = 0; i < padding; ++i)
            if (PyList_Append(value, zero_float().ptr()) != 0) throw py::error_already_set();
        if (!reorder) continue;
        py::object a = qv::item_of_seq(value, 0), b = qv::item_of_seq(value, 1), c = qv::item_of_seq(value, 2);
        order_vertical(a, b, c, axes);
        if (m.dim_numb == 2) std::swap(b, c);  // the planar mapping
        // Replacing the value of a key the walk has reached keeps it valid.
        qv::set_item(m.node_coords, key, list3(a, b, c));
    }
    m.ele_tag_nodes = file.table(Marker::EleNode);
    m.ele_tags = keys_of(m.ele_tag_nodes);
    m.section_locations = file.table(Marker::EleSeclocations);
}

}  // namespace

py::dict get_ops_data(py::object data_file, py::object vertical_axis) {
    qv::GcPause gc_pause;
    ModelSource source = ModelSource::choose();
    Axes axes(py::int_(3), vertical_axis);
    ModelParts m;
    if (names_no_file(data_file)) read_from_source(source, axes, m);
    else read_from_file(data_file, axes, m);

    ElementFamilies families = classify_elements(m.ele_tag_nodes, m.node_coords);

    py::dict model;
    model["NodesTags"] = m.nodes_tags;
    model["NodeCoordDict"] = m.node_coords;
    model["EleTagNodes"] = m.ele_tag_nodes;
    model["EleTags"] = m.ele_tags;
    model["EleSectionLocations"] = m.section_locations;
    model["EleFiberData"] = m.fiber_data;
    model["EleAxis"] = m.ele_axis;
    model["AllEleNodes"] = families.all_ele_nodes;
    model["ZeroElements"] = families.zero;
    model["TwoHeadElements"] = families.two_head;
    model["ShellElements"] = families.shell;
    model["VolumeElements"] = families.volume;
    model["DimNumb"] = py::int_(m.dim_numb);
    model["EleSectionTag"] = m.section_tags;
    model["EleIPWeights"] = m.ip_weights;
    model["RetainedNodes"] = m.retained_nodes;
    model["ConstrainedNodes"] = m.constrained_nodes;
    return model;
}

}  // namespace glyphcore::readers
