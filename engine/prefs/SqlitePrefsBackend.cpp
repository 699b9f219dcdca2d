#include "engine/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/LastingStorage.h"
#include "engine/core/Log.h"
#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/DamagedStoreBackup.h"

namespace Engine {

// A row that cannot be read as its kind: what it holds, and why it cannot be read.
struct DamagedRow {
    std::string key;
    PrefValue value;
    std::string problem;
};

namespace {

// The value column has no declared type, hence no affinity: the string "123" stays text and is never
// turned into a number.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Waiting this long for another process's write lock beats failing the write at once.
constexpr int kBusyTimeoutMs = 2000;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a kept statement and drops its bindings however the use of it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

const char* KindName(const PrefValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// A null pointer would bind SQL NULL, so an empty key or string is bound from a literal.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *number);
    // SQLite stores NaN as NULL; reading a null float back gives NaN again.
    if (const float* number = std::get_if<float>(&value)) {
        if (std::isnan(*number)) return sqlite3_bind_null(statement, index);
        return sqlite3_bind_double(statement, index, *number);
    }
    return BindText(statement, index, std::get<std::string>(value));
}

// The stored value of one row, or why it cannot be read.
struct RowValue {
    std::optional<PrefValue> value;
    std::string problem;
};

RowValue ReadValue(sqlite3_stmt* statement, const std::string& kind, int column) {
    int type = sqlite3_column_type(statement, column);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return {std::nullopt, "an int whose value is not an integer"};
        sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return {std::nullopt, "an int out of range (" + std::to_string(number) + ")"};
        return {PrefValue(static_cast<int>(number)), {}};
    }
    if (kind == "float") {
        if (type == SQLITE_NULL) return {PrefValue(std::numeric_limits<float>::quiet_NaN()), {}};
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return {std::nullopt, "a float whose value is not a number"};
        return {PrefValue(static_cast<float>(sqlite3_column_double(statement, column))), {}};
    }
    if (kind == "string") {
        if (type != SQLITE_TEXT) return {std::nullopt, "a string whose value is not text"};
        return {PrefValue(ColumnText(statement, column)), {}};
    }
    return {std::nullopt, "an unknown kind '" + kind + "'"};
}

// Failures that say nothing about what the file holds: a sound store that cannot be reached now (no
// rights, locked, no memory, a full disk or a failing device). Any other failure to read the file means
// it cannot be read as ours ("file is not a database", "malformed", "unsupported file format"): damage.
bool IsUnavailable(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS: return true;
        default: return false;
    }
}

bool IsDamage(int code) { return code != SQLITE_OK && !IsUnavailable(code); }

}  // namespace

struct SqlitePrefsBackend::Store {
    Connection db;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    const char* LastError() const { return sqlite3_errmsg(db.get()); }
};

namespace {

// ReadOnly: the values were read, but the file cannot be opened for writing.
enum class OpenStatus { Opened, ReadOnly, Damaged, Unavailable };

struct OpenResult {
    OpenStatus status = OpenStatus::Unavailable;
    std::string problem;    // what is wrong, when not opened
    bool diskFull = false;  // the failure was a full disk (or a file size limit), which may pass
};

// Runs one statement that returns no rows the caller needs. The code is SQLITE_OK or the failure.
int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// First column of the first row, for pragmas that answer with one value.
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
        answer = ColumnText(statement.get(), 0);
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// PRAGMA quick_check answers "ok", or rows of faults, the first one headed by this line.
constexpr std::string_view kCheckHeading = "*** in database main ***\n";

// Collects the faults quick_check finds on one line.
int QuickCheck(sqlite3* db, std::string& faults) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string row = ColumnText(statement.get(), 0);
        if (row == "ok") continue;
        std::string_view text = row;
        if (text.starts_with(kCheckHeading)) text.remove_prefix(kCheckHeading.size());
        if (!faults.empty()) faults += "; ";
        for (char c : text) {
            if (c == '\n')
                faults += "; ";
            else
                faults += c;
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// A full disk shows as SQLITE_FULL, or as an I/O error whose system error says so (SQLite reports a -shm
// file it cannot grow as "disk I/O error").
bool IsDiskFull(int code, sqlite3* db) {
    if ((code & 0xff) == SQLITE_FULL) return true;
    if ((code & 0xff) != SQLITE_IOERR || !db) return false;
    int error = sqlite3_system_errno(db);
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

OpenResult Failed(int code, sqlite3* db, const std::string& during) {
    return {IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable,
            std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " (" + during + ")", IsDiskFull(code, db)};
}

// What a row that cannot be read as its kind holds, in a kind the backend can store: the number when it
// is an int, the text (or bytes, or "" for nothing) otherwise, so no bit of it is lost.
PrefValue RawValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return PrefValue(static_cast<int>(number));
            return PrefValue(std::to_string(number));
        }
        case SQLITE_FLOAT: return PrefValue(static_cast<float>(sqlite3_column_double(statement, column)));
        case SQLITE_BLOB: {
            const void* bytes = sqlite3_column_blob(statement, column);
            int size = sqlite3_column_bytes(statement, column);
            return PrefValue(bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                                   : std::string());
        }
        case SQLITE_NULL: return PrefValue(std::string());
        default: return PrefValue(ColumnText(statement, column));
    }
}

