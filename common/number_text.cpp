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
    int exp10 = 0;
    int scale = 1;
    for (; *e != 'e'; --e) {
        if (*e == '-') {
            exp10 = -exp10;
        } else if (*e != '+') {
            exp10 += (*e - '0') * scale;
            scale *= 10;
        }
    }
    // The value is 0.<digits> x 10^decpt, as the interpreter's repr reasons.
    int decpt = exp10 + 1;
    if (decpt <= -4 || decpt > 16) {
        // The exponent form is the scientific form as it stands.
        std::size_t n = static_cast<std::size_t>(res.ptr - buf);
        std::memcpy(out, buf, n);
        return out + n;
    }
    // The digits are buf[0] and, after the point at buf[1], buf[2] up to e.
    const char *rest = buf + 2;
    int nrest = buf[1] == '.' ? static_cast<int>(e - rest) : 0;
    int ndigits = 1 + nrest;
    if (decpt <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int k = 0; k < -decpt; ++k) *out++ = '0';
        *out++ = buf[0];
        std::memcpy(out, rest, static_cast<std::size_t>(nrest));
        return out + nrest;
    }
    *out++ = buf[0];
    if (decpt >= ndigits) {
        std::memcpy(out, rest, static_cast<std::size_t>(nrest));
        out += nrest;
        for (int k = 0; k < decpt - ndigits; ++k) *out++ = '0';
        *out++ = '.';
        *out++ = '0';
        return out;
    }
    std::memcpy(out, rest, static_cast<std::size_t>(decpt - 1));
    out += decpt - 1;
    *out++ = '.';
    std::memcpy(out, rest + (decpt - 1), static_cast<std::size_t>(ndigits - decpt));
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
