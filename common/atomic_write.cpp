/*
 * Replaces a file's content by writing it to a uniquely named hidden file in the given folder and
 * renaming that over the target, so the path names either the old file or the complete new one.
 * create_temp_beside makes the file, the caller or replace_file_atomically fills it, then
 * publish_temp sets its mode and renames it, or discard_temp removes it; a failing step returns
 * its errno and unlinks the temporary file.
 */
#include "common/atomic_write.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv {

namespace {

// The Umask line of /proc/self/status gives the mask without changing it; only when that line is
// missing is the mask read by setting 022 and putting the old value straight back.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            unsigned value = 0;
            status >> std::oct >> value;
            return static_cast<mode_t>(value);
        }
        status.ignore(1 << 16, '\n');
    }
    mode_t mask = umask(022);
    umask(mask);
    return mask;
}

int fail(int fd, const std::string &temp) {
    int err = errno;
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    return err;
}

}  // namespace

TempBeside create_temp_beside(const std::string &folder, const std::string &path) {
    TempBeside made;
    // A file that may not be written is refused as opening it for writing is.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
        made.error = errno;
        return made;
    }
    std::size_t slash = path.find_last_of('/');
    std::string file_name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Example: folder /data and path /data/logo.png give /data/.logo.png.XXXXXX; an empty folder
    // stands for the current one.
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "/." + file_name + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    made.fd = mkstemp(name.data());
    if (made.fd < 0) {
        made.error = errno;
        return made;
    }
    made.temp = name.data();
    return made;
}

int publish_temp(TempBeside &made, const std::string &path) {
    int fd = made.fd;
    // Cleared first so that a later discard_temp cannot close the same descriptor again.
    made.fd = -1;
    if (fd < 0) {
        fd = open(made.temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return fail(-1, made.temp);
    }
    // Example: umask 022 gives mode 0644.
    if (fchmod(fd, 0666 & ~current_umask()) != 0) return fail(fd, made.temp);
    if (close(fd) != 0) return fail(-1, made.temp);
    if (std::rename(made.temp.c_str(), path.c_str()) != 0) return fail(-1, made.temp);
    return 0;
}

void discard_temp(TempBeside &made) {
    if (made.fd >= 0) close(made.fd);
    made.fd = -1;
    if (!made.temp.empty()) unlink(made.temp.c_str());
}

int replace_file_atomically(const std::string &folder, const std::string &path,
                            const unsigned char *data, std::size_t size) {
    TempBeside made = create_temp_beside(folder, path);
    if (made.error) return made.error;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = write(made.fd, data + done, size - done);
        if (n < 0) {
            // A write interrupted by a signal is retried; a short write continues from done.
            if (errno == EINTR) continue;
            return fail(made.fd, made.temp);
        }
        done += static_cast<std::size_t>(n);
    }
    return publish_temp(made, path);
}

}  // namespace qv
