// Numbers written the way the Python interpreter writes them with `str`:
// plain C++, usable in inner loops without touching the interpreter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// str(float): the shortest text that reads back as the same double, with a
// decimal point or an exponent (1.0, 0.25, 1e-05, 1e+16, inf, nan, -0.0).
std::string float_text(double value);
void append_float_text(std::string &out, double value);

// The same text written at `out`, which has room for kFloatTextMax
// characters; returns the end of the text. The characters after the text,
// up to kFloatTextMax, may be overwritten.
inline constexpr std::size_t kFloatTextMax = 40;
char *write_float_text(char *out, double value);

// str(int) for a machine integer.
std::string int_text(long long value);
void append_int_text(std::string &out, long long value);

}  // namespace qv