// Loads every readable row; rows that cannot be read are collected, to be kept aside.
int LoadRows(sqlite3* db, MemoryPrefsBackend& into, std::vector<DamagedRow>& damaged) {
    Statement select;
    int code = Prepare(db, kSelectAll, select);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        RowValue row = ReadValue(select.get(), ColumnText(select.get(), 1), 2);
        if (row.value)
            into.Set(key, std::move(*row.value));
        else
            damaged.push_back({std::move(key), RawValue(select.get(), 2), std::move(row.problem)});
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int PrepareStatements(sqlite3* db, SqlitePrefsBackend::Store& store) {
    int code = Prepare(db, kUpsert, store.upsert);
    if (code == SQLITE_OK) code = Prepare(db, kDelete, store.remove);
    if (code == SQLITE_OK) code = Prepare(db, kDeleteAll, store.removeAll);
    return code;
}

int HasPrefsTable(sqlite3* db, bool& exists) {
    std::string count;
    int code = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", count);
    exists = count != "0";
    return code;
}

// A prefs table this backend cannot read or write (other columns, no unique key) is an unreadable schema,
// which counts as damage; other failures (locked, out of memory) do not.
OpenResult UnreadableTable(int code, sqlite3* db) {
    OpenResult result = Failed(code, db, "reading the table");
    if ((code & 0xff) == SQLITE_ERROR) result.status = OpenStatus::Damaged;
    return result;
}

// Every SQLite file starts with these 16 bytes. Checked before SQLite sees the file, because SQLite may
// act on a -wal file next to it before it finds out the main file is not a database.
// Nothing when the file cannot be read at all: that is no sign of damage.
std::optional<bool> StartsLikeSqlite(const std::filesystem::path& file) {
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == sizeof header && std::equal(std::begin(header), std::end(header), std::begin(kMagic));
}

int OpenConnection(const std::string& name, int flags, Connection& db) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(raw);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    }
    return code;
}

// A URI that opens the file without looking for a -wal file or locking it, for a store whose folder
// cannot take the -shm file a WAL reader needs.
std::string ImmutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether a -wal file with commits in it lies beside the store.
bool HasWalContent(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file.string() + "-wal", error);
    return !error && size > 0;
}

// A store whose -shm file cannot be made (a read-only folder, a full disk) is read without one: with no
// commits in a -wal file everything is in the main file, read as it is; with some, an exclusive
// connection keeps the WAL's index in memory instead of in the -shm file, so they are read too. That
// connection needs write access to lock the file, so it is barred from writing and from the checkpoint a
// closing connection makes: the store is not changed.
int CheckWithoutSharedMemory(const std::filesystem::path& file, Connection& db, std::string& faults) {
    int code = SQLITE_OK;
    if (!HasWalContent(file)) {
        code = OpenConnection(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
    } else {
        code = OpenConnection(file.string(), SQLITE_OPEN_READWRITE, db);
        if (code == SQLITE_OK) code = sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (code == SQLITE_OK) code = Execute(db.get(), "PRAGMA query_only=1");
        if (code == SQLITE_OK) code = Execute(db.get(), "PRAGMA locking_mode=EXCLUSIVE");
    }
    if (code == SQLITE_OK) code = QuickCheck(db.get(), faults);
    return code;
}

// Checks an existing store and loads its rows through a read-only connection, so that nothing, not even a
// checkpoint of its -wal file, changes a store that turns out to be damaged.
OpenResult CheckAndLoad(const std::filesystem::path& file, MemoryPrefsBackend& loaded,
                        std::vector<DamagedRow>& damaged) {
    std::error_code error;
    if (!Exists(file)) return {OpenStatus::Opened, {}};
    if (!std::filesystem::is_regular_file(file, error)) return {OpenStatus::Unavailable, "it is not a file"};
    if (std::filesystem::file_size(file, error) == 0) return {OpenStatus::Opened, {}};
    std::optional<bool> looksRight = StartsLikeSqlite(file);
    if (!looksRight) return {OpenStatus::Unavailable, "the file cannot be read"};
    if (!*looksRight) return {OpenStatus::Damaged, "not a SQLite database file"};

    Connection db;
    int code = OpenConnection(file.string(), SQLITE_OPEN_READONLY, db);
    if (code != SQLITE_OK) return Failed(code, db.get(), "opening");
    std::string faults;
    code = QuickCheck(db.get(), faults);
    int primary = code & 0xff;
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || IsDiskFull(code, db.get())) && faults.empty()) {
        OpenResult first = Failed(code, db.get(), "integrity check");
        code = CheckWithoutSharedMemory(file, db, faults);
        if (code != SQLITE_OK && faults.empty()) return first;
    }
    if (!faults.empty()) return {OpenStatus::Damaged, "integrity check failed: " + faults};
    if (code != SQLITE_OK) return Failed(code, db.get(), "integrity check");

    bool tableExists = false;
    if ((code = HasPrefsTable(db.get(), tableExists)) != SQLITE_OK) return Failed(code, db.get(), "reading the schema");
    if (!tableExists) return {OpenStatus::Opened, {}};
    SqlitePrefsBackend::Store probe;
    if ((code = PrepareStatements(db.get(), probe)) != SQLITE_OK) return UnreadableTable(code, db.get());
    if ((code = LoadRows(db.get(), loaded, damaged)) != SQLITE_OK) return UnreadableTable(code, db.get());
    return {OpenStatus::Opened, {}};
}

