// The model data file that an OpenSees Tcl script writes: marker lines such
// as "%NodeCoord% 7: 1.0 2.0" among any other lines. This is the plain part:
// lines, markers, tags and values, with the numbers read as the interpreter's
// int() and float() read them. Turning the result into Python values, and
// raising the errors, is the caller's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text_number.hpp"

namespace glyphcore::readers {

enum class Marker { NodeCoord, RetConsNode, EleNode, EleSeclocations, NodeDisp, EigenValues, NodeEigenVector };

// The marker's text, e.g. "%NodeCoord%".
std::string_view marker_text(Marker marker);

// How the values of a marker's lines are read.
enum class ValueKind {
    floats,  // split at blanks, each piece read as float()
    ints,    // split at blanks, each piece read as int()
    text,    // the value text itself, not split
};
ValueKind value_kind(Marker marker);

// The file's text cut into lines: a line ends at "\n", "\r\n" or "\r" (the
// last line may have no end); the line end is not part of the line.
std::vector<std::string_view> split_lines(std::string_view data);

// One piece of a value text, and the number read from it.
struct Piece {
    std::string_view text;
    qv::TextNumber status;
    std::int64_t int_value;  // for ValueKind::ints
    double float_value;      // for ValueKind::floats
};

// One marker line: the payload after the marker and the one character
// skipped behind it, cut at its colons.
struct MarkerLine {
    std::string_view payload;
    bool has_colon;                // without one the line cannot be read (IndexError)
    std::string_view tag_text;     // before the first colon
    std::string_view values_text;  // between the first and the second colon (or the end)
    qv::IntFromText tag;           // tag_text read as int()
    std::size_t first_piece;       // the line's pieces in MarkerLines::pieces
    std::size_t piece_count;
};

struct MarkerLines {
    std::vector<MarkerLine> lines;  // in file order
    std::vector<Piece> pieces;
};

// Every line that begins with the marker, in file order, read as the marker
// wants; only the first such line when `first_only`.
MarkerLines read_marker_lines(const std::vector<std::string_view> &lines, Marker marker, bool first_only = false);

// The cut of a payload at its colons, and of a value text at blanks (the
// blanks of str.split(): ASCII and the Unicode ones, in UTF-8).
void cut_payload(std::string_view payload, MarkerLine &line);
void split_at_blanks(std::string_view text, std::vector<std::string_view> &pieces);

}  // namespace glyphcore::readers
