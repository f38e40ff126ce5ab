#include "common/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv {

void append_float_text(std::string &out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    if (std::signbit(value)) out += '-';
    value = std::fabs(value);
    if (value == 0.0) {
        out += "0.0";
        return;
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]XX
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    const char *e = static_cast<const char *>(std::memchr(buf, 'e', static_cast<std::size_t>(res.ptr - buf)));
    int exp10 = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, res.ptr, exp10);
    // The value is 0.<digits> x 10^decpt, as the interpreter's repr reasons.
    int decpt = exp10 + 1;
    if (decpt <= -4 || decpt > 16) {
        // The exponent form is the scientific form as it stands.
        out.append(buf, res.ptr);
        return;
    }
    char digits[32];
    int ndigits = 0;
    for (const char *c = buf; c < e; ++c)
        if (*c != '.') digits[ndigits++] = *c;
    char text[48];
    char *out_end = text;
    if (decpt <= 0) {
        *out_end++ = '0';
        *out_end++ = '.';
        for (int k = 0; k < -decpt; ++k) *out_end++ = '0';
        std::memcpy(out_end, digits, static_cast<std::size_t>(ndigits));
        out_end += ndigits;
    } else if (decpt >= ndigits) {
        std::memcpy(out_end, digits, static_cast<std::size_t>(ndigits));
        out_end += ndigits;
        for (int k = 0; k < decpt - ndigits; ++k) *out_end++ = '0';
        *out_end++ = '.';
        *out_end++ = '0';
    } else {
        std::memcpy(out_end, digits, static_cast<std::size_t>(decpt));
        out_end += decpt;
        *out_end++ = '.';
        std::memcpy(out_end, digits + decpt, static_cast<std::size_t>(ndigits - decpt));
        out_end += ndigits - decpt;
    }
    out.append(text, out_end);
}

std::string float_text(double value) {
    std::string out;
    append_float_text(out, value);
    return out;
}

void append_int_text(std::string &out, long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    out.append(buf, res.ptr);
}

std::string int_text(long long value) {
    std::string out;
    append_int_text(out, value);
    return out;
}

}  // namespace qv
