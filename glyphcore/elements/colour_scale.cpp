/*
 * Builds a mesh's colour scale and its triangle intensities. The add method records each distinct
 * colour as a stop and run-length encodes the stops in triangle order. The colorscale and
 * intensity methods expand these records into the lists plotly reads.
 */
#include "glyphcore/elements/colour_scale.hpp"

#include <pybind11/numpy.h>

#include "glyphcore/plotkit/table_column.hpp"

namespace glyphcore::elements {

using namespace plotkit;

void ColourScale::add(py::handle colour, std::size_t count) {
    if (count == 0) return;  // a colour no triangle takes is no stop
    // The returned reference is borrowed. A null with no error set means a new colour, while a
    // null with an error set (an unhashable colour) is rethrown.
    PyObject *known = PyDict_GetItemWithError(stops_.ptr(), colour.ptr());
    std::size_t stop;
    if (known) {
        stop = PyLong_AsSize_t(known);
    } else {
        if (PyErr_Occurred()) throw py::error_already_set();
        // A new colour's stop is its index in colours_, which keeps stops_ and colours_ in step.
        stop = colours_.size();
        py::int_ at(stop);
        if (PyDict_SetItem(stops_.ptr(), colour.ptr(), at.ptr()) < 0) throw py::error_already_set();
        colours_.push_back(py::reinterpret_borrow<py::object>(colour));
    }
    // A repeated stop extends the last run. For example, red 3, red 2, blue 1 gives the runs (0,5)
    // and (1,1).
    if (!run_stop_.empty() && run_stop_.back() == stop) {
        run_count_.back() += count;
        return;
    }
    run_stop_.push_back(stop);
    run_count_.push_back(count);
}

double ColourScale::position(std::size_t stop) const {
    // One colour counts as two stops, so n - 1 is never zero. With three colours the stops sit at
    // 0.0, 0.5 and 1.0.
    std::size_t n = colours_.size() == 1 ? 2 : colours_.size();
    return static_cast<double>(stop) / static_cast<double>(n - 1);
}

py::list ColourScale::colorscale() const {
    py::list out;
    std::size_t n = colours_.size() == 1 ? 2 : colours_.size();
    for (std::size_t p = 0; p < n; ++p) {
        py::list pair;
        pair.append(py::float_(position(p)));
        // With one colour, p = 1 is past the end, so colour 0 is listed again.
        pair.append(colours_[p < colours_.size() ? p : 0]);
        out.append(pair);
    }
    return out;
}

py::object ColourScale::intensity() const {
    std::size_t total = 0;
    for (std::size_t count : run_count_) total += count;
    if (total == 0) return TableColumn("intensity").for_plotly();  // as the table gives an empty column
    py::array_t<double> out(static_cast<py::ssize_t>(total));
    double *data = out.mutable_data();
    // Each run writes its position count times. The runs (0,5) and (1,1) give five 0.0s, then one
    // 1.0.
    for (std::size_t r = 0; r < run_stop_.size(); ++r) {
        double value = position(run_stop_[r]);
        for (std::size_t k = 0; k < run_count_[r]; ++k) *data++ = value;
    }
    return std::move(out);
}

}  // namespace glyphcore::elements
