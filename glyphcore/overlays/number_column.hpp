// A column of computed numbers for a drawing's point table: floats are kept
// as plain doubles and reach plotly as one float64 array, as the pandas
// column of floats does; a column holding anything else is handed over as
// the table would hand it (see elements/table_column.hpp).
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "glyphcore/plotkit/table_column.hpp"
#include "glyphcore/overlays/py_number.hpp"

namespace glyphcore::overlays {

namespace py = pybind11;

class NumberColumn {
public:
    explicit NumberColumn(const char *name) : others_(name) {}

    void add(const Number &value);

    bool empty() const { return floats_.empty() && others_.empty(); }

    py::object for_plotly() const;

private:
    std::vector<double> floats_;  // while every value is a float
    plotkit::TableColumn others_;
    bool all_floats_ = true;
};

}  // namespace glyphcore::overlays
