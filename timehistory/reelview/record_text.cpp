#include "timehistory/reelview/record_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/number_text.hpp"

namespace reelview {

void RecordText::reserve(std::size_t bytes) {
    if (bytes > text_.size()) text_.resize(bytes);
}

char *RecordText::room(std::size_t n) {
    if (used_ + n > text_.size()) text_.resize(2 * (used_ + n));
    return &text_[used_];
}

void RecordText::put(const char *text, std::size_t n) {
    std::memcpy(room(n), text, n);
    used_ += n;
}

void RecordText::begin_node(long long tag) {
    char *out = room(48);
    char *start = out;
    if (in_node_) *out++ = ']';
    if (!first_node_) *out++ = ',', *out++ = ' ';
    first_node_ = false;
    *out++ = '"';
    out = std::to_chars(out, out + 24, tag).ptr;
    std::memcpy(out, "\": [", 4);
    out += 4;
    used_ += static_cast<std::size_t>(out - start);
    first_value_ = true;
    in_node_ = true;
}

void RecordText::value_separator() {
    if (!first_value_) put(", ", 2);
    first_value_ = false;
}

void RecordText::add_int(long long value) {
    value_separator();
    char *out = room(24);
    used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void RecordText::add_float(double value) {
    value_separator();
    if (std::isnan(value)) {
        put("NaN", 3);
    } else if (std::isinf(value)) {
        if (value < 0)
            put("-Infinity", 9);
        else
            put("Infinity", 8);
    } else {
        char *out = room(qv::kFloatTextMax);
        used_ += static_cast<std::size_t>(qv::write_float_text(out, value) - out);
    }
}

std::string RecordText::finish() {
    if (in_node_) put("]", 1);
    in_node_ = false;
    put("}", 1);
    put(kStepEnd, 2);
    text_.resize(used_);
    return std::move(text_);
}

}  // namespace reelview
