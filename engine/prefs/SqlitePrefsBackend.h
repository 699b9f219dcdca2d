#pragma once
// SqlitePrefsBackend: stored preferences in one SQLite file, `prefs.sqlite`, in the data folder.
//
// Durability: the file uses a WAL journal with synchronous=FULL, and every Set, DeleteKey and DeleteAll is
// one statement committed before the call returns, so neither a crash nor a power cut loses a completed
// write. Reads are served from a copy loaded when the store opens; after that the file is only written.
//
// Opening never throws and never crashes on a bad file:
// - A damaged store (not a SQLite file, failing PRAGMA quick_check, or a table this backend cannot read)
//   is moved aside to `prefs.sqlite.damaged-YYYYMMDD-HHMMSS` (its -wal and -shm files follow it), an
//   error naming the file and the fault is logged, and a new empty store is started. The check reads
//   through a read-only connection, so a store found damaged has not been changed by it.
// - A store that opens and passes the check is never moved. A row of it that cannot be read (unknown
//   kind, value of the wrong type) is skipped with an error naming the key; it stays in the file.
// - A sound store that cannot be written (read-only file or folder) is read; the error is logged once
//   at open and again for every write.
// - A store that cannot be opened at all (missing folder, unreadable file, a folder in its place) is left
//   untouched; the error is logged and this run's values live in memory only.
// A write that fails (disk full, read-only file) logs an error naming the key and the file, and the value
// is still kept for the rest of the run.
//
// Main thread only. Not copyable or movable: the open statements belong to this object.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsBackend.h"

namespace Engine {

class SqlitePrefsBackend final : public PrefsBackend {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    // Opens `folder/prefs.sqlite`, creating it when missing. The folder itself must exist
    // (DataFolder::Create makes it).
    explicit SqlitePrefsBackend(const std::filesystem::path& folder);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    bool HasKey(std::string_view key) const override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::filesystem::path& File() const { return file; }
    // False when the store could not be opened for writing, so this run's changes are not saved.
    bool IsOpen() const { return store != nullptr; }
    // Where a damaged store was moved when this one opened; empty when nothing was moved.
    const std::filesystem::path& DamagedBackup() const { return damagedBackup; }

    struct Store;  // the connection and its prepared statements; opaque outside the backend

private:
    // Logs a write that did not reach the file: what was attempted, why, and what the game keeps.
    void ReportWriteFailure(const std::string& attempt, std::string_view reason, const char* consequence) const;

    std::filesystem::path file;
    std::filesystem::path damagedBackup;
    MemoryPrefsBackend values;
    std::unique_ptr<Store> store;
};

}  // namespace Engine
