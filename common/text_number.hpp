// Reading a number from text the way the interpreter's `int(text)` and
// `float(text)` read it, for texts of ASCII characters: blanks around, a
// sign, single underscores between digits; decimal only (no "0x", no "1.0"
// for an int); "inf", "infinity" and "nan" in any case for a float, with the
// value the interpreter gives (correctly rounded, overflow to inf, underflow
// to 0). Plain C++, for inner loops.
//
// A text holding any byte above 0x7f is not judged here: the interpreter
// also accepts Unicode digits and blanks, so such a text goes to it. An int
// beyond 64 bits is left to the interpreter too.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv {

enum class TextNumber {
    ok,         // `value` holds the number
    invalid,    // the interpreter refuses the text with ValueError
    not_ascii,  // a byte above 0x7f: ask the interpreter
    too_large,  // a valid int text whose value needs more than 64 bits: ask the interpreter
};

struct IntFromText {
    TextNumber status;
    std::int64_t value;
};

struct FloatFromText {
    TextNumber status;
    double value;
};

IntFromText int_from_text(std::string_view text);
FloatFromText float_from_text(std::string_view text);

// The blanks that `str.split()` splits at and `int`/`float` strip, for one
// ASCII character (in ASCII texts int and float strip only " \t\n\r\v\f";
// str.split() splits at those and at \x1c to \x1f as well).
inline bool is_int_float_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace qv
