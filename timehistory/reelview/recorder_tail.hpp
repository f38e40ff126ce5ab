// What the end of a recorder file says before a step is appended to it. The
// readers split the file at every "%%" (left to right, without overlap) and
// drop the text after the last one; that text is empty in a file that only
// complete steps were written to. Only the end of the file is read: the
// trailing text and the separator before it, and the trailing text only as
// far as it reads like a step. Plain C++ on a file descriptor.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace reelview {

enum class TailState {
    Clean,        // empty, or ends with a complete step: append at the end
    Interrupted,  // ends in a proper prefix of a step (its writing was cut short): cut it
    Foreign,      // ends in any other text, which no recording wrote: leave the file alone
};

struct Tail {
    TailState state = TailState::Clean;
    off_t start = 0;  // where the trailing text begins (the file size when none)
    int error = 0;    // errno of a failed read (the state is then meaningless)
};

// Classifies the end of the file open for reading on `fd`.
Tail recorder_tail(int fd);

// Reads a text byte by byte and tells whether it is still the start of one
// recorded step as Record writes it (record_format in record_text.hpp): the
// step's text and the "%%" after it, nothing else.
class StepPrefix {
public:
    // Takes the next byte; false once the bytes taken begin no step (and so
    // for every byte after).
    bool take(char c);
    // True when the bytes taken are a whole step with its "%%".
    bool whole() const { return at_ == At::Whole; }

private:
    enum class At {
        StepOpen, FirstMember, NextTag, TagSign, TagFirstDigit, TagDigits, TagClose,
        FirstValue, Value, ValueAfterMinus, IntFirstDigit, IntDigits, IntEnd, FracFirst, FracDigits,
        ExpOrEnd, ExpSign, ExpFirst, ExpDigits, AfterValue, AfterMember, StepEnd, Literal, Whole, Refused,
    };
    // Starts `literal` when `c` is its first byte, going on at `after` once
    // it is whole; false (nothing changed) otherwise.
    bool enter(std::string_view literal, At after, char c);
    bool refuse() {
        at_ = At::Refused;
        return false;
    }

    At at_ = At::StepOpen;
    std::string_view literal_;  // the literal being read (At::Literal) ...
    std::size_t matched_ = 0;   // ... its bytes taken so far ...
    At after_ = At::Refused;    // ... and where to go on after it
};

// True when `text` is a proper prefix of one recorded step with its "%%":
// what a step whose writing was cut short leaves.
bool is_cut_step(std::string_view text);

}  // namespace reelview
