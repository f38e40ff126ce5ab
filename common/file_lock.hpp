// An exclusive advisory lock (flock) on an open file, let go when the holder
// goes out of scope, on every way out. Plain C++ on a file descriptor.
#pragma once

namespace qv {

class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() { release(); }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Waits for the lock; 0 once it is held, else the errno of the wait
    // (EINTR when a signal came first: the caller may wait again).
    int acquire();
    // Lets the lock go now (nothing when it is not held).
    void release();

private:
    int fd_;
    bool held_ = false;
};

// True for the errno of a lock asked for on a file system that keeps no
// locks (some network file systems): the file can only be used unlocked.
bool locks_unsupported(int err);

}  // namespace qv
