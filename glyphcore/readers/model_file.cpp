/*
 * Reads marker lines out of a model data file's text: the data is split into lines, the lines
 * beginning with one marker are picked, and each payload is cut into a tag before the first colon
 * and a value text between the first and second colon. Value texts are split at blanks as Python's
 * str.isspace sees them, and each piece is parsed as an int or a float according to the marker's
 * kind; text markers keep only their raw views. Every result is a string_view into the caller's
 * data, so that data must outlive it. All pieces of a read go into one flat vector, which each
 * line indexes by its first piece and count.
 */
#include "glyphcore/readers/model_file.hpp"

namespace glyphcore::readers {

namespace {

struct MarkerInfo {
    std::string_view text;
    ValueKind kind;
};

MarkerInfo info(Marker marker) {
    switch (marker) {
        case Marker::NodeCoord: return {"%NodeCoord%", ValueKind::floats};
        case Marker::RetConsNode: return {"%RetConsNode%", ValueKind::floats};
        case Marker::EleNode: return {"%EleNode%", ValueKind::ints};
        case Marker::EleSeclocations: return {"%EleSeclocations%", ValueKind::text};
        case Marker::NodeDisp: return {"%NodeDisp%", ValueKind::floats};
        case Marker::EigenValues: return {"%EigenValues%", ValueKind::floats};
        case Marker::NodeEigenVector: return {"%NodeEigenVector%", ValueKind::floats};
    }
    return {"", ValueKind::text};
}

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// By default a continuation byte is 0x80..0xbf; callers narrow the range for a second byte to
// reject overlong forms, surrogates and values above U+10FFFF.
bool continuation(std::string_view s, std::size_t i, unsigned char low = 0x80, unsigned char high = 0xbf) {
    return i < s.size() && byte_at(s, i) >= low && byte_at(s, i) <= high;
}

// Length of the well-formed UTF-8 sequence that starts at i, 0 when there is
// none (a stray or overlong byte, a surrogate, a cut sequence).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    unsigned char b = byte_at(s, i);
    if (b < 0x80) return 1;
    if (b >= 0xc2 && b <= 0xdf) return continuation(s, i + 1) ? 2 : 0;
    if (b >= 0xe0 && b <= 0xef) {
        // For example, after 0xe0 the next byte must be 0xa0..0xbf (anything lower is overlong),
        // and after 0xed it must be 0x80..0x9f (anything higher encodes a surrogate D800..DFFF).
        unsigned char low = b == 0xe0 ? 0xa0 : 0x80, high = b == 0xed ? 0x9f : 0xbf;
        return continuation(s, i + 1, low, high) && continuation(s, i + 2) ? 3 : 0;
    }
    if (b >= 0xf0 && b <= 0xf4) {
        // After 0xf0 the next byte must be 0x90..0xbf (else overlong), and after 0xf4 it must be
        // 0x80..0x8f, which keeps the value at or below U+10FFFF.
        unsigned char low = b == 0xf0 ? 0x90 : 0x80, high = b == 0xf4 ? 0x8f : 0xbf;
        return continuation(s, i + 1, low, high) && continuation(s, i + 2) && continuation(s, i + 3) ? 4 : 0;
    }
    return 0;
}

// Tab, line feed, vertical tab, form feed and carriage return (0x09..0x0d), the separators
// 0x1c..0x1f and space all count as blanks for str.isspace.
bool is_ascii_blank(unsigned char b) { return (b >= 0x09 && b <= 0x0d) || (b >= 0x1c && b <= 0x20); }

// Length of the blank (as str.isspace() sees it) that starts at i, 0 for none.
std::size_t blank_length(std::string_view s, std::size_t i) {
    unsigned char b = byte_at(s, i);
    if (b < 0x80) return is_ascii_blank(b) ? 1 : 0;
    std::size_t n = s.size() - i;
    // The two-byte blanks are U+0085 (c2 85) and U+00A0 (c2 a0); any other byte after 0xc2 is no
    // blank.
    if (b == 0xc2 && n >= 2) return byte_at(s, i + 1) == 0x85 || byte_at(s, i + 1) == 0xa0 ? 2 : 0;
    if (n < 3) return 0;
    unsigned char b1 = byte_at(s, i + 1), b2 = byte_at(s, i + 2);
    if (b == 0xe1) return b1 == 0x9a && b2 == 0x80 ? 3 : 0;                     // U+1680
    if (b == 0xe2 && b1 == 0x80)                                                // U+2000..200A, 2028, 2029, 202F
        return (b2 >= 0x80 && b2 <= 0x8a) || b2 == 0xa8 || b2 == 0xa9 || b2 == 0xaf ? 3 : 0;
    if (b == 0xe2 && b1 == 0x81) return b2 == 0x9f ? 3 : 0;                     // U+205F
    if (b == 0xe3) return b1 == 0x80 && b2 == 0x80 ? 3 : 0;                     // U+3000
    return 0;
}

}  // namespace

std::string_view marker_text(Marker marker) { return info(marker).text; }

ValueKind value_kind(Marker marker) { return info(marker).kind; }

