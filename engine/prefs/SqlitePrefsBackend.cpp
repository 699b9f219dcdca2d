#include "engine/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/DamagedStoreBackup.h"

namespace Engine {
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

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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
    std::string problem;  // what is wrong, when not opened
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

OpenResult Failed(int code, sqlite3* db, const std::string& during) {
    return {IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable,
            std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " (" + during + ")"};
}

// Loads every readable row; rows that cannot be read are reported and left in the file.
int LoadRows(sqlite3* db, const std::filesystem::path& file, MemoryPrefsBackend& into) {
    Statement select;
    int code = Prepare(db, kSelectAll, select);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        RowValue row = ReadValue(select.get(), ColumnText(select.get(), 1), 2);
        if (row.value)
            into.Set(key, std::move(*row.value));
        else
            Log::Error("Stored preferences '" + file.string() + "': skipped key '" + key + "', stored as " +
                       row.problem + ". It stays in the file; setting the key again replaces it.");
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

// Checks an existing store and loads its rows through a read-only connection, so that nothing, not even a
// checkpoint of its -wal file, changes a store that turns out to be damaged.
OpenResult CheckAndLoad(const std::filesystem::path& file, MemoryPrefsBackend& loaded) {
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
    // A WAL store in a folder this process cannot write has no -shm file to read through. When it has no
    // -wal file either, everything is in the main file, which can then be read as it is.
    int primary = code & 0xff;
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && faults.empty() &&
        !Exists(file.string() + "-wal")) {
        code = OpenConnection(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
        if (code == SQLITE_OK) code = QuickCheck(db.get(), faults);
    }
    if (!faults.empty()) return {OpenStatus::Damaged, "integrity check failed: " + faults};
    if (code != SQLITE_OK) return Failed(code, db.get(), "integrity check");

    bool tableExists = false;
    if ((code = HasPrefsTable(db.get(), tableExists)) != SQLITE_OK) return Failed(code, db.get(), "reading the schema");
    if (!tableExists) return {OpenStatus::Opened, {}};
    SqlitePrefsBackend::Store probe;
    if ((code = PrepareStatements(db.get(), probe)) != SQLITE_OK) return UnreadableTable(code, db.get());
    if ((code = LoadRows(db.get(), file, loaded)) != SQLITE_OK) return UnreadableTable(code, db.get());
    return {OpenStatus::Opened, {}};
}

// Opens a checked store for writing: WAL journal, synchronous commits, the table, the kept statements.
OpenResult OpenForWriting(const std::filesystem::path& file, SqlitePrefsBackend::Store& store) {
    int code = OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, store.db);
    sqlite3* db = store.db.get();
    if (code != SQLITE_OK) return Failed(code, db, "opening");

    // Without WAL (some file systems refuse it) the rollback journal with synchronous=FULL is just as
    // durable, only slower; the store stays usable.
    std::string journal;
    if ((code = QueryText(db, "PRAGMA journal_mode=WAL", journal)) != SQLITE_OK)
        return Failed(code, db, "setting the WAL journal");
    if (journal != "wal")
        Log::Warning("Stored preferences '" + file.string() + "': no WAL journal (the file system gave '" + journal +
                     "'); using the rollback journal instead.");
    if ((code = Execute(db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return Failed(code, db, "setting synchronous writes");
    if ((code = Execute(db, kCreateTable)) != SQLITE_OK) return Failed(code, db, "creating the table");
    if ((code = PrepareStatements(db, store)) != SQLITE_OK) return UnreadableTable(code, db);
    // A read-only file opens all the same; each write then reports its failure.
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::Error("Stored preferences '" + file.string() +
                   "' can only be read; changes made in this run will not be saved.");
    return {OpenStatus::Opened, {}};
}

// Loads what the store holds, then opens it for writing. A sound store whose writing side fails still
// gives its values (status ReadOnly).
OpenResult Open(const std::filesystem::path& file, std::unique_ptr<SqlitePrefsBackend::Store>& store,
                MemoryPrefsBackend& values) {
    std::error_code error;
    if (!std::filesystem::is_directory(file.parent_path(), error))
        return {OpenStatus::Unavailable, "the folder '" + file.parent_path().string() + "' does not exist"};

    MemoryPrefsBackend loaded;
    OpenResult result = CheckAndLoad(file, loaded);
    if (result.status != OpenStatus::Opened) return result;
    values = std::move(loaded);

    auto opened = std::make_unique<SqlitePrefsBackend::Store>();
    result = OpenForWriting(file, *opened);
    if (result.status == OpenStatus::Opened)
        store = std::move(opened);
    else if (result.status == OpenStatus::Unavailable)
        result.status = OpenStatus::ReadOnly;
    return result;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(const std::filesystem::path& folder) : file(folder / FileName) {
    OpenResult result = Open(file, store, values);
    if (result.status == OpenStatus::Damaged) {
        values.DeleteAll();
        DamagedStoreBackup moved = MoveDamagedStoreAside(file, std::chrono::system_clock::now());
        damagedBackup = moved.backup;
        if (!moved.error.empty()) {
            Log::Error("Stored preferences '" + file.string() + "' are damaged (" + result.problem +
                       ") and could not be moved aside (" + moved.error +
                       "); starting with empty preferences that will not be saved this run.");
            return;
        }
        Log::Error("Stored preferences '" + file.string() + "' are damaged (" + result.problem + "); moved them to '" +
                   moved.backup.string() + "' and starting with empty preferences.");
        result = Open(file, store, values);
    }
    if (result.status == OpenStatus::ReadOnly)
        Log::Error("Stored preferences '" + file.string() + "' were read but cannot be written: " + result.problem +
                   ". Changes made in this run will not be saved.");
    else if (result.status != OpenStatus::Opened)
        Log::Error("Cannot open stored preferences '" + file.string() + "': " + result.problem +
                   ". Preferences will not be saved this run.");
}

SqlitePrefsBackend::~SqlitePrefsBackend() = default;

bool SqlitePrefsBackend::HasKey(std::string_view key) const { return values.HasKey(key); }

std::optional<PrefValue> SqlitePrefsBackend::Get(std::string_view key) const { return values.Get(key); }

namespace {

constexpr const char* kKeptForThisRun = "the value is kept for this run only";
constexpr const char* kGoneForThisRun = "it is gone for this run only";

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

void SqlitePrefsBackend::Set(std::string_view key, PrefValue value) {
    if (!store) {
        ReportWriteFailure("save stored preference " + Quoted(key), "the store is not open for writing",
                           kKeptForThisRun);
    } else {
        sqlite3_stmt* statement = store->upsert.get();
        StatementUse use(statement);
        int code = BindText(statement, 1, key);
        if (code == SQLITE_OK) code = BindText(statement, 2, KindName(value));
        if (code == SQLITE_OK) code = BindValue(statement, 3, value);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code != SQLITE_DONE)
            ReportWriteFailure("save stored preference " + Quoted(key), store->LastError(), kKeptForThisRun);
    }
    values.Set(key, std::move(value));
}

void SqlitePrefsBackend::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    if (!store) {
        ReportWriteFailure("delete stored preference " + Quoted(key), "the store is not open for writing",
                           kGoneForThisRun);
        return;
    }
    sqlite3_stmt* statement = store->remove.get();
    StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE)
        ReportWriteFailure("delete stored preference " + Quoted(key), store->LastError(), kGoneForThisRun);
}

void SqlitePrefsBackend::DeleteAll() {
    values.DeleteAll();
    if (!store) {
        ReportWriteFailure("delete all stored preferences", "the store is not open for writing",
                           "they are gone for this run only");
        return;
    }
    StatementUse use(store->removeAll.get());
    if (sqlite3_step(store->removeAll.get()) != SQLITE_DONE)
        ReportWriteFailure("delete all stored preferences", store->LastError(), "they are gone for this run only");
}

void SqlitePrefsBackend::ReportWriteFailure(const std::string& attempt, std::string_view reason,
                                            const char* consequence) const {
    Log::Error("Could not " + attempt + " in '" + file.string() + "': " + std::string(reason) + "; " + consequence +
               ".");
}

}  // namespace Engine
