// What the end of a recorder file says before a step is appended to it. The
// readers split the file at every "%%" (left to right, without overlap) and
// drop the text after the last one; that text is empty in a file that only
// complete steps were written to. Only the end of the file is read: the
// trailing text and the separator before it. Plain C++ on a file descriptor.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace reelview {

enum class TailState {
    Clean,        // empty, or ends with a complete step: append at the end
    Interrupted,  // ends in the start of a step whose writing was cut short
    Foreign,      // ends in text no recording wrote: leave the file alone
};

struct Tail {
    TailState state = TailState::Clean;
    off_t start = 0;  // where the trailing text begins (the file size when none)
    int error = 0;    // errno of a failed read (the state is then meaningless)
};

// Classifies the end of the file open for reading on `fd`.
Tail recorder_tail(int fd);

// True when a trailing text of `tail_size` bytes, whose first `known` bytes
// are `head` (all of them when it is that short), is how a cut-short step
// begins: `{"` then anything, or a part of the step of a model without
// nodes, `{}%%`.
bool starts_like_a_step(const char *head, std::size_t known, std::size_t tail_size);

}  // namespace reelview
