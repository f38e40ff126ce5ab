// The text of one recorded step as the interpreter's json writer gives it
// with its default settings: {"tag": [v1, v2, ...], ...} with ", " and ": "
// between the parts, numbers in their repr form, NaN, Infinity and -Infinity
// for the values without a number form. Plain C++.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace reelview {

// The two characters that close every recorded step in the recorder file.
inline constexpr const char *kStepEnd = "%%";

class RecordText {
public:
    RecordText() { text_[0] = '{'; }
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
