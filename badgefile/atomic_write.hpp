// Replacing a file's content so that a concurrent reader sees either the old
// file or the complete new one, never a part, and telling whether a file
// already holds a given content.
#pragma once

#include <cstddef>
#include <string>

namespace badgefile {

// Writes `size` bytes to a private temporary file in the folder `folder`,
// gives it the permissions a plain create would (0666 less the umask) and
// renames it over `path`. Returns 0, or the errno of the step that failed
// (the temporary file is then removed).
// Whether the file at `path` is a regular file holding exactly these `size`
// bytes. Any failure to open or read it counts as no.
bool file_holds(const std::string &path, const unsigned char *data, std::size_t size);

int replace_file_atomically(const std::string &folder, const std::string &path,
                            const unsigned char *data, std::size_t size);

}  // namespace badgefile
