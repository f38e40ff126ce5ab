// The text of one recorded step as the interpreter's json writer gives it
// with its default settings: {"tag": [v1, v2, ...], ...} with ", " and ": "
// between the parts, numbers in their repr form, NaN, Infinity and -Infinity
// for the values without a number form. Plain C++.
#pragma once

#include <cstddef>
#include <string>

namespace reelview {

// The two characters that close every recorded step in the recorder file.
inline constexpr const char *kStepEnd = "%%";

class RecordText {
public:
    RecordText() { text_[0] = '{'; }
    void reserve(std::size_t bytes);
    // Starts the member of node `tag`; its values follow.
    void begin_node(long long tag);
    void add_int(long long value);
    void add_float(double value);
    // Closes the object, appends the step end and hands the text over.
    std::string finish();

private:
    // A pointer to room for `n` more characters.
    char *room(std::size_t n);
    void put(const char *text, std::size_t n);
    void value_separator();

    std::string text_ = std::string(64, '\0');  // written up to used_
    std::size_t used_ = 1;
    bool first_node_ = true;
    bool first_value_ = true;
    bool in_node_ = false;
};

}  // namespace reelview