// Opens a checked store for writing: WAL journal, synchronous commits, the table, the kept statements.
// Any failure here leaves the store readable (ReadOnly): it has been read already.
OpenResult OpenForWriting(const std::filesystem::path& file, SqlitePrefsBackend::Store& store) {
    int code = OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, store.db);
    sqlite3* db = store.db.get();
    auto failed = [&](const char* during) {
        OpenResult result = Failed(code, db, during);
        result.status = OpenStatus::ReadOnly;
        return result;
    };
    if (code != SQLITE_OK) return failed("opening");

    // Without WAL (some file systems refuse it) the rollback journal with synchronous=FULL is just as
    // durable, only slower; the store stays usable.
    std::string journal;
#ifdef __EMSCRIPTEN__
    // A browser's files have no shared memory for the WAL index, and the page's storage copies whole files
    // between frames: the rollback journal, gone once a commit ends, leaves one whole file to copy.
    if ((code = QueryText(db, "PRAGMA journal_mode=DELETE", journal)) != SQLITE_OK) return failed("setting the journal");
    if (journal != "delete")
#else
    if ((code = QueryText(db, "PRAGMA journal_mode=WAL", journal)) != SQLITE_OK) return failed("setting the WAL journal");
    if (journal != "wal")
#endif
        Log::Warning("Stored preferences '" + file.string() + "': no WAL journal (the file system gave '" + journal +
                     "'); using the rollback journal instead.");
    if ((code = Execute(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed("setting synchronous writes");
    if ((code = Execute(db, kCreateTable)) != SQLITE_OK) return failed("creating the table");
    if ((code = PrepareStatements(db, store)) != SQLITE_OK) return failed("reading the table");
    // A read-only file opens all the same; each write then reports its failure.
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::Error("Stored preferences '" + file.string() +
                   "' can only be read; changes made in this run will not be saved.");
    return {OpenStatus::Opened, {}};
}

// Loads what the store holds, then opens it for writing. A sound store whose writing side fails still
// gives its values (status ReadOnly).
OpenResult Open(const std::filesystem::path& file, std::unique_ptr<SqlitePrefsBackend::Store>& store,
                MemoryPrefsBackend& values, std::vector<DamagedRow>& damaged) {
    std::error_code error;
    if (!std::filesystem::is_directory(file.parent_path(), error))
        return {OpenStatus::Unavailable, "the folder '" + file.parent_path().string() + "' does not exist"};

    MemoryPrefsBackend loaded;
    std::vector<DamagedRow> unreadable;
    OpenResult result = CheckAndLoad(file, loaded, unreadable);
    if (result.status != OpenStatus::Opened) return result;
    values = std::move(loaded);
    damaged = std::move(unreadable);

    auto opened = std::make_unique<SqlitePrefsBackend::Store>();
    result = OpenForWriting(file, *opened);
    if (result.status == OpenStatus::Opened) store = std::move(opened);
    return result;
}

// The crash test's hook: GLEAM_PREFS_KILL_AFTER_FLUSH=N ends the process with SIGKILL right after the
// store's N-th flush. 0 when unset or not a positive number.
long long KillAfterFlush() {
    const char* text = std::getenv("GLEAM_PREFS_KILL_AFTER_FLUSH");
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || n <= 0) {
        Log::Warning(std::string("GLEAM_PREFS_KILL_AFTER_FLUSH='") + text + "' is not a positive number; ignored.");
        return 0;
    }
    return n;
}

constexpr const char* kKeptForThisRun = "the value is kept for this run only";
constexpr const char* kGoneForThisRun = "it is gone for this run only";

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(const std::filesystem::path& folder)
    : file(folder / FileName), killAfterFlush(KillAfterFlush()) {
    std::vector<DamagedRow> damagedRows;
    OpenResult result = Open(file, store, values, damagedRows);
    if (result.status == OpenStatus::Damaged) {
        values.DeleteAll();
        DamagedStoreBackup moved = MoveDamagedStoreAside(file, std::chrono::system_clock::now());
        damagedBackup = moved.backup;
        if (!moved.error.empty()) {
            saveProblem = "a damaged store is in its place";
            Log::Error("Stored preferences '" + file.string() + "' are damaged (" + result.problem +
                       ") and could not be moved aside (" + moved.error +
                       "); starting with empty preferences that will not be saved this run.");
            return;
        }
        Log::Error("Stored preferences '" + file.string() + "' are damaged (" + result.problem + "); moved them to '" +
                   moved.backup.string() + "' and starting with empty preferences.");
        result = Open(file, store, values, damagedRows);
    }
    // Only a store that was read may be written in full once there is room; one that could not be read
    // would be wiped.
    reopenWhenRoom = result.status == OpenStatus::ReadOnly && result.diskFull;
    if (result.status == OpenStatus::ReadOnly && result.diskFull) {
        saveProblem = "the disk is full";
        Log::Error("Stored preferences '" + file.string() + "' were read, but the disk is full (" + result.problem +
                   "): progress cannot be saved until there is room on the disk.");
    } else if (result.status == OpenStatus::ReadOnly) {
        saveProblem = "the store cannot be written";
        Log::Error("Stored preferences '" + file.string() + "' were read but cannot be written: " + result.problem +
                   ". Changes made in this run will not be saved.");
    } else if (result.status != OpenStatus::Opened) {
        saveProblem = result.diskFull ? "the disk is full" : "the store cannot be opened";
        Log::Error("Cannot open stored preferences '" + file.string() + "': " + result.problem +
                   (result.diskFull ? ". The disk is full: progress cannot be saved until there is room on the disk."
                                    : ". Preferences will not be saved this run."));
    }
    KeepDamagedRowsAside(damagedRows);
}

SqlitePrefsBackend::~SqlitePrefsBackend() = default;

// Each unreadable row is kept under a backup key in a kind that can be read, and its own key reads as
// missing; both changes are one save, so the original value is never lost.
void SqlitePrefsBackend::KeepDamagedRowsAside(const std::vector<DamagedRow>& rows) {
    if (rows.empty()) return;
    BeginTransaction("damaged values kept aside");
    for (const DamagedRow& row : rows) {
        const std::string backup = DamagedPref::BackupKey(values, row.key, row.value);
        Set(backup, row.value);
        DeleteKey(row.key);
        Log::Error("Stored preferences '" + file.string() + "': key " + Quoted(row.key) + " is damaged (stored as " +
                   row.problem + "). A copy is kept under " + Quoted(backup) + "; the key reads as missing.");
    }
    EndTransaction(true);
}

bool SqlitePrefsBackend::HasKey(std::string_view key) const { return values.HasKey(key); }

std::optional<PrefValue> SqlitePrefsBackend::Get(std::string_view key) const { return values.Get(key); }

void SqlitePrefsBackend::Set(std::string_view key, PrefValue value) {
    values.Set(key, std::move(value));
    if (InTransaction()) {
        pendingKeys.emplace(key);
        return;
    }
    std::string reason = Write(false, {std::string(key)});
    if (!reason.empty()) ReportWriteFailure("save stored preference " + Quoted(key), reason, kKeptForThisRun);
}

void SqlitePrefsBackend::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    if (InTransaction()) {
        pendingKeys.emplace(key);
        return;
    }
    std::string reason = Write(false, {std::string(key)});
    if (!reason.empty()) ReportWriteFailure("delete stored preference " + Quoted(key), reason, kGoneForThisRun);
}

