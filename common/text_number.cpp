#include "common/text_number.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_high_byte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7f) return true;
    return false;
}

std::string_view strip_blanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_int_float_blank(text[begin])) ++begin;
    while (end > begin && is_int_float_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool equal_ignoring_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

// The underscore rule of float(): an underscore only between two digits.
// Applied to the whole text, blanks included, before anything else.
bool drop_underscores(std::string_view text, std::string &out) {
    char prev = '\0';
    out.clear();
    out.reserve(text.size());
    for (char c : text) {
        if (c == '_') {
            if (!is_digit(prev)) return false;
        } else {
            if (prev == '_' && !is_digit(c)) return false;
            out += c;
        }
        prev = c;
    }
    return prev != '_';
}

// Decimal literal: digits [. digits] or . digits, then optionally e/E, a sign
// and at least one digit. Returns false when the text is not exactly that.
// `decimal_exponent` gets the power of ten of the first significant digit
// (saturated), used to tell overflow from underflow.
bool scan_decimal(std::string_view s, long long &decimal_exponent, bool &all_zero) {
    std::size_t i = 0, n = s.size();
    std::size_t int_digits = 0, frac_digits = 0;
    long long first_sig = 0;  // position of the first nonzero digit, relative to the point
    bool seen_nonzero = false;
    while (i < n && is_digit(s[i])) {
        if (!seen_nonzero && s[i] != '0') {
            seen_nonzero = true;
            first_sig = 0;  // fixed below from the count of integer digits
        }
        if (seen_nonzero) ++first_sig;
        ++int_digits;
        ++i;
    }
    // first_sig now counts integer digits from the first nonzero one: the
    // first significant digit has power first_sig - 1.
    long long power = seen_nonzero ? first_sig - 1 : 0;
    if (i < n && s[i] == '.') {
        ++i;
        long long pos = 0;
        while (i < n && is_digit(s[i])) {
            ++pos;
            if (!seen_nonzero && s[i] != '0') {
                seen_nonzero = true;
                power = -pos;
            }
            ++frac_digits;
            ++i;
        }
    }
    if (int_digits + frac_digits == 0) return false;
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i >= n || !is_digit(s[i])) return false;
        while (i < n && is_digit(s[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    if (i != n) return false;
    all_zero = !seen_nonzero;
    decimal_exponent = power + exponent;
    return true;
}

}  // namespace

IntFromText int_from_text(std::string_view text) {
    if (has_high_byte(text)) return {TextNumber::not_ascii, 0};
    std::string_view s = strip_blanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !is_digit(s[i])) return {TextNumber::invalid, 0};
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    bool too_large = false;
    bool after_underscore = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (is_digit(c)) {
            after_underscore = false;
            if (too_large) continue;
            std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
            if (magnitude > (limit - digit) / 10) {
                too_large = true;
                continue;
            }
            magnitude = magnitude * 10 + digit;
        } else if (c == '_') {
            if (after_underscore) return {TextNumber::invalid, 0};
            after_underscore = true;
        } else {
            return {TextNumber::invalid, 0};
        }
    }
    if (after_underscore) return {TextNumber::invalid, 0};
    if (too_large) return {TextNumber::too_large, 0};
    std::int64_t value;
    if (negative)
        value = magnitude == (std::uint64_t(1) << 63) ? std::numeric_limits<std::int64_t>::min()
                                                      : -static_cast<std::int64_t>(magnitude);
    else
        value = static_cast<std::int64_t>(magnitude);
    return {TextNumber::ok, value};
}

FloatFromText float_from_text(std::string_view text) {
    bool underscores = false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f) return {TextNumber::not_ascii, 0.0};
        underscores |= c == '_';
    }
    std::string without_underscores;
    if (underscores) {
        if (!drop_underscores(text, without_underscores)) return {TextNumber::invalid, 0.0};
        text = without_underscores;
    }
    std::string_view s = strip_blanks(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (!body.empty() && (is_digit(body[0]) || body[0] == '.')) {
        // For a text that begins with a digit or a point, from_chars reads
        // exactly the decimal literals float() reads (digits with one point,
        // then an exponent with at least one digit) when it takes all of it.
        double value = 0.0;
        const char *end = body.data() + body.size();
        auto res = std::from_chars(body.data(), end, value, std::chars_format::general);
        if (res.ec == std::errc::result_out_of_range && res.ptr == end) {
            long long decimal_exponent = 0;
            bool all_zero = true;
            if (!scan_decimal(body, decimal_exponent, all_zero)) return {TextNumber::invalid, 0.0};
            value = (!all_zero && decimal_exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (res.ec != std::errc() || res.ptr != end) {
            return {TextNumber::invalid, 0.0};
        }
        return {TextNumber::ok, negative ? -value : value};
    }
    if (equal_ignoring_case(body, "inf") || equal_ignoring_case(body, "infinity")) {
        double inf = std::numeric_limits<double>::infinity();
        return {TextNumber::ok, negative ? -inf : inf};
    }
    if (equal_ignoring_case(body, "nan")) {
        double nan = std::numeric_limits<double>::quiet_NaN();
        return {TextNumber::ok, negative ? -nan : nan};
    }
    return {TextNumber::invalid, 0.0};
}

}  // namespace qv
