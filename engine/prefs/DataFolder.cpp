/*
 * Picks the data folder from an override or from environment variables, and creates it on request.
 * Variables are read through a function passed in, so a caller can supply its own values; the
 * default reads the process environment. Create builds on Resolve, so both give the same path for
 * the same input.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

constexpr const char* kAppFolder = "gleam";

std::optional<std::filesystem::path> AbsoluteFromVariable(const DataFolder::Environment& environment,
                                                          const std::string& name) {
    std::optional<std::string> value = environment(name);
    // An empty variable counts as unset, so the next choice gets its turn.
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::string> DataFolder::ProcessEnvironment(const std::string& name) {
    // The text is copied because a later change to the environment may invalidate the pointer
    // getenv gives.
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overrideFolder, const Environment& environment) {
    // Normalizing works on the text alone: from /home/a, "../b" becomes /home/b, without looking
    // at symlinks.
    if (!overrideFolder.empty()) return std::filesystem::absolute(overrideFolder).lexically_normal();
    if (auto dataHome = AbsoluteFromVariable(environment, "XDG_DATA_HOME"))
        return (*dataHome / kAppFolder).lexically_normal();
    if (auto home = AbsoluteFromVariable(environment, "HOME"))
        return (*home / ".local" / "share" / kAppFolder).lexically_normal();
    throw DataFolderError(
        "Cannot find the data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path. "
        "Set one of them or pass --data-dir.");
}

std::filesystem::path DataFolder::Create(const std::filesystem::path& overrideFolder, const Environment& environment) {
    std::filesystem::path folder = Resolve(overrideFolder, environment);
    std::error_code error;
    // A folder that is already there gives no error here, so repeated calls work.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw DataFolderError("Cannot create the data folder '" + folder.string() + "': " + error.message() + ".");
    if (!std::filesystem::is_directory(folder, error))
        throw DataFolderError("The data folder '" + folder.string() + "' exists but is not a folder.");
    return folder;
}

}  // namespace Engine
