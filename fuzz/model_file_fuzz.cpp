// libFuzzer target for the model data file reader: any bytes as a file,
// every marker read, plus the number readers and the rounding on their own.
// It checks that nothing crashes and that what the reader hands back stays
// within the input and agrees with itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/float_round.hpp"
#include "common/text_number.hpp"
#include "glyphcore/readers/model_file.hpp"

using namespace glyphcore::readers;

namespace {

const Marker kMarkers[] = {Marker::NodeCoord, Marker::RetConsNode,     Marker::EleNode,
                           Marker::EleSeclocations, Marker::NodeDisp, Marker::EigenValues,
                           Marker::NodeEigenVector};

void check(bool ok) {
    if (!ok) std::abort();
}

bool inside(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void check_numbers(std::string_view text) {
    qv::IntFromText i = qv::int_from_text(text);
    qv::FloatFromText f = qv::float_from_text(text);
    // Every text int() accepts, float() accepts with the same value (within
    // the doubles' precision).
    if (i.status == qv::TextNumber::ok) {
        check(f.status == qv::TextNumber::ok);
        check(f.value == static_cast<double>(i.value));
    }
    if (i.status == qv::TextNumber::too_large) check(f.status == qv::TextNumber::ok);
    if (f.status == qv::TextNumber::ok && std::isfinite(f.value)) {
        double r;
        for (long long n : {-400LL, -5LL, -1LL, 0LL, 1LL, 3LL, 8LL, 17LL, 330LL}) {
            if (qv::round_float(f.value, n, r)) check(!std::isnan(r));
            else check(n < 0);  // only rounding to tens can pass the largest double
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);
    check_numbers(input);
    std::vector<std::string_view> lines = split_lines(input);
    for (std::string_view line : lines) {
        check(inside(line, input));
        check(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos);
    }
    for (Marker marker : kMarkers) {
        for (bool first_only : {false, true}) {
            MarkerLines read = read_marker_lines(lines, marker, first_only);
            if (first_only) check(read.lines.size() <= 1);
            std::size_t pieces = 0;
            for (const MarkerLine &line : read.lines) {
                check(inside(line.payload, input) && inside(line.tag_text, input) && inside(line.values_text, input));
                check(line.has_colon == (line.payload.find(':') != std::string_view::npos));
                check(line.values_text.find(':') == std::string_view::npos);
                check(line.first_piece == pieces);
                pieces += line.piece_count;
                for (std::size_t k = 0; k < line.piece_count; ++k) {
                    const Piece &piece = read.pieces[line.first_piece + k];
                    check(!piece.text.empty() && inside(piece.text, line.values_text));
                    if (piece.status == qv::TextNumber::ok && value_kind(marker) == ValueKind::floats)
                        check(std::memcmp(&piece.float_value, &piece.float_value, sizeof(double)) == 0);
                }
            }
            check(pieces == read.pieces.size());
        }
    }
    return 0;
}
