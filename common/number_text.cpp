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
    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]XX[X], at
    // most 17 digits, so at most 23 characters. The copies below move fixed
    // sizes (cheaper than exact ones) and so may write up to 34 characters
    // past the start of `out`, within its kFloatTextMax.
    char buf[48];
    auto res = std::to_chars(buf, buf + 32, value, std::chars_format::scientific);
    const int len = static_cast<int>(res.ptr - buf);
    // The exponent has two digits, or three when it reaches 100.
    const bool three = buf[len - 3] != '+' && buf[len - 3] != '-';
    const int sign_at = three ? len - 4 : len - 3;
    int exp10 = (buf[len - 2] - '0') * 10 + (buf[len - 1] - '0');
    if (three) exp10 += (buf[len - 3] - '0') * 100;
    if (buf[sign_at] == '-') exp10 = -exp10;
    // The value is 0.<digits> x 10^decpt, as the interpreter's repr reasons.
    const int decpt = exp10 + 1;
    if (decpt <= -4 || decpt > 16) {
        // The exponent form is the scientific form as it stands.
        std::memcpy(out, buf, 24);
        return out + len;
    }
    // The digits are buf[0] and, after the point at buf[1], buf[2] up to e.
    const char *rest = buf + 2;
    const int nrest = buf[1] == '.' ? sign_at - 1 - 2 : 0;
    const int ndigits = 1 + nrest;
    if (decpt <= 0) {
        std::memcpy(out, "0.000000", 8);
        out += 2 - decpt;
        *out++ = buf[0];
        std::memcpy(out, rest, 16);
        return out + nrest;
    }
    *out++ = buf[0];
    if (decpt >= ndigits) {
        std::memcpy(out, rest, 16);
        out += nrest;
        std::memcpy(out, "0000000000000000", 16);
        out += decpt - ndigits;
        std::memcpy(out, ".0", 2);
        return out + 2;
    }
    std::memcpy(out, rest, 16);
    out += decpt - 1;
    *out = '.';
    std::memcpy(out + 1, rest + (decpt - 1), 16);
    return out + 1 + (ndigits - decpt);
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
