#pragma once
// Moving a damaged store file out of the way, so a new one can start in its place while the old bytes
// stay on disk for whoever wants to look at them or repair them.
#include <chrono>
#include <filesystem>
#include <string>

namespace Engine {

struct DamagedStoreBackup {
    std::filesystem::path backup;  // the file's new name; empty when the move failed
    std::string error;             // why the move failed; empty when it worked
};

// Renames `file` to `file.damaged-YYYYMMDD-HHMMSS` (local time of `now`), and its SQLite companions
// `file-wal` and `file-shm` to the same name plus -wal and -shm, so the backup still opens as one store.
// When that name is taken, "-2", "-3", ... is added. Nothing is deleted. If the main file cannot be moved,
// nothing is; if a companion cannot be moved, the error says so and the caller must not reuse the name.
DamagedStoreBackup MoveDamagedStoreAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace Engine
