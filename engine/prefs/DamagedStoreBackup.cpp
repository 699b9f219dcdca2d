/*
 * Builds a backup name from the local time, probes the disk until that name is free for all three
 * files, then renames. The main file goes first and its companions after it, so a failure on the
 * first rename leaves the set as it was. Rename failures come back as text in the result, not as
 * exceptions.
 */
#include "engine/prefs/DamagedStoreBackup.h"

#include <ctime>
#include <system_error>

namespace Engine {
namespace {

std::string Timestamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The status is taken without following links, so a dangling symlink still counts as a taken
    // name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A backup name no file uses yet, for the store and both companions.
std::filesystem::path FreeBackupName(const std::filesystem::path& file, const std::string& stamp) {
    std::filesystem::path base = WithSuffix(file, ".damaged-" + stamp);
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path candidate = attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
        // On POSIX a rename replaces an existing target, so a leftover companion alone is enough
        // to rule a name out.
        if (!Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) && !Exists(WithSuffix(candidate, "-shm")))
            return candidate;
    }
}

}  // namespace

DamagedStoreBackup MoveDamagedStoreAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    std::filesystem::path backup = FreeBackupName(file, Timestamp(now));
    std::error_code error;
    std::filesystem::rename(file, backup, error);
    if (error) return {{}, "cannot rename '" + file.string() + "': " + error.message()};
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        // A store without this companion is normal, not a failure.
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(backup, companion), error);
        // The main file has already moved, so both fields are set: where it went, and which
        // companion stayed behind.
        if (error) return {backup, "cannot rename '" + from.string() + "': " + error.message()};
    }
    return {backup, {}};
}

}  // namespace Engine
