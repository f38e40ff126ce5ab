// Reading one recorded step back without the interpreter, for the text a
// recording writes: a JSON object whose member names are integer texts and
// whose values are arrays of JSON numbers (NaN, Infinity and -Infinity
// included). Any other text is left to the interpreter's json reader, which
// then gives the result or the error. Plain C++.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace reelview {

// A number as the json reader gives it: an int when written without a point
// or an exponent, else a float.
struct RecordNumber {
    bool is_int;
    long long whole;
    double real;
};

struct RecordMember {
    long long tag;         // int() of the member name
    std::size_t first;     // position of its first value in `values`
    std::size_t count;     // number of values
};

struct ParsedRecord {
    std::vector<RecordMember> members;
    std::vector<RecordNumber> values;
};

// Parses `text` into `out` (cleared first); false when the text is anything
// but the plain form above, or holds a number this reader does not take
// (an integer of more than 18 digits).
bool parse_record(std::string_view text, ParsedRecord &out);

// Positions of the pieces the text splits into at every "%%" (left to
// right, without overlap): piece k is [starts[k], ends[k]).
struct Pieces {
    std::vector<std::size_t> starts, ends;
};
Pieces split_steps(std::string_view text);

}  // namespace reelview