// Lines end at "\n", "\r" or "\r\n", and empty lines between terminators are kept, while a final
// terminator adds no empty line: "a\r\nb\n\nc" gives "a", "b", "", "c". The reserve only guesses
// about 32 bytes per line.
std::vector<std::string_view> split_lines(std::string_view data) {
    std::vector<std::string_view> lines;
    lines.reserve(data.size() / 32 + 1);
    std::size_t start = 0, i = 0, n = data.size();
    const char *p = data.data();
    while (i < n) {
        char c = p[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.emplace_back(p + start, i - start);
        i += (c == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < n) lines.emplace_back(p + start, n - start);
    return lines;
}

// For the payload "12: 1.0 2.0 :x", the tag text is "12" and the value text is " 1.0 2.0 ";
// anything after the second colon is dropped. With no colon, the whole payload is the tag text and
// the value text is empty.
void cut_payload(std::string_view payload, MarkerLine &line) {
    line.payload = payload;
    std::size_t first = payload.find(':');
    line.has_colon = first != std::string_view::npos;
    line.tag_text = payload.substr(0, line.has_colon ? first : payload.size());
    if (!line.has_colon) {
        line.values_text = std::string_view();
        return;
    }
    std::size_t second = payload.find(':', first + 1);
    std::size_t end = second == std::string_view::npos ? payload.size() : second;
    line.values_text = payload.substr(first + 1, end - first - 1);
}

// Appends to `pieces` without clearing it, and skips any run of blanks. A byte that begins no
// well-formed sequence advances by one byte and stays inside the current piece. ASCII bytes are
// checked inline, so `blank_length` is only called for non-ASCII bytes.
void split_at_blanks(std::string_view text, std::vector<std::string_view> &pieces) {
    std::size_t i = 0, n = text.size();
    while (i < n) {
        std::size_t blank = blank_length(text, i);
        if (blank) {
            i += blank;
            continue;
        }
        std::size_t start = i;
        while (i < n) {
            unsigned char b = byte_at(text, i);
            if (b < 0x80) {
                if (is_ascii_blank(b)) break;
                ++i;
                continue;
            }
            if (blank_length(text, i)) break;
            std::size_t step = utf8_length(text, i);
            i += step ? step : 1;
        }
        pieces.push_back(text.substr(start, i - start));
    }
}

// With `first_only` the scan stops at the first matching line and nothing is reserved. Otherwise a
// first pass counts the matching lines so that the storage is reserved once, guessing six pieces
// per numeric line and none for text markers.
MarkerLines read_marker_lines(const std::vector<std::string_view> &lines, Marker marker, bool first_only) {
    MarkerInfo m = info(marker);
    MarkerLines out;
    std::vector<std::string_view> texts;
    if (!first_only) {
        std::size_t count = 0;
        // compare(0, n, marker) == 0 only when the line begins with the marker; a line shorter
        // than the marker compares unequal.
        for (std::string_view line : lines) count += line.compare(0, m.text.size(), m.text) == 0;
        out.lines.reserve(count);
        out.pieces.reserve(count * (m.kind == ValueKind::text ? 0 : 6));
    }
    for (std::string_view line : lines) {
        if (line.compare(0, m.text.size(), m.text) != 0) continue;
        // One character after the marker is skipped, whatever it is.
        std::size_t at = m.text.size();
        if (at < line.size()) {
            // The step covers a whole UTF-8 character, so a multibyte separator is never cut in
            // half; a malformed byte is skipped alone.
            std::size_t step = utf8_length(line, at);
            at += step ? step : 1;
        }
        MarkerLine entry{};
        cut_payload(line.substr(at), entry);
        // The tag is parsed for every kind, text markers included; the caller gets the parser's
        // status along with the value.
        entry.tag = qv::int_from_text(entry.tag_text);
        entry.first_piece = out.pieces.size();
        entry.piece_count = 0;
        // Pieces are only made for numeric kinds on a line that has a colon; a text marker's line
        // keeps just its payload, tag text and value text.
        if (entry.has_colon && m.kind != ValueKind::text) {
            texts.clear();
            split_at_blanks(entry.values_text, texts);
            for (std::string_view piece_text : texts) {
                // Each piece starts out as invalid and zero, and then takes the status and value
                // of its kind's parser, so the other value field stays 0.
                Piece piece{piece_text, qv::TextNumber::invalid, 0, 0.0};
                if (m.kind == ValueKind::ints) {
                    qv::IntFromText v = qv::int_from_text(piece_text);
                    piece.status = v.status;
                    piece.int_value = v.value;
                } else {
                    qv::FloatFromText v = qv::float_from_text(piece_text);
                    piece.status = v.status;
                    piece.float_value = v.value;
                }
                out.pieces.push_back(piece);
            }
            // Together with `first_piece`, this locates the line's pieces in `out.pieces`; it is 0
            // for text lines and for lines without a colon.
            entry.piece_count = texts.size();
        }
        out.lines.push_back(entry);
        if (first_only) break;
    }
    return out;
}

}  // namespace glyphcore::readers
