// The check of a recorder file's end and the append of one step, as one piece
// of work done while the caller holds the file's exclusive lock: the end is
// measured where the file really ends under the lock, a step cut short there
// is cut off (the tail rule, recorder_tail.hpp) and the step is written at
// the file's real end. Plain C++ on a file descriptor.
#pragma once

#include <string_view>

namespace reelview {

enum class Appended {
    Done,        // the step was written
    Foreign,     // the file ends in text no recording wrote: left as it is
    Unreadable,  // the file cannot be read and is not empty: left as it is
};

struct AppendResult {
    Appended outcome = Appended::Done;
    int error = 0;  // errno of a failed read, cut or write (the outcome then meaningless)
};

// `fd` is open with O_APPEND, for reading and writing when `readable`, else
// for writing only: a file that cannot be read is appended to only while it
// is empty.
AppendResult append_at_tail(int fd, bool readable, std::string_view step);

}  // namespace reelview
