#include "common/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv {

char *write_float_text(char *out, double value) {
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    if (std::isinf(value)) {
        if (value < 0) *out++ = '-';
        std::memcpy(out, "inf", 3);
        return out + 3;
    }
    if (std::signbit(value)) *out++ = '-';
    value = std::fabs(value);
    if (value == 0.0) {
        std::memcpy(out, "0.0", 3);
        return out + 3;
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]XX
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    const char *e = res.ptr - 1;  // the exponent is the last few characters
    while (*e != 'e') --e;
    int exp10 = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, res.ptr, exp10);
    // The value is 0.<digits> x 10^decpt, as the interpreter's repr reasons.
    int decpt = exp10 + 1;
    if (decpt <= -4 || decpt > 16) {
        // The exponent form is the scientific form as it stands.
        std::size_t n = static_cast<std::size_t>(res.ptr - buf);
        std::memcpy(out, buf, n);
        return out + n;
    }
    char digits[32];
    int ndigits = 0;
    for (const char *c = buf; c < e; ++c)
        if (*c != '.') digits[ndigits++] = *c;
    if (decpt <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int k = 0; k < -decpt; ++k) *out++ = '0';
        std::memcpy(out, digits, static_cast<std::size_t>(ndigits));
        return out + ndigits;
    }
    if (decpt >= ndigits) {
        std::memcpy(out, digits, static_cast<std::size_t>(ndigits));
        out += ndigits;
        for (int k = 0; k < decpt - ndigits; ++k) *out++ = '0';
        *out++ = '.';
        *out++ = '0';
        return out;
    }
    std::memcpy(out, digits, static_cast<std::size_t>(decpt));
    out += decpt;
    *out++ = '.';
    std::memcpy(out, digits + decpt, static_cast<std::size_t>(ndigits - decpt));
    return out + (ndigits - decpt);
}

void append_float_text(std::string &out, double value) {
    char text[kFloatTextMax];
    out.append(text, write_float_text(text, value));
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
