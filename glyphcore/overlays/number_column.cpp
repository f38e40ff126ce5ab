#include "glyphcore/overlays/number_column.hpp"

namespace glyphcore::overlays {

void NumberColumn::add(const Number &value) {
    if (all_floats_ && value.is_float()) {
        floats_.push_back(value.value());
        return;
    }
    if (all_floats_) {
        all_floats_ = false;
        others_.reserve(floats_.size() + 1);
        for (double v : floats_) others_.add_float(v);
        floats_.clear();
    }
    others_.add(value.object());
}

py::object NumberColumn::for_plotly() const {
    if (all_floats_) return plotkit::float_array(floats_);
    return others_.for_plotly();
}

}  // namespace glyphcore::overlays
