/*
 * Reads a file in one go after ruling out whatever is not a regular file, and turns each failure
 * into a phrase for a fault. `text` is assigned only on success and `problem` only on failure.
 */
#include "tools/levelcheck/ReadContentFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

bool ReadContentFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code ec;
    // This overload reports errors through `ec` instead of throwing, and it follows symbolic
    // links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        problem = "missing";
        return false;
    }
    // Opening a folder succeeds on Linux, and the first read then throws from inside the stream.
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a regular file";
        return false;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = std::string("cannot be opened: ") + std::strerror(errno);
            return false;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        // The input stream is tested, not `buffer`: an empty file sets the fail bit on `buffer`
        // but is still read successfully, as empty text.
        if (in.bad()) {
            problem = "cannot be read";
            return false;
        }
        text = buffer.str();
        return true;
    } catch (const std::exception& e) {
        problem = std::string("cannot be read: ") + e.what();
        return false;
    }
}
