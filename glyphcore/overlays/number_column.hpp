// A column of computed numbers for a drawing's point table: floats go in as
// doubles (the table column keeps them so) and reach plotly as one float64
// array, as the pandas column of floats does, an empty column included; a
// column holding anything else is handed over as the table would hand it
// (see plotkit/table_column.hpp).
#pragma once

#include <pybind11/pybind11.h>

#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/overlays/py_number.hpp"

namespace glyphcore::overlays {

namespace py = pybind11;

class NumberColumn {
public:
    explicit NumberColumn(const char *name) : column_(name) {}

    void add(const Number &value);

    bool empty() const { return column_.empty(); }

    py::object for_plotly() const;

private:
    plotkit::TableColumn column_;
};

}  // namespace glyphcore::overlays
