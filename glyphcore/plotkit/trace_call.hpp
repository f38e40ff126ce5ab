// Adding one trace to a figure.
//
// plotly checks every entry of a per-point colour or text-position column
// against its list of allowed values, once when the trace is made and once
// more when the figure takes it in: for a large model that is most of the
// drawing time. A long column of texts is therefore handed to plotly in two
// steps: the trace is added with only the column's distinct values in its
// place (so plotly checks each distinct value, and refuses a bad one before
// anything is added), then the whole column is put in with the figure's own
// `plotly_restyle`. The figure ends up holding exactly what plotly's checks
// would have stored. Long lists of plain numbers (exact ints and floats, with
// None at the breaks) for coordinates go the same way: plotly would copy
// them entry by entry and keep every entry as it is.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace glyphcore::plotkit {

namespace py = pybind11;

// What plotly checks in each entry of a text column.
enum class TextCheck {
    AllowedValues,  // colours, text positions: each entry against a list
    FreeText,       // labels and hover texts: any text or missing value passes
    PlainNumbers,   // coordinate lists: exact ints, floats and None pass as they are
};

class TraceCall {
public:
    // The keyword arguments of the trace, in their order.
    py::dict kwargs;

    // holder[key] = column, where `holder` is `kwargs` or a dict inside it and
    // `path` the property's dotted plotly path ("marker.color").
    void put_texts(const py::dict &holder, const char *key, const char *path, py::object column,
                   TextCheck check);

    // holder[key] = column, a list of coordinates (see PlainNumbers).
    void put_numbers(const py::dict &holder, const char *key, const char *path, py::list column);

    // fig.add_scatter3d(**kwargs)
    void add_scatter3d(py::handle fig);
    // fig.add_mesh3d(**kwargs)
    void add_mesh3d(py::handle fig);
    // fig.add_cone(**kwargs)
    void add_cone(py::handle fig);
    // fig.add_trace(_go.Scatter3d(**kwargs))
    void add_trace(py::handle fig);

private:
    struct LongColumn {
        py::dict holder;
        std::string key, path;
        py::object column;
        TextCheck check;
        bool staged = false;
    };

    void stage();
    void complete(py::handle fig);
    // fig.<method>(**kwargs), with the long columns put in afterwards.
    void add_with(py::handle fig, const char *method);

    std::vector<LongColumn> long_columns_;
};

}  // namespace glyphcore::plotkit
