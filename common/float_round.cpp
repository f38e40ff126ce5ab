#include "common/float_round.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace qv {

namespace {

// Beyond these, x rounds to itself or to a signed zero (the interpreter's
// own bounds: 0.30103 is an upper bound of log10(2)).
constexpr long long kMostDigits = static_cast<long long>((53 - (-1021)) * 0.30103);
constexpr long long kFewestDigits = -static_cast<long long>((1024 + 1) * 0.30103);

// Reads a plain decimal text back; false when it is too large for a double.
bool read_back(const std::string &text, double &out) {
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Only a value rounded up past the largest double lands here (tiny
        // results cannot occur: they round to 0 at a whole decimal place).
        return false;
    }
    out = value;
    return true;
}

// Negative ndigits: the exact decimal expansion of x, rounded half to even at
// the place 10^(-ndigits) by hand. Rare, so exactness over speed.
bool round_to_tens(double x, long long ndigits, double &out) {
    long long places = -ndigits;  // 1 .. 308
    bool negative = std::signbit(x);
    double ax = std::fabs(x);
    std::string digits(400, '\0');
    // |x| < 2^1024 has at most 309 integer digits; precision 0 would round,
    // so take the exact integer part and remember whether a fraction remains.
    double int_part = std::floor(ax);
    bool has_fraction = ax != int_part;
    auto res = std::to_chars(digits.data(), digits.data() + digits.size(), int_part, std::chars_format::fixed, 0);
    digits.resize(static_cast<std::size_t>(res.ptr - digits.data()));
    long long n = static_cast<long long>(digits.size());
    std::string kept;
    bool round_up = false;
    if (places > n) {
        kept = "0";
        round_up = false;  // the value is below half of 10^places
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(n - places));
        if (kept.empty()) kept = "0";
        std::string rest = digits.substr(static_cast<std::size_t>(n - places));
        char first = rest[0];
        bool rest_zero_after_first = rest.find_first_not_of('0', 1) == std::string::npos && !has_fraction;
        if (first > '5') round_up = true;
        else if (first < '5') round_up = false;
        else if (!rest_zero_after_first) round_up = true;
        else round_up = (kept.back() - '0') % 2 == 1;  // exactly half: to even
    }
    if (round_up) {
        long long i = static_cast<long long>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    std::string text = kept + "e" + std::to_string(places);
    double value;
    if (!read_back(text, value)) return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool round_float(double x, long long ndigits, double &out) {
    if (!std::isfinite(x) || ndigits > kMostDigits) {
        out = x;
        return true;
    }
    if (ndigits < kFewestDigits) {
        out = 0.0 * x;
        return true;
    }
    if (ndigits < 0) return round_to_tens(x, ndigits, out);
    // Fixed notation with ndigits places is the exact value correctly
    // rounded, halves to even, as the interpreter's own rounding does.
    std::string text(330 + static_cast<std::size_t>(ndigits), '\0');
    auto res = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed,
                             static_cast<int>(ndigits));
    text.resize(static_cast<std::size_t>(res.ptr - text.data()));
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    double value;
    if (!read_back(text, value)) return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace qv
