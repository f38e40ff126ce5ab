// The interpreter's `round(x, ndigits)` for a float x and an int ndigits:
// the decimal value of x correctly rounded (halves to even, on the exact
// binary value) to ndigits places after the point (before it for a negative
// ndigits), read back as the nearest double. Plain C++.
#pragma once

namespace qv {

// Returns false where the interpreter raises OverflowError ("rounded value
// too large to represent"); `out` is then untouched.
bool round_float(double x, long long ndigits, double &out);

}  // namespace qv