void SqlitePrefsBackend::DeleteAll() {
    values.DeleteAll();
    if (InTransaction()) {
        pendingClear = true;
        pendingKeys.clear();
        return;
    }
    std::string reason = Write(true, {});
    if (!reason.empty())
        ReportWriteFailure("delete all stored preferences", reason, "they are gone for this run only");
}

void SqlitePrefsBackend::OnBeginTransaction() {
    valuesAtBegin = values;
    pendingKeys.clear();
    pendingClear = false;
}

void SqlitePrefsBackend::OnCommitTransaction() {
    valuesAtBegin = MemoryPrefsBackend();
    const bool clear = std::exchange(pendingClear, false);
    std::vector<std::string> keys(pendingKeys.begin(), pendingKeys.end());
    pendingKeys.clear();
    if (!clear && keys.empty()) return;
    std::string reason = Write(clear, keys);
    if (reason.empty()) return;
    std::string named;
    for (const std::string& key : keys) named += (named.empty() ? "" : ", ") + Quoted(key);
    if (clear) named = named.empty() ? "all keys deleted" : "all keys deleted, then " + named;
    ReportWriteFailure("save " + TransactionName() + " (" + named + ")", reason,
                       "none of it was saved; the values are kept for this run only");
}

void SqlitePrefsBackend::OnRollbackTransaction() {
    values = std::move(valuesAtBegin);
    valuesAtBegin = MemoryPrefsBackend();
    pendingKeys.clear();
    pendingClear = false;
}

