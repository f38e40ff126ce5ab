/*
 * Builds the text of one step in a growable char buffer whose first byte is already the opening
 * brace. begin_node, add_int and add_float append members and values. The flags first_node_,
 * first_value_ and in_node_ decide which separators and closing brackets go before each part.
 * finish closes the open array and the object and appends the step end. Each writer takes room for
 * its worst case first, then advances used_ only by what it actually wrote.
 */
#include "timehistory/reelview/record_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/number_text.hpp"

namespace reelview {

namespace f = record_format;

namespace {

char *copy(char *out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

void RecordText::reserve(std::size_t bytes) {
    if (bytes <= size_) return;
    // Only used_ bytes are copied; the rest of the new block stays uninitialised.
    std::unique_ptr<char[]> bigger(new char[bytes]);
    std::memcpy(bigger.get(), text_.get(), used_);
    text_ = std::move(bigger);
    size_ = bytes;
}

char *RecordText::grow(std::size_t n) {
    // The buffer grows to twice what is needed. For example, used_ 60 and n 48 give a new size of
    // 216, so a run of appends copies the buffer only rarely.
    reserve(2 * (used_ + n));
    return text_.get() + used_;
}

void RecordText::put(const char *text, std::size_t n) {
    std::memcpy(room(n), text, n);
    used_ += n;
}

void RecordText::begin_node(long long tag) {
    // 48 covers the worst case: "]" and ", " (3), the quote (1), a long long of at most 20
    // characters, and "\": [" (4).
    char *out = room(48);
    char *start = out;
    if (in_node_) out = copy(out, f::kValuesClose);
    if (!first_node_) out = copy(out, f::kMemberSeparator);
    first_node_ = false;
    out = copy(out, f::kTagOpen);
    out = std::to_chars(out, out + 24, tag).ptr;
    out = copy(out, f::kTagClose);
    used_ += static_cast<std::size_t>(out - start);
    first_value_ = true;
    in_node_ = true;
}

char *RecordText::value_room(std::size_t n) {
    char *out = room(n + f::kValueSeparator.size());
    // No separator goes before a member's first value, because begin_node sets first_value_.
    if (!first_value_) {
        out = copy(out, f::kValueSeparator);
        used_ += f::kValueSeparator.size();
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
        // NaN and the infinities are written as the bare words the json writer uses.
        used_ += static_cast<std::size_t>(copy(out, f::kNaN) - out);
    } else if (std::isinf(value)) {
        used_ += static_cast<std::size_t>(copy(out, value < 0 ? f::kMinusInfinity : f::kInfinity) - out);
    } else {
        used_ += static_cast<std::size_t>(qv::write_float_text(out, value) - out);
    }
}

void RecordText::finish() {
    if (in_node_) put(f::kValuesClose.data(), f::kValuesClose.size());
    in_node_ = false;
    put(f::kStepClose.data(), f::kStepClose.size());
    put(kStepEnd, 2);
}

}  // namespace reelview
