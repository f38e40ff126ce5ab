/*
 * Wraps a table column so that float Numbers go in as doubles and every other Number goes in as
 * its object.
 */
#include "glyphcore/overlays/number_column.hpp"

#include <vector>

namespace glyphcore::overlays {

void NumberColumn::add(const Number &value) {
    if (value.is_float())
        column_.add_float(value.value());
    else
        column_.add(value.object());
}

py::object NumberColumn::for_plotly() const {
    // An empty column is handed over as an empty float array.
    if (column_.empty()) return plotkit::float_array(std::vector<double>());
    return column_.for_plotly();
}

}  // namespace glyphcore::overlays
