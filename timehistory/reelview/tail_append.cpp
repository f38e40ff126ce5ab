#include "timehistory/reelview/tail_append.hpp"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "timehistory/reelview/recorder_tail.hpp"

namespace reelview {

namespace {

// Writes all of `text`; with O_APPEND every piece lands at the file's end.
// 0, or the errno of the write that failed.
int write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

AppendResult failed(int err) {
    AppendResult result;
    result.error = err;
    return result;
}

AppendResult refused(Appended outcome) {
    AppendResult result;
    result.outcome = outcome;
    return result;
}

}  // namespace

AppendResult append_at_tail(int fd, bool readable, std::string_view step) {
    if (readable) {
        Tail tail = recorder_tail(fd);
        if (tail.error) return failed(tail.error);
        if (tail.state == TailState::Foreign) return refused(Appended::Foreign);
        if (tail.state == TailState::Interrupted && ftruncate(fd, tail.start) != 0) return failed(errno);
        // A file without an end to write at (a pipe, a terminal) is refused
        // as a write at an offset refuses it (ESPIPE), before anything is written.
        if (lseek(fd, 0, SEEK_END) < 0) return failed(errno);
    } else {
        // Nothing can be known of how an unreadable file ends, unless it is empty.
        struct stat st;
        if (fstat(fd, &st) != 0) return failed(errno);
        if (st.st_size != 0) return refused(Appended::Unreadable);
    }
    AppendResult result;
    result.error = write_all(fd, step);
    return result;
}

}  // namespace reelview
