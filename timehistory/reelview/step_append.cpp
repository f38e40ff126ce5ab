#include "timehistory/reelview/step_append.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "timehistory/reelview/recorder_tail.hpp"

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

int write_all(int fd, std::string_view text, off_t offset, bool at_end) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = at_end ? write(fd, text.data() + done, text.size() - done)
                           : pwrite(fd, text.data() + done, text.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

void append_step(const py::object &name, const py::object &path_object, std::string_view step) {
    PyObject *converted = nullptr;
    if (!PyUnicode_FSConverter(path_object.ptr(), &converted)) throw py::error_already_set();
    py::object path_bytes = py::reinterpret_steal<py::object>(converted);
    const char *path = PyBytes_AS_STRING(converted);

    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    bool readable = true;
    if (fd < 0 && errno == EACCES) {
        // A file that may be written but not read is appended to as it is.
        fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        readable = false;
    }
    if (fd < 0) raise_os_error(errno, name);
    OpenFile file(fd);

    off_t offset = 0;
    if (readable) {
        Tail tail = recorder_tail(fd);
        if (tail.error) raise_os_error(tail.error, name);
        if (tail.state == TailState::Foreign) {
            std::string shown = py::repr(name).cast<std::string>();
            throw py::value_error(shown +
                                  " is not a recorder file: it does not end with a recorded step, so nothing is "
                                  "written to it");
        }
        if (tail.state == TailState::Interrupted && ftruncate(fd, tail.start) != 0) raise_os_error(errno, name);
        offset = tail.start;
    }
    int err = write_all(fd, step, offset, !readable);
    if (err) raise_os_error(err, name);
    err = file.close_now();
    if (err) raise_os_error(err, name);
}

}  // namespace reelview
