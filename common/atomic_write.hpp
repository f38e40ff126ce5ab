// Replacing a file's content so that a concurrent reader sees either the old
// file or the complete new one, never a part.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// In steps, for content another writer puts into the file: a private
// temporary file in the folder `folder` (named after the file name of
// `path`; open on `fd`, or `error` set), then either published over `path`
// with the permissions a plain create would give (0666 less the umask;
// returns 0, or the errno of the step that failed, the temporary file then
// removed) or discarded. A file at `path` that may not be written is refused
// (`error` EACCES) as opening it for writing is.
struct TempBeside {
    std::string temp;
    int fd = -1;
    int error = 0;
};
TempBeside create_temp_beside(const std::string &folder, const std::string &path);
int publish_temp(TempBeside &made, const std::string &path);
void discard_temp(TempBeside &made);

// All in one: `size` bytes written to the temporary file, then published.
int replace_file_atomically(const std::string &folder, const std::string &path,
                            const unsigned char *data, std::size_t size);

}  // namespace qv
