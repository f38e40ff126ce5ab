#include "timehistory/reelview/record_text.hpp"

#include <cmath>
#include <utility>

#include "common/number_text.hpp"

namespace reelview {

void RecordText::begin_node(long long tag) {
    if (in_node_) text_ += ']';
    if (!first_node_) text_ += ", ";
    first_node_ = false;
    text_ += '"';
    qv::append_int_text(text_, tag);
    text_ += "\": [";
    first_value_ = true;
    in_node_ = true;
}

void RecordText::add_int(long long value) {
    if (!first_value_) text_ += ", ";
    first_value_ = false;
    qv::append_int_text(text_, value);
}

void RecordText::add_float(double value) {
    if (!first_value_) text_ += ", ";
    first_value_ = false;
    if (std::isnan(value))
        text_ += "NaN";
    else if (std::isinf(value))
        text_ += value < 0 ? "-Infinity" : "Infinity";
    else
        qv::append_float_text(text_, value);
}

std::string RecordText::finish() {
    if (in_node_) text_ += ']';
    in_node_ = false;
    text_ += '}';
    text_ += kStepEnd;
    return std::move(text_);
}

}  // namespace reelview
