// The text of one recorded step as the interpreter's json writer gives it
// with its default settings: {"tag": [v1, v2, ...], ...} with ", " and ": "
// between the parts, numbers in their repr form, NaN, Infinity and -Infinity
// for the values without a number form. Plain C++.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace reelview {

// The pieces of a recorded step, in the one place that says how a step is
// written: the writer below puts them together, and the end of the file is
// read by them before a step is appended (recorder_tail.hpp). A step is
//   {"tag": [value, value, ...], "tag": [...], ...}%%
// with a tag the decimal digits of an integer (a "-" before a negative one)
// and a value an integer, a float in its repr form (digits, ".", an exponent
// "e" with its sign) or one of the three words below.
namespace record_format {
inline constexpr std::string_view kStepOpen = "{";
inline constexpr std::string_view kTagOpen = "\"";
inline constexpr std::string_view kTagClose = "\": [";  // the tag's quote and the values' "["
inline constexpr std::string_view kValueSeparator = ", ";
inline constexpr std::string_view kValuesClose = "]";
inline constexpr std::string_view kMemberSeparator = ", ";
inline constexpr std::string_view kStepClose = "}";
inline constexpr std::string_view kNaN = "NaN";
inline constexpr std::string_view kInfinity = "Infinity";
inline constexpr std::string_view kMinusInfinity = "-Infinity";
static_assert(kStepOpen.size() == 1);
static_assert(kMinusInfinity.substr(1) == kInfinity && kMinusInfinity[0] == '-');
}  // namespace record_format

// The two characters that close every recorded step in the recorder file.
inline constexpr const char *kStepEnd = "%%";

class RecordText {
public:
    RecordText() { text_[0] = record_format::kStepOpen[0]; }  // used_ starts at 1
    // Room for `bytes` characters in all, taken without filling it first.
    void reserve(std::size_t bytes);
    // Starts the member of node `tag`; its values follow.
    void begin_node(long long tag);
    void add_int(long long value);
    void add_float(double value);
    // Closes the object and appends the step end.
    void finish();
    // The text written so far (valid until the next change).
    std::string_view text() const { return {text_.get(), used_}; }

private:
    // A pointer to room for `n` more characters.
    char *room(std::size_t n) { return used_ + n <= size_ ? text_.get() + used_ : grow(n); }
    char *grow(std::size_t n);
    void put(const char *text, std::size_t n);
    // Room for `n` characters after the separator before a value, which is
    // written there.
    char *value_room(std::size_t n);

    std::unique_ptr<char[]> text_ = std::unique_ptr<char[]>(new char[64]);  // written up to used_
    std::size_t size_ = 64;
    std::size_t used_ = 1;
    bool first_node_ = true;
    bool first_value_ = true;
    bool in_node_ = false;
};

}  // namespace reelview
