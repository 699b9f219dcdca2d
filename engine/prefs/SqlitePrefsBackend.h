#pragma once
// SqlitePrefsBackend: stored preferences in one SQLite file, `prefs.sqlite`, in the data folder.
//
// Durability: the file uses a WAL journal with synchronous=FULL. A lone Set, DeleteKey or DeleteAll is one
// statement committed before the call returns; the writes of a transaction (PrefsTransaction.h) are
// written together when it ends, as one commit. Each commit is one flush to disk, so neither a crash nor
// a power cut loses a completed save or leaves half of one. Reads are served from a copy loaded when the
// store opens; after that the file is only written.
//
// Opening never throws and never crashes on a bad file:
// - A store that cannot be read as ours (not a SQLite file, failing PRAGMA quick_check, a header SQLite
//   does not support, a table this backend cannot read) is moved aside to
//   `prefs.sqlite.damaged-YYYYMMDD-HHMMSS` (its -wal and -shm files follow it), an error naming the file
//   and the fault is logged, and a new empty store is started. The check reads through a read-only
//   connection, so a store found damaged has not been changed by it.
// - A store that opens and passes the check is never moved. A row of it that cannot be read (unknown
//   kind, value of the wrong type, an int beyond 32 bits) is kept under key + ".damaged" in a kind that
//   can be read, with an error naming the key, and the key reads as missing.
// - A sound store that cannot be written (read-only file or folder, a full disk) is read, even when no
//   -shm file can be made; the error is logged once at open and again for every write. After a full disk,
//   each write tries again, and once there is room everything this run holds is saved.
// - A store that cannot be opened at all (missing folder, unreadable file, a folder in its place) is left
//   untouched; the error is logged and this run's values live in memory only.
// A write that fails (disk full, read-only file) logs an error naming the key (or the save) and the file,
// and the value is still kept for the rest of the run.
//
// For crash tests, GLEAM_PREFS_KILL_AFTER_FLUSH=N in the environment ends the process with SIGKILL right
// after the store's N-th flush.
//
// Main thread only. Not copyable or movable: the open statements belong to this object.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsBackend.h"

namespace Engine {

struct DamagedRow;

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

    // Every key held, in order.
    std::vector<std::string> Keys() const { return values.Keys(); }
    const std::filesystem::path& File() const { return file; }
    // False when the store could not be opened for writing, so this run's changes are not saved.
    bool IsOpen() const { return store != nullptr; }
    // Why changes are not being saved ("the disk is full"); empty while they are.
    std::string SaveProblem() const override { return saveProblem; }
    // Where a damaged store was moved when this one opened; empty when nothing was moved.
    const std::filesystem::path& DamagedBackup() const { return damagedBackup; }
    // Commits made so far: each one flush to disk.
    long long FlushCount() const { return flushCount; }
    // The answer of "PRAGMA <name>" on the store's own writing connection (journal_mode, synchronous);
    // empty when the store is not open for writing.
    std::string Pragma(const std::string& name) const;

    struct Store;  // the connection and its prepared statements; opaque outside the backend

protected:
    void OnBeginTransaction() override;
    void OnCommitTransaction() override;
    void OnRollbackTransaction() override;

private:
    void KeepDamagedRowsAside(const std::vector<DamagedRow>& rows);
    // Writes the keys' values as they are now (deleting every row first when `clearFirst`) in one commit.
    // Returns why it failed; empty when it worked.
    std::string Write(bool clearFirst, const std::vector<std::string>& keys);
    void Reopen();
    void Flushed();
    // Logs a write that did not reach the file: what was attempted, why, and what the game keeps.
    void ReportWriteFailure(const std::string& attempt, std::string_view reason, const char* consequence) const;

    std::filesystem::path file;
    std::filesystem::path damagedBackup;
    std::string saveProblem;
    MemoryPrefsBackend values;
    std::unique_ptr<Store> store;
    bool reopenWhenRoom = false;
    long long flushCount = 0;
    long long killAfterFlush = 0;
    // The open transaction: the values it began with, and what it changed.
    MemoryPrefsBackend valuesAtBegin;
    std::set<std::string, std::less<>> pendingKeys;
    bool pendingClear = false;
};

}  // namespace Engine
