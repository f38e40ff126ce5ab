#include "timehistory/reelview/recorder_tail.hpp"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "timehistory/reelview/record_text.hpp"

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

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace f = record_format;

bool StepPrefix::enter(std::string_view literal, At after, char c) {
    if (c != literal[0]) return false;
    if (literal.size() == 1) {
        at_ = after;
    } else {
        at_ = At::Literal;
        literal_ = literal;
        matched_ = 1;
        after_ = after;
    }
    return true;
}

bool StepPrefix::take(char c) {
    // A state that ends where the next byte is no longer its own hands the
    // byte on (`continue`) to the state after it.
    for (;;) {
        switch (at_) {
        case At::Literal:
            if (c != literal_[matched_]) return refuse();
            if (++matched_ == literal_.size()) at_ = after_;
            return true;
        case At::StepOpen:
            return enter(f::kStepOpen, At::FirstMember, c) || refuse();
        case At::FirstMember:
            return enter(f::kTagOpen, At::TagSign, c) || enter(f::kStepClose, At::StepEnd, c) || refuse();
        case At::NextTag:
            return enter(f::kTagOpen, At::TagSign, c) || refuse();
        case At::TagSign:
            at_ = At::TagFirstDigit;
            if (c == '-') return true;
            continue;
        case At::TagFirstDigit:
            if (!is_digit(c)) return refuse();
            at_ = c == '0' ? At::TagClose : At::TagDigits;
            return true;
        case At::TagDigits:
            if (is_digit(c)) return true;
            at_ = At::TagClose;
            continue;
        case At::TagClose:
            return enter(f::kTagClose, At::FirstValue, c) || refuse();
        case At::FirstValue:
            if (enter(f::kValuesClose, At::AfterMember, c)) return true;
            at_ = At::Value;
            continue;
        case At::Value:
            if (enter(f::kNaN, At::AfterValue, c) || enter(f::kInfinity, At::AfterValue, c)) return true;
            if (c == f::kMinusInfinity[0]) {  // the sign of a negative number too
                at_ = At::ValueAfterMinus;
                return true;
            }
            at_ = At::IntFirstDigit;
            continue;
        case At::ValueAfterMinus:
            if (enter(f::kMinusInfinity.substr(1), At::AfterValue, c)) return true;
            at_ = At::IntFirstDigit;
            continue;
        case At::IntFirstDigit:
            if (!is_digit(c)) return refuse();
            at_ = c == '0' ? At::IntEnd : At::IntDigits;
            return true;
        case At::IntDigits:
            if (is_digit(c)) return true;
            at_ = At::IntEnd;
            continue;
        case At::IntEnd:
            if (c == '.') {
                at_ = At::FracFirst;
                return true;
            }
            at_ = At::ExpOrEnd;
            continue;
        case At::FracFirst:
            if (!is_digit(c)) return refuse();
            at_ = At::FracDigits;
            return true;
        case At::FracDigits:
            if (is_digit(c)) return true;
            at_ = At::ExpOrEnd;
            continue;
        case At::ExpOrEnd:
            if (c == 'e' || c == 'E') {  // the writer's "e"; an "E" is a number's too
                at_ = At::ExpSign;
                return true;
            }
            at_ = At::AfterValue;
            continue;
        case At::ExpSign:
            at_ = At::ExpFirst;
            if (c == '+' || c == '-') return true;
            continue;
        case At::ExpFirst:
            if (!is_digit(c)) return refuse();
            at_ = At::ExpDigits;
            return true;
        case At::ExpDigits:
            if (is_digit(c)) return true;
            at_ = At::AfterValue;
            continue;
        case At::AfterValue:
            return enter(f::kValueSeparator, At::Value, c) || enter(f::kValuesClose, At::AfterMember, c) || refuse();
        case At::AfterMember:
            return enter(f::kMemberSeparator, At::NextTag, c) || enter(f::kStepClose, At::StepEnd, c) || refuse();
        case At::StepEnd:
            return enter(kStepEnd, At::Whole, c) || refuse();
        case At::Whole:
        case At::Refused:
            return refuse();
        }
    }
}

bool is_cut_step(std::string_view text) {
    StepPrefix prefix;
    for (char c : text)
        if (!prefix.take(c)) return false;
    return !text.empty() && !prefix.whole();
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

    // The trailing text, read forward only as far as it goes on like a step.
    StepPrefix prefix;
    for (off_t at = tail.start; at < size;) {
        std::size_t n = static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(kChunk)));
        if (!read_at(fd, chunk.data(), n, at)) {
            tail.error = errno;
            return tail;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (!prefix.take(chunk[k])) {
                tail.state = TailState::Foreign;
                return tail;
            }
        }
        at += static_cast<off_t>(n);
    }
    // A whole step with its "%%" would have ended the walk above: a tail is
    // only ever a proper prefix, but it is not cut if it were not.
    tail.state = prefix.whole() ? TailState::Foreign : TailState::Interrupted;
    return tail;
}

}  // namespace reelview
