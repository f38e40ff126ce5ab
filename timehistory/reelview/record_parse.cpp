/*
 * Parses one recorded step in a single forward pass over a string_view. Members and numbers go
 * into two flat vectors, and each member keeps the offset and count of its values. Cursor holds
 * the read position; parse_record drives it through the object, the members and the arrays, and
 * returns false at the first unexpected byte so the caller can fall back to the json reader.
 * split_steps separately cuts the whole recorder text at each "%%" into byte ranges, and always
 * adds one last piece after the final marker.
 */
#include "timehistory/reelview/record_parse.hpp"

#include <charconv>
#include <cstring>
#include <limits>

namespace reelview {

namespace {

class Cursor {
public:
    explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Only the four JSON whitespace characters are skipped.
    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool at_end() const { return p_ == end_; }
    bool take(char c) {
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // A word matches only when enough bytes remain, so text cut short inside "Infinity" fails
    // instead of reading past end_.
    bool take(const char *word) {
        std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, word, n) == 0) {
            p_ += n;
            return true;
        }
        return false;
    }

    // A member name: optional "-", then 1 to 18 digits.
    bool tag(long long &out) {
        // start keeps the sign so that from_chars sees "-123" and gives -123. The 18-digit cap
        // keeps every accepted tag inside long long.
        const char *start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        const char *digits = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        std::size_t n = static_cast<std::size_t>(p_ - digits);
        if (n == 0 || n > 18) return false;
        auto res = std::from_chars(start, p_, out);
        return res.ec == std::errc() && res.ptr == p_;
    }

    // A JSON number, or one of the names of the values without a number form.
    bool number(RecordNumber &out) {
        // The names are tried before the digits; a '-' followed by 'I' would fail the digit
        // branch, so "-Infinity" has to be caught here.
        if (take("NaN")) return real(out, std::numeric_limits<double>::quiet_NaN());
        if (take("Infinity")) return real(out, std::numeric_limits<double>::infinity());
        if (take("-Infinity")) return real(out, -std::numeric_limits<double>::infinity());
        const char *start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        // A leading 0 stands alone, as in JSON. For "012" the number ends after "0", and the '1'
        // left over makes the caller's next take fail.
        if (p_ < end_ && *p_ == '0') {
            ++p_;
        } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        const char *int_end = p_;
        bool is_int = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            const char *frac = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            // A point must be followed by at least one digit, so "1." is refused.
            if (p_ == frac) return false;
            is_int = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            const char *exp = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            if (p_ == exp) return false;
            is_int = false;
        }
        if (is_int) {
            // Only the integer part is counted, without its sign: "-1234" gives 4 digits. Longer
            // integers are left to the json reader.
            std::size_t digits = static_cast<std::size_t>(int_end - start) - (*start == '-' ? 1 : 0);
            if (digits > 18) return false;
            out.is_int = true;
            out.real = 0.0;
            auto res = std::from_chars(start, p_, out.whole);
            return res.ec == std::errc() && res.ptr == p_;
        }
        out.is_int = false;
        out.whole = 0;
        // A float such as 1.5e3 leaves is_int false and whole at 0, so it becomes a Python float
        // later.
        auto res = std::from_chars(start, p_, out.real);
        // Out of range: the json reader gives inf or 0.0 where from_chars
        // refuses; leave such a text to it.
        return res.ec == std::errc() && res.ptr == p_;
    }

private:
    static bool real(RecordNumber &out, double value) {
        out.is_int = false;
        out.whole = 0;
        out.real = value;
        return true;
    }

    const char *p_;
    const char *end_;
};

}  // namespace

bool parse_record(std::string_view text, ParsedRecord &out) {
    // Both vectors are cleared so one ParsedRecord can be reused across pieces, as recorded_steps
    // does.
    out.members.clear();
    out.values.clear();
    Cursor c(text);
    c.skip_space();
    if (!c.take('{')) return false;
    c.skip_space();
    if (!c.take('}')) {
        for (;;) {
            // first is the current size of values, so a member's values are the slice [first,
            // first + count); an empty array gives a count of 0.
            RecordMember member{0, out.values.size(), 0};
            // The name must be a quoted integer with nothing else inside the quotes, so "\" 1\""
            // is refused.
            if (!c.take('"') || !c.tag(member.tag) || !c.take('"')) return false;
            c.skip_space();
            if (!c.take(':')) return false;
            c.skip_space();
            if (!c.take('[')) return false;
            c.skip_space();
            if (!c.take(']')) {
                for (;;) {
                    RecordNumber n;
                    if (!c.number(n)) return false;
                    out.values.push_back(n);
                    c.skip_space();
                    if (c.take(']')) break;
                    if (!c.take(',')) return false;
                    c.skip_space();
                }
            }
            member.count = out.values.size() - member.first;
            out.members.push_back(member);
            c.skip_space();
            if (c.take('}')) break;
            if (!c.take(',')) return false;
            c.skip_space();
        }
    }
    c.skip_space();
    // Anything other than whitespace after the closing brace rejects the piece.
    return c.at_end();
}

Pieces split_steps(std::string_view text) {
    Pieces pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (true) {
        // The search resumes two bytes past each marker. So "%%%%" gives the pieces [0,0), [2,2)
        // and [4,4), with no overlap.
        std::size_t found = text.find("%%", at);
        if (found == std::string_view::npos) break;
        pieces.starts.push_back(start);
        pieces.ends.push_back(found);
        start = at = found + 2;
    }
    // The tail after the last marker is always added, so n complete steps give n+1 pieces, the
    // last one normally empty.
    pieces.starts.push_back(start);
    pieces.ends.push_back(text.size());
    return pieces;
}

}  // namespace reelview