namespace {

// Writes one key's value as it is now in `values`, or deletes its row when it has none.
int WriteKey(SqlitePrefsBackend::Store& store, const MemoryPrefsBackend& values, const std::string& key) {
    std::optional<PrefValue> value = values.Get(key);
    if (!value) {
        StatementUse use(store.remove.get());
        int code = BindText(store.remove.get(), 1, key);
        return code == SQLITE_OK ? sqlite3_step(store.remove.get()) : code;
    }
    sqlite3_stmt* statement = store.upsert.get();
    StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = BindText(statement, 2, KindName(*value));
    if (code == SQLITE_OK) code = BindValue(statement, 3, *value);
    return code == SQLITE_OK ? sqlite3_step(statement) : code;
}

}  // namespace

std::string SqlitePrefsBackend::Write(bool clearFirst, const std::vector<std::string>& keys) {
    if (!store && reopenWhenRoom) Reopen();
    if (!store) return "the store is not open for writing (" + saveProblem + ")";
    sqlite3* db = store->db.get();
    // One statement commits by itself; more go in one transaction, which is one flush.
    const bool grouped = clearFirst || keys.size() != 1;
    int code = grouped ? Execute(db, "BEGIN IMMEDIATE") : SQLITE_OK;
    if (code == SQLITE_OK && clearFirst) {
        StatementUse use(store->removeAll.get());
        code = sqlite3_step(store->removeAll.get());
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    for (std::size_t i = 0; code == SQLITE_OK && i < keys.size(); ++i) {
        code = WriteKey(*store, values, keys[i]);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code == SQLITE_OK && grouped) code = Execute(db, "COMMIT");
    if (code != SQLITE_OK) {
        std::string reason = store->LastError();
        if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
        return reason;
    }
    Flushed();
    return {};
}

// After a full disk: once the store can be opened for writing again, everything this run holds is
// written as one save, and later writes go on as usual.
void SqlitePrefsBackend::Reopen() {
    auto opened = std::make_unique<Store>();
    if (OpenForWriting(file, *opened).status != OpenStatus::Opened) return;
    store = std::move(opened);
    reopenWhenRoom = false;
    saveProblem.clear();
    Log::Info("Stored preferences '" + file.string() + "' can be saved again; saving everything kept meanwhile.");
    std::vector<std::string> keys = values.Keys();
    std::string reason = Write(true, keys);
    if (!reason.empty()) ReportWriteFailure("save the values kept meanwhile", reason, "they are kept for this run only");
}

void SqlitePrefsBackend::Flushed() {
    ++flushCount;
    LastingStorage::Flush();
    if (killAfterFlush > 0 && flushCount == killAfterFlush) std::raise(SIGKILL);
}

std::string SqlitePrefsBackend::Pragma(const std::string& name) const {
    if (!store) return {};
    std::string answer;
    if (QueryText(store->db.get(), ("PRAGMA " + name).c_str(), answer) != SQLITE_OK) return {};
    return answer;
}

void SqlitePrefsBackend::ReportWriteFailure(const std::string& attempt, std::string_view reason,
                                            const char* consequence) const {
    Log::Error("Could not " + attempt + " in '" + file.string() + "': " + std::string(reason) + "; " + consequence +
               ".");
}

}  // namespace Engine
