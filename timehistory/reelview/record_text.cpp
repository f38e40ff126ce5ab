#include "timehistory/reelview/record_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/number_text.hpp"

namespace reelview {

void RecordText::reserve(std::size_t bytes) {
    if (bytes <= size_) return;
    std::unique_ptr<char[]> bigger(new char[bytes]);
    std::memcpy(bigger.get(), text_.get(), used_);
    text_ = std::move(bigger);
    size_ = bytes;
}

char *RecordText::grow(std::size_t n) {
    reserve(2 * (used_ + n));
    return text_.get() + used_;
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

char *RecordText::value_room(std::size_t n) {
    char *out = room(n + 2);
    if (!first_value_) {
        out[0] = ',';
        out[1] = ' ';
        used_ += 2;
        out += 2;
    }
    first_value_ = false;
    return out;
}

void RecordText::add_int(long long value) {
    char *out = value_room(24);
    used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void RecordText::add_float(double value) {
    char *out = value_room(qv::kFloatTextMax);
    if (std::isnan(value)) {
        std::memcpy(out, "NaN", 3);
        used_ += 3;
    } else if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(out, "-Infinity", 9);
            used_ += 9;
        } else {
            std::memcpy(out, "Infinity", 8);
            used_ += 8;
        }
    } else {
        used_ += static_cast<std::size_t>(qv::write_float_text(out, value) - out);
    }
}

void RecordText::finish() {
    if (in_node_) put("]", 1);
    in_node_ = false;
    put("}", 1);
    put(kStepEnd, 2);
}

}  // namespace reelview
