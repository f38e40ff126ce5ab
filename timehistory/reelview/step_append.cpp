#include "timehistory/reelview/step_append.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "common/file_lock.hpp"
#include "timehistory/reelview/tail_append.hpp"

namespace reelview {

namespace {

[[noreturn]] void raise_os_error(int err, const py::object &name) {
    errno = err;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, name.ptr());
    throw py::error_already_set();
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int fd() const { return fd_; }
    // Closes now; the errno of a failed close, else 0.
    int close_now() {
        int rc = close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Waits for the file's exclusive lock without holding the interpreter, so
// that other threads run meanwhile; a signal that comes first is handled
// (KeyboardInterrupt ends the wait) before waiting on. On a file system that
// keeps no locks the file is used unlocked.
void wait_for_lock(qv::FileLock &lock, const py::object &name) {
    for (;;) {
        int err;
        {
            py::gil_scoped_release unlocked;
            err = lock.acquire();
        }
        if (err == 0 || qv::locks_unsupported(err)) return;
        if (err != EINTR) raise_os_error(err, name);
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
}

}  // namespace

void append_step(const py::object &name, const py::object &path_object, std::string_view step) {
    PyObject *converted = nullptr;
    if (!PyUnicode_FSConverter(path_object.ptr(), &converted)) throw py::error_already_set();
    py::object path_bytes = py::reinterpret_steal<py::object>(converted);
    const char *path = PyBytes_AS_STRING(converted);

    // O_APPEND: every write lands at the file's real end, whatever another
    // writer did to it since it was measured.
    int fd = open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    bool readable = true;
    if (fd < 0 && errno == EACCES) {
        // A file that may be written but not read: appended to only while empty.
        fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        readable = false;
    }
    if (fd < 0) raise_os_error(errno, name);
    OpenFile file(fd);

    // The end is checked, cut and appended to under one lock: recorders
    // sharing the file take turns, a whole step each.
    qv::FileLock lock(fd);
    wait_for_lock(lock, name);
    AppendResult result;
    {
        py::gil_scoped_release unlocked;
        result = append_at_tail(fd, readable, step);
        lock.release();
    }
    if (result.error) raise_os_error(result.error, name);
    if (result.outcome == Appended::Unreadable) raise_os_error(EACCES, name);
    if (result.outcome == Appended::Foreign) {
        std::string shown = py::repr(name).cast<std::string>();
        throw py::value_error(shown +
                              " is not a recorder file: it does not end with a recorded step, so nothing is "
                              "written to it");
    }
    int err = file.close_now();
    if (err) raise_os_error(err, name);
}

}  // namespace reelview
