// The displacements (_GetOpsDisp): every node's six displacement components
// in figure axes, and its coordinates moved by them times a scale factor.
#include "common/gc_pause.hpp"
#include "glyphcore/readers/model_file_values.hpp"
#include "glyphcore/readers/model_source.hpp"
#include "glyphcore/readers/node_vectors.hpp"
#include "glyphcore/readers/number_ops.hpp"
#include "common/py_access.hpp"
#include "glyphcore/readers/readers.hpp"
#include "glyphcore/readers/six_vector.hpp"

namespace glyphcore::readers {

py::dict get_ops_disp(py::object all_data, py::object scale_factor, py::object vertical_axis,
                      py::object data_file) {
    qv::GcPause gc_pause;
    ModelSource source = ModelSource::choose();
    // The three entries are read first, so a missing key raises before any work is done.
    py::object nodes_tags = all_data["NodesTags"];
    py::object node_coords = all_data["NodeCoordDict"];
    py::object dim_numb = all_data["DimNumb"];
    NodeVectors vectors = NodeVectors::displacements(source);
    // When a data file is named, its NodeDisp table is handed to the vectors.
    if (!names_no_file(data_file)) vectors.use_table(ModelFile(data_file).table(Marker::NodeDisp));
    Axes axes(dim_numb, vertical_axis);

    py::dict disp;
    // dof_numb keeps the length of the last node's vector, measured before completion. It stays 0
    // when there are no nodes.
    Py_ssize_t dof_numb = 0;
    qv::for_each_item(nodes_tags, [&](py::object tag) {
        py::object values = vectors.of(tag);
        dof_numb = qv::length_of(values);
        // complete_six must run before first_six, which reads the six components.
        complete_six(values, axes, false);
        Six d = first_six(values);
        map_vertical(d, axes);
        py::tuple entry = tuple_of(d);
        // The tuple holds only numbers, so it is untracked from the garbage collector.
        qv::untrack_number_tuple(entry);
        qv::set_item(disp, tag, entry);
    });

    if (axes.dim2) {
        // The planar mapping, node by node in the order of the coordinates.
        py::dict planar;
        // In two dimensions, the result is keyed and ordered by the coordinate dict and holds
        // lists in place of tuples.
        qv::for_each_item(node_coords, [&](py::object tag) {
            Six d = first_six(qv::item_of(disp, tag));
            map_planar(d);
            qv::set_item(planar, tag, qv::list_of(d));
        });
        disp = planar;
    }

    py::dict moved;
    PyObject *tag, *vector;
    Py_ssize_t pos = 0;
    while (PyDict_Next(disp.ptr(), &pos, &tag, &vector)) {
        py::object coords = qv::item_of(node_coords, tag);
        py::handle d(vector);
        // The new tuple is stolen into `at` at once, so it is released if add_product throws
        // partway through.
        PyObject *point = PyTuple_New(3);
        if (!point) throw py::error_already_set();
        py::object at = py::reinterpret_steal<py::object>(point);
        for (Py_ssize_t k = 0; k < 3; ++k)
            PyTuple_SET_ITEM(point, k, add_product(qv::item_of_seq(coords, k), scale_factor, qv::item_of_seq(d, k)).release().ptr());
        qv::untrack_number_tuple(at);
        qv::set_item(moved, tag, at);
    }

    py::dict result;
    result["NodeDispDict"] = disp;
    result["NodeCoordDispDict"] = moved;
    // DofNumb reports the count taken before each vector was completed to six.
    result["DofNumb"] = py::int_(dof_numb);
    return result;
}

}  // namespace glyphcore::readers
