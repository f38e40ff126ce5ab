// One mode shape (_GetOpsEigens): the eigenvalues, every node's scaled
// mode-shape translation cut to eight decimals, its coordinates moved by it
// and a hover text per node.
#include <string>

#include "common/catch_all.hpp"
#include "common/console.hpp"
#include "common/py_text.hpp"
#include "glyphcore/glyphcore.hpp"
#include "common/gc_pause.hpp"
#include "glyphcore/readers/eigen_solve.hpp"
#include "glyphcore/readers/model_file_values.hpp"
#include "glyphcore/readers/model_source.hpp"
#include "glyphcore/readers/node_vectors.hpp"
#include "glyphcore/readers/number_ops.hpp"
#include "common/py_access.hpp"
#include "glyphcore/readers/readers.hpp"
#include "glyphcore/readers/six_vector.hpp"

namespace glyphcore::readers {

namespace {

// Each node's hover text is this prefix, then "[x,y,z]" built from the scaled translations rounded
// to `round_digit`, then "<br>".
const char *const kHoverPrefix = "<br>Eigen Vector (Eigen Values Are Multiplied by Scale Factor):<br>";

// Any value of the node's list is NaN (math.isnan on every value).
bool has_nan(py::handle values) {
    // Fetched only once a value that is not an exact float appears, so a list of plain floats
    // never looks up `_math`.
    py::object isnan;  // the math module's isnan, looked up when a value needs it
    py::object it = qv::steal(PyObject_GetIter(values.ptr()));
    while (PyObject *raw = PyIter_Next(it.ptr())) {
        py::object v = qv::steal(raw);
        if (!PyFloat_CheckExact(v.ptr()) && !isnan) isnan = home().global("_math").attr("isnan");
        if (is_nan(v, isnan)) return true;
    }
    // PyIter_Next returns null both at the end and on an error; only the pending error tells them
    // apart, and it must be raised rather than read as "no NaN".
    if (PyErr_Occurred()) throw py::error_already_set();
    return false;
}

// An eigenvalue that no real solve returns has neither a period nor a shape.
py::object solver_failed(py::handle mode_number) {
    qv::print("Eigen solver failed for mode " + qv::str_of(mode_number));
    return py::none();
}

}  // namespace

py::object get_ops_eigens(py::object all_data, py::object mode_number, py::object round_digit,
                          py::object scale_factor, py::object vertical_axis, py::object data_file) {
    qv::GcPause gc_pause;
    ModelSource source = ModelSource::choose();
    NodeVectors vectors = NodeVectors::eigenvectors(source, mode_number);
    py::object eigen_values;
    // Without a data file the model is solved now: a raise prints the entry error, a failed solve
    // prints the solver failure, and both return None with no shape at all; otherwise the values
    // are the list whose last value is the mode's.
    if (names_no_file(data_file)) {
        EigenAnswer answer = solve_mode(source, mode_number);
        if (answer.kind == EigenAnswer::raised) {
            qv::print("EigenValues Results Error for Entered mode Number (" + qv::str_of(mode_number) + ")!");
            return py::none();
        }
        if (answer.kind == EigenAnswer::failed) return solver_failed(mode_number);
        eigen_values = answer.values;
    } else {
        // From a file, the eigenvalues are the values of the first %EigenValues% line, and the
        // node vectors come from the %NodeEigenVector% table instead of the source.
        ModelFile file(data_file);
        eigen_values = file.first_line_values(Marker::EigenValues);
        if (last_eigenvalue_failed(eigen_values)) return solver_failed(mode_number);
        vectors.use_table(file.table(Marker::NodeEigenVector));
    }
    py::object nodes_tags = all_data["NodesTags"];
    py::object node_coords = all_data["NodeCoordDict"];
    py::object dim_numb = all_data["DimNumb"];
    Axes axes(dim_numb, vertical_axis);

    py::dict shape;
    py::list hover_texts;
    std::string text;
    py::object tags = qv::steal(PyObject_GetIter(nodes_tags.ptr()));
    // A single NaN in any node's vector drops the whole result, so nodes already handled are
    // discarded too.
    while (PyObject *raw = PyIter_Next(tags.ptr())) {
        py::object tag = qv::steal(raw);
        py::object values = vectors.of(tag);
        if (has_nan(values)) {
            qv::print("\"NaN\" value in the results and no Mode shape is shown");
            return py::none();
        }
        complete_six(values, axes, true);
        Six d = first_six(values);
        map_vertical(d, axes);
        if (axes.dim2) map_planar(d);
        // The same scaled values feed both outputs: the stored tuple is cut to eight places, while
        // the hover text is rounded to `round_digit`, so the two can differ in their last digits.
        py::object scaled[3] = {multiply(scale_factor, d[0]), multiply(scale_factor, d[1]),
                                multiply(scale_factor, d[2])};
        qv::set_item(shape, tag, py::make_tuple(truncate_to_8_places(scaled[0]), truncate_to_8_places(scaled[1]),
                                            truncate_to_8_places(scaled[2])));
        // The buffer is reused for every node; `assign` clears what the previous node left in it.
        text.assign(kHoverPrefix);
        text += '[';
        for (int k = 0; k < 3; ++k) {
            if (k) text += ',';
            append_rounded_text(text, scaled[k], round_digit);
        }
        text += "]<br>";
        hover_texts.append(py::str(text));
    }
    // The same end-or-error check as in `has_nan`, for the tag iterator.
    if (PyErr_Occurred()) throw py::error_already_set();

    py::dict moved;
    PyObject *key, *cut;
    Py_ssize_t pos = 0;
    // A second pass over `shape` in its insertion order, which is the order of `nodes_tags`; a tag
    // listed twice keeps only its last tuple here, yet has two hover texts in `hover_texts`.
    while (PyDict_Next(shape.ptr(), &pos, &key, &cut)) {
        py::handle e(cut);
        // Each node's coordinates are moved by its truncated translation, not by the unrounded
        // scaled one.
        qv::set_item(moved, key, moved_point(qv::item_of(node_coords, key), [&](Py_ssize_t k) { return qv::item_of_seq(e, k); }));
    }

    py::dict result;
    result["NodesEigenDict"] = shape;
    result["NodeCoordDispDict"] = moved;
    result["nodes_data_tag"] = nodes_tags;
    result["nodes_data"] = hover_texts;
    result["EigenValues"] = eigen_values;
    return result;
}

}  // namespace glyphcore::readers
