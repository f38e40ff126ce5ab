#include "timehistory/reelview/recorder_tail.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace reelview {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Reads `size` bytes at `offset` in full; false (errno set) on failure.
bool read_at(int fd, char *buffer, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;  // the file shrank under us
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool starts_like_a_step(const char *head, std::size_t known, std::size_t tail_size) {
    if (known >= 2 && head[0] == '{' && head[1] == '"') return true;
    static const char empty_step[] = "{}%%";
    return tail_size > 0 && tail_size < 4 && known == tail_size && std::memcmp(head, empty_step, tail_size) == 0;
}

Tail recorder_tail(int fd) {
    Tail tail;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        tail.error = errno;
        return tail;
    }
    const off_t size = st.st_size;
    tail.start = size;
    if (size == 0) return tail;

    // Walk backwards to the last run of two or more "%": the separators of
    // that run pair up from its start, and a lone "%" left at its end belongs
    // to the trailing text.
    std::vector<char> chunk(kChunk);
    off_t run_end = -1;  // one past the run's last "%"
    off_t run_start = 0;
    off_t run_length = 0;
    bool found = false;
    off_t end = size;
    while (end > 0 && !found) {
        off_t begin = end > static_cast<off_t>(kChunk) ? end - static_cast<off_t>(kChunk) : 0;
        std::size_t n = static_cast<std::size_t>(end - begin);
        if (!read_at(fd, chunk.data(), n, begin)) {
            tail.error = errno;
            return tail;
        }
        for (std::size_t k = n; k-- > 0;) {
            off_t at = begin + static_cast<off_t>(k);
            if (chunk[k] == '%') {
                if (run_length == 0) run_end = at + 1;
                ++run_length;
                continue;
            }
            if (run_length >= 2) {
                run_start = at + 1;
                found = true;
                break;
            }
            run_length = 0;
        }
        end = begin;
    }
    if (!found && run_length >= 2) {
        run_start = run_end - run_length;  // the run reaches the start of the file
        found = true;
    }
    if (found) {
        off_t pairs = (run_end - run_start) / 2;
        tail.start = run_start + 2 * pairs;
    } else {
        tail.start = 0;  // no separator: the whole file is trailing text
    }
    if (tail.start == size) return tail;

    std::size_t tail_size = static_cast<std::size_t>(size - tail.start);
    char head[4];
    std::size_t known = tail_size < sizeof(head) ? tail_size : sizeof(head);
    if (!read_at(fd, head, known, tail.start)) {
        tail.error = errno;
        return tail;
    }
    tail.state = starts_like_a_step(head, known, tail_size) ? TailState::Interrupted : TailState::Foreign;
    return tail;
}

}  // namespace reelview
