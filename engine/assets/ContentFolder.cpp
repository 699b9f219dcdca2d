/*
 * Picks the content folder by listing candidates and taking the first that passes a check on disk.
 * Candidates touches no files, so its order can be examined with made-up inputs; Default feeds it
 * the real environment and executable.
 */
#include "engine/assets/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

std::vector<fs::path> ContentFolder::Candidates(const std::optional<std::string>& environmentValue,
                                                const fs::path& executable) {
    // An explicit folder is the only one looked at: a wrong GLEAM_CONTENT_DIR must not quietly fall back.
    if (environmentValue && !environmentValue->empty()) return {fs::path(*environmentValue)};
    if (executable.empty()) return {fs::path("content")};
    const fs::path bin = executable.parent_path();
    // For /opt/bin/gleam these are /opt/share/gleam/content, with the ".." folded away as text,
    // and /opt/bin/content.
    return {(bin / ".." / "share" / "gleam" / "content").lexically_normal(), bin / "content"};
}

std::optional<fs::path> ContentFolder::Find(const std::optional<std::string>& environmentValue,
                                            const fs::path& executable) {
    for (const fs::path& folder : Candidates(environmentValue, executable)) {
        std::error_code ec;
        if (fs::is_directory(folder / "Resources", ec)) return folder;
    }
    return std::nullopt;
}

fs::path ContentFolder::Default() {
    const char* env = std::getenv("GLEAM_CONTENT_DIR");
    const std::optional<std::string> value = env ? std::optional<std::string>(env) : std::nullopt;
    const fs::path executable = Executable();
    if (auto found = Find(value, executable)) return *found;
    // front() is sound because every branch of Candidates returns at least one folder.
    return Candidates(value, executable).front();
}

fs::path ContentFolder::Executable() {
    std::error_code ec;
    // This link is Linux's; where it can't be read, the empty path leads Candidates to "content"
    // under the working directory.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace Engine
