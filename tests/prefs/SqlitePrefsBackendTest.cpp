// The SQLite store: what survives closing and reopening, and what happens to damaged or unwritable files.
#include "engine/prefs/SqlitePrefsBackend.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "BackupName.h"
#include "FileSizeLimit.h"
#include "OrdinaryUser.h"
#include "RawSqlite.h"
#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PrefValue;
using Engine::SqlitePrefsBackend;

// Each Open builds a separate backend over the same folder. Tests use that both to reopen a store
// after closing it and to look at it through a second connection while the first is still live.
class SqlitePrefsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder / "prefs.sqlite"; }
    std::unique_ptr<SqlitePrefsBackend> Open() const { return std::make_unique<SqlitePrefsBackend>(folder.Path()); }

    // Backups of damaged stores in the folder (their -wal and -shm files not counted).
    std::vector<std::string> Backups() const {
        // Filtering by name keeps out the live store and companion files, so the size of the
        // result is the number of stores moved aside.
        std::vector<std::string> backups;
        for (const std::string& name : folder.Names())
            if (IsBackupName(name)) backups.push_back(name);
        return backups;
    }

    TempFolder folder;
};

// The kinds must match first, so int 1 and float 1.0f differ, and std::get on b cannot throw.
// Floats are then compared by their bits, as == would accept 0.0f for -0.0f.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

TEST_F(SqlitePrefsTest, ValuesOfEveryKindSurviveReopening) {
    const std::pair<std::string, PrefValue> stored[] = {
        {"zero", 0},
        {"max", std::numeric_limits<int>::max()},
        {"min", std::numeric_limits<int>::min()},
        {"half", 0.5f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", std::string()},
        {"digits", std::string("123")},  // must come back as text, not as a number
        {"decimal", std::string("1.5")},
        {"json", std::string("[\"Wax\",\"Ti\\\"ara\"]")},
        {"nul inside", std::string("a\0b", 3)},
        {"unicode", std::string("ključ 🎀 キー")},
        {"long", std::string(200000, 'x')},
    };
    {
        auto prefs = Open();
        // A backend that failed to open still keeps values in memory, so without this the cause of
        // a later mismatch would be hard to see.
        ASSERT_TRUE(prefs->IsOpen());
        for (const auto& [key, value] : stored) prefs->Set(key, value);
    }
    // The first backend was destroyed at the end of the block above, so these values can only come
    // from the file.
    auto reopened = Open();
    for (const auto& [key, value] : stored) {
        std::optional<PrefValue> read = reopened->Get(key);
        ASSERT_TRUE(read.has_value()) << key;
        // NaN never equals itself and its payload bits are not promised, so it is checked for kind
        // and for being NaN only.
        if (const float* number = std::get_if<float>(&value); number && std::isnan(*number)) {
            EXPECT_TRUE(std::holds_alternative<float>(*read) && std::isnan(std::get<float>(*read))) << key;
        } else {
            EXPECT_TRUE(SameValue(*read, value)) << key;
        }
    }
}

TEST_F(SqlitePrefsTest, KeysAreStoredLiterally) {
    // One key has a NUL inside and is given its length, 3 + 1 + 3 = 7. Cut at the NUL, it would
    // become the separate key "nul" and one of the two would overwrite the other.
    const std::string keys[] = {
        "",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1 :name @p $v",
        "%s %d %n",
        "Phase 3/HintController",
        "ключ 🎀 キー",
        std::string("nul\0key", 7),
        "nul",  // must stay apart from the key above that starts the same
        "line\nbreak",
    };
    {
        auto prefs = Open();
        // Each value is made from its own key, so a read that lands on another key's row shows up
        // as a wrong value.
        for (const std::string& key : keys) prefs->Set(key, PrefValue(key + "!"));
    }
    auto reopened = Open();
    for (const std::string& key : keys) EXPECT_EQ(reopened->Get(key), PrefValue(key + "!")) << key;
    // The count shows that no two keys fell onto one row and that the table outlived the key that
    // looks like a DROP statement.
    EXPECT_EQ(QuerySql(File(), "SELECT count(*) FROM prefs"), std::to_string(std::size(keys)));
}

TEST_F(SqlitePrefsTest, EveryWriteIsCommittedBeforeItReturns) {
    auto writer = Open();
    writer->Set("keshkolica", 250);
    writer->Set("torbicka", std::string("[\"a\"]"));
    writer->Set("gone", 1);
    writer->DeleteKey("gone");

    // A second connection sees only committed data; the writer is still open and has flushed nothing else.
    auto other = Open();
    EXPECT_EQ(other->Get("keshkolica"), PrefValue(250));
    EXPECT_EQ(other->Get("torbicka"), PrefValue(std::string("[\"a\"]")));
    EXPECT_FALSE(other->HasKey("gone"));
    // WAL mode is recorded in the database file itself, so a separate connection can see it.
    EXPECT_EQ(QuerySql(File(), "PRAGMA journal_mode"), "wal");
}

// Durability rests on the writing connection's own settings, not on what a later reader of the file sees.
TEST_F(SqlitePrefsTest, TheWritingConnectionUsesWalAndFullSynchronousCommits) {
    auto prefs = Open();
    ASSERT_TRUE(prefs->IsOpen());
    // The two settings differ in reach: the journal mode belongs to the file, while synchronous
    // belongs to one connection and would read as the default from any other.
    EXPECT_EQ(prefs->Pragma("journal_mode"), "wal");
    EXPECT_EQ(prefs->Pragma("synchronous"), "2");  // FULL
}

// One logical save is one commit: a second connection sees none of it until it ends, then all of it.
TEST_F(SqlitePrefsTest, ATransactionIsOneFlushThatOthersSeeWholeOrNotAtAll) {
    auto writer = Open();
    writer->Set("zadnjo_nivo", 3);
    writer->Set("zadnjo_nivo_za_pokazuenje", 5);
    // Two lone writes give 2, so opening the store and creating its table are not counted as
    // flushes.
    const long long flushesBefore = writer->FlushCount();
    EXPECT_EQ(flushesBefore, 2) << "a lone write is one flush";

    writer->BeginTransaction("level completion");
    writer->Set("zadnjo_nivo", 4);
    writer->Set("zadnjo_nivo_za_pokazuenje", 6);
    writer->Set("keshkolica", 10);
    // This key was never set; a delete without effect inside a transaction must not disturb the
    // commit.
    writer->DeleteKey("torbicka");
    EXPECT_EQ(writer->Get("zadnjo_nivo"), PrefValue(4)) << "reads inside the save see its writes";
    {
        // Opened while the save is pending, so its load must find the old pair 3 and 5 and neither
        // a mix nor a half-written state. It closes with the block, and a new reader is opened
        // after the commit.
        auto reader = Open();
        EXPECT_EQ(reader->Get("zadnjo_nivo"), PrefValue(3));
        EXPECT_EQ(reader->Get("zadnjo_nivo_za_pokazuenje"), PrefValue(5));
        EXPECT_FALSE(reader->HasKey("keshkolica"));
    }
    // Three writes and a delete so far, yet the count has not moved.
    EXPECT_EQ(writer->FlushCount(), flushesBefore);
    writer->EndTransaction(true);
    EXPECT_EQ(writer->FlushCount(), flushesBefore + 1);

    auto reader = Open();
    EXPECT_EQ(reader->Get("zadnjo_nivo"), PrefValue(4));
    EXPECT_EQ(reader->Get("zadnjo_nivo_za_pokazuenje"), PrefValue(6));
    EXPECT_EQ(reader->Get("keshkolica"), PrefValue(10));
}

TEST_F(SqlitePrefsTest, ADeleteAllInsideATransactionIsPartOfTheSameCommit) {
    auto writer = Open();
    writer->Set("SFXManager", 0);
    writer->Set("zadnjo_nivo", 3);
    writer->BeginTransaction("reset");
    writer->DeleteAll();
    writer->Set("SFXManager", 0);
    writer->EndTransaction(true);
    // Two lone writes and one transaction: 1 + 1 + 1 = 3. A separate commit for DeleteAll would
    // make it 4 and could leave a reset half done.
    EXPECT_EQ(writer->FlushCount(), 3);
    writer.reset();
    auto reader = Open();
    EXPECT_EQ(reader->Get("SFXManager"), PrefValue(0));
    EXPECT_FALSE(reader->HasKey("zadnjo_nivo"));
}

// Passing false to EndTransaction has to undo two things, the values held in memory and those
// bound for the file. Memory is checked on the live writer, the file through a reader opened after
// the writer has closed.
TEST_F(SqlitePrefsTest, AnAbandonedTransactionLeavesFileAndMemoryAsTheyWere) {
    auto writer = Open();
    writer->Set("zadnjo_nivo", 3);
    LogCapture log;
    writer->BeginTransaction("level completion");
    writer->Set("zadnjo_nivo", 4);
    writer->Set("new", 1);
    writer->EndTransaction(false);
    EXPECT_EQ(writer->Get("zadnjo_nivo"), PrefValue(3));
    EXPECT_FALSE(writer->HasKey("new"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'level completion' was abandoned"), 1);
    writer.reset();
    auto reader = Open();
    EXPECT_EQ(reader->Get("zadnjo_nivo"), PrefValue(3));
    EXPECT_FALSE(reader->HasKey("new"));
}

TEST_F(SqlitePrefsTest, ChangesOfKindAndDeletionsSurviveReopening) {
    {
        auto prefs = Open();
        prefs->Set("zadnjo_nivo", std::string("3"));
        // The kind is stored along with the value, so this must replace both; an old "string" kind
        // beside a number would make the row unreadable at the next load.
        prefs->Set("zadnjo_nivo", 4);
        prefs->Set("deleted", 1);
        prefs->DeleteKey("deleted");
    }
    {
        auto prefs = Open();
        EXPECT_EQ(prefs->Get("zadnjo_nivo"), PrefValue(4));
        EXPECT_FALSE(prefs->HasKey("deleted"));
        prefs->DeleteAll();
        // Written after the DeleteAll, so its survival shows that the deletion took effect in
        // order and did not swallow later writes.
        prefs->Set("after", 1.0f);
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("zadnjo_nivo"));
    EXPECT_EQ(prefs->Get("after"), PrefValue(1.0f));
}

// --- Damaged stores ---

// Builds a real store with enough rows to span many pages.
void WriteFullStore(const std::filesystem::path& folder) {
    // 300 values of 500 bytes are about 150,000 bytes, or some 37 pages of 4096 bytes, so page 10
    // exists and half the file still cuts into the data. The backend closes on return; as the last
    // connection it moves the -wal contents into the main file, which is the file the damages
    // edit.
    SqlitePrefsBackend prefs(folder);
    for (int i = 0; i < 300; ++i) prefs.Set("key" + std::to_string(i), PrefValue(std::string(500, 'a' + i % 26)));
}

void Truncate(const std::filesystem::path& file, std::uintmax_t size) { std::filesystem::resize_file(file, size); }

// Overwrites the header of one page, which breaks the tree without touching the file's size.
void BreakPage(const std::filesystem::path& file, int page) {
    std::string bytes = ReadBytes(file);
    // Asked before the damage is written, while SQLite can still read the file.
    int pageSize = std::stoi(QuerySql(file, "PRAGMA page_size"));
    // Pages are numbered from 1: with 4096-byte pages, page 10 starts at 9 * 4096 = 36864. Twelve
    // bytes cover the largest b-tree page header, and replacing them with as many keeps the
    // length.
    bytes.replace(static_cast<std::size_t>(page - 1) * pageSize, 12, std::string(12, '\xff'));
    WriteBytes(file, bytes);
}

// The bytes follow a fixed formula (7, 138, 18, ...), so a test can call this again with the same
// size to get the expected content instead of keeping a copy.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

// One way to ruin a store. It gets the folder because a backend is opened on a folder, and the
// file because the damage is done to the bytes.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> apply;
    const char* fault;  // a word the logged error must contain
};

// The cases fail at different stages of opening: some are no database at all, some break while
// being read, one only fails the integrity check, and the last is a sound database whose table has
// other columns.
const Damage kDamages[] = {
    {"GarbageBytes", [](auto&, auto& file) { WriteBytes(file, Garbage(8192)); }, "not a SQLite database file"},
    {"TextFile", [](auto&, auto& file) { WriteBytes(file, "SFXManager=1\nMusicManager=0\n"); },
     "not a SQLite database file"},
    {"TruncatedHalfway",
     [](auto& folder, auto& file) {
         WriteFullStore(folder);
         Truncate(file, std::filesystem::file_size(file) / 2);
     },
     "malformed"},
    {"TruncatedToItsHeader",
     [](auto& folder, auto& file) {
         WriteFullStore(folder);
         // A SQLite header is exactly 100 bytes, so the file still identifies itself as a database
         // but has not even its first page whole.
         Truncate(file, 100);
     },
     "malformed"},
    {"BrokenPage",
     [](auto& folder, auto& file) {
         WriteFullStore(folder);
         BreakPage(file, 10);
     },
     "Page 10"},
    {"WrongFreePageCount",  // every row still reads; only the integrity check sees the fault
     [](auto& folder, auto& file) {
         WriteFullStore(folder);
         std::string bytes = ReadBytes(file);
         // The count is a big-endian number in bytes 36 to 39, so this makes it 5. The store was
         // only ever added to and has no free pages, hence "size is 0 but should be 5" in the
         // expected error.
         bytes[39] = 5;  // low byte of the header's free-page count
         WriteBytes(file, bytes);
     },
     "integrity check failed: Main freelist: size is 0 but should be 5"},
    {"UnsupportedSchemaFormat",  // a header SQLite refuses to read
     [](auto& folder, auto& file) {
         WriteFullStore(folder);
         std::string bytes = ReadBytes(file);
         bytes[47] = 9;  // low byte of the schema format number, which goes up to 4
         WriteBytes(file, bytes);
     },
     "unsupported file format"},
    {"ForeignTable", [](auto&, auto& file) { ExecuteSql(file, "CREATE TABLE prefs (name TEXT, score INTEGER)"); },
     "reading the table"},
};

class DamagedStoreTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

// Test names stay short in listings.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one damaged store through its whole course: moved with its bytes intact, reported in a
// single error, replaced by a working empty store, and silent at the next start.
TEST_P(DamagedStoreTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    GetParam().apply(folder.Path(), File());
    // Read after the damage but before Open, since opening moves the file away from this path.
    const std::string original = ReadBytes(File());
    LogCapture log;

    auto prefs = Open();

    ASSERT_FALSE(prefs->DamagedBackup().empty());
    EXPECT_EQ(Backups(), std::vector<std::string>{prefs->DamagedBackup().filename().string()});
    EXPECT_EQ(prefs->DamagedBackup().parent_path(), folder.Path());
    EXPECT_EQ(ReadBytes(prefs->DamagedBackup()), original);

    // Must hold before front() is called below, and it also fixes that one damage gives one error,
    // not one for each failed step.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    const std::string& message = log.Entries().front().message;
    // The single message has to carry all a player needs: which file, that it is damaged, what was
    // wrong and where the old bytes went.
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    EXPECT_NE(message.find(prefs->DamagedBackup().string()), std::string::npos) << message;

    ASSERT_TRUE(prefs->IsOpen());
    // Several damages start from a store that holds key1, and part of its rows may still be
    // readable. The new store takes over none of them.
    EXPECT_FALSE(prefs->HasKey("key1"));
    prefs->Set("SFXManager", 0);
    prefs.reset();

    LogCapture reopenLog;
    auto reopened = Open();
    EXPECT_EQ(reopened->Get("SFXManager"), PrefValue(0));
    EXPECT_EQ(reopenLog.CountLevel(LogLevel::Error), 0);
    // Still one: the second start found a healthy store and moved nothing.
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(SqlitePrefsTest, ADamagedStoreTakesItsJournalFilesAlong) {
    WriteBytes(File(), Garbage(4096));
    // Neither companion holds real journal data. A journal left behind under the live name would
    // be found beside the fresh store, and the backup would lack commits that exist only there.
    WriteBytes(folder / "prefs.sqlite-wal", "wal bytes");
    WriteBytes(folder / "prefs.sqlite-shm", "shm bytes");

    auto prefs = Open();

    std::filesystem::path backup = prefs->DamagedBackup();
    ASSERT_FALSE(backup.empty());
    // Compared after the fresh store has opened, which may by now have made its own -wal and -shm
    // under the original names.
    EXPECT_EQ(ReadBytes(backup.string() + "-wal"), "wal bytes");
    EXPECT_EQ(ReadBytes(backup.string() + "-shm"), "shm bytes");
    EXPECT_EQ(ReadBytes(backup), Garbage(4096));
}

// --- Stores that must never be moved ---

struct HealthyStore {
    const char* name;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> make;
    bool holdsKept;  // whether the store holds "kept" = 5
};

// States that could be mistaken for damage. A zero-byte file is a valid empty database to SQLite,
// a table of someone else's is no fault, and a different journal mode is merely a setting to
// change back.
const HealthyStore kHealthyStores[] = {
    {"NoFileYet", [](auto&, auto&) {}, false},
    {"ZeroBytes", [](auto&, auto& file) { WriteBytes(file, ""); }, false},
    {"Ordinary", [](auto& folder, auto&) { SqlitePrefsBackend(folder).Set("kept", 5); }, true},
    {"WithAnotherTable",
     [](auto& folder, auto& file) {
         // The temporary backend is destroyed at the end of the statement, so the SQL below runs
         // with no other connection on the file.
         SqlitePrefsBackend(folder).Set("kept", 5);
         ExecuteSql(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello')");
     },
     true},
    {"InRollbackJournalMode",
     [](auto& folder, auto& file) {
         SqlitePrefsBackend(folder).Set("kept", 5);
         // Leaving WAL mode needs the file to itself, which it has because the backend above is
         // already closed.
         ExecuteSql(file, "PRAGMA journal_mode=DELETE");
     },
     true},
};

class HealthyStoreTest : public SqlitePrefsTest, public ::testing::WithParamInterface<HealthyStore> {};

void PrintTo(const HealthyStore& s, std::ostream* os) { *os << s.name; }

INSTANTIATE_TEST_SUITE_P(Stores, HealthyStoreTest, ::testing::ValuesIn(kHealthyStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HealthyStoreTest, OpensInPlaceWithoutComplaint) {
    GetParam().make(folder.Path(), File());
    LogCapture log;

    auto prefs = Open();

    EXPECT_TRUE(prefs->IsOpen());
    EXPECT_TRUE(prefs->DamagedBackup().empty());
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    if (GetParam().holdsKept) {
        EXPECT_EQ(prefs->Get("kept"), PrefValue(5));
    }
    // Holds for every case, so opening creates the missing file in WAL mode and also switches the
    // rollback-journal store over.
    EXPECT_EQ(QuerySql(File(), "PRAGMA journal_mode"), "wal");
}

// A row that cannot be read as its kind would be lost at the next save of its key: it is kept aside.
TEST_F(SqlitePrefsTest, UnreadableRowsAreKeptAsideWithAnErrorAndReadAsMissing) {
    Open()->Set("good", 7);
    // Occupies the first backup name for "int as text", so its unreadable value has to go to "int
    // as text.damaged.2".
    Open()->Set("int as text.damaged", std::string("an earlier damage"));
    // Written around the backend, which would not produce such rows: in each one the kind and the
    // stored value disagree, the kind is unknown, or the number exceeds the int maximum of
    // 2147483647.
    ExecuteSql(File(),
               "INSERT INTO prefs VALUES ('int as text', 'int', 'seven'), ('float as text', 'float', 'x'), "
               "('string as int', 'string', 5), ('unknown kind', 'bool', 1), "
               "('int too big', 'int', 5000000000), ('blob', 'string', x'00ff')");
    // What is kept follows the stored value and not the row's stated kind: 5 under kind string is
    // kept as an int, while 5000000000 fits no int and is kept as text. The blob needs its length,
    // as its first byte is NUL.
    const std::pair<const char*, PrefValue> kept[] = {
        {"int as text.damaged.2", std::string("seven")}, {"float as text.damaged", std::string("x")},
        {"string as int.damaged", 5},                     {"unknown kind.damaged", 1},
        {"int too big.damaged", std::string("5000000000")}, {"blob.damaged", std::string("\0\xff", 2)},
    };
    LogCapture log;

    auto prefs = Open();

    EXPECT_EQ(prefs->Get("good"), PrefValue(7));
    EXPECT_TRUE(Backups().empty());
    // Six bad rows give six errors; the older ".damaged" row is an ordinary string and is not
    // reported.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 6);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, File().string()), 6);
    for (const auto& [backup, value] : kept) {
        // Cuts at the first ".damaged", so "int as text.damaged.2" gives back "int as text".
        const std::string key = std::string(backup).substr(0, std::string(backup).find(".damaged"));
        EXPECT_FALSE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->Get(backup), value) << backup;
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "key '" + key + "' is damaged"), 1) << key;
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "kept under '" + std::string(backup) + "'"), 1) << backup;
    }
    EXPECT_EQ(prefs->Get("int as text.damaged"), PrefValue(std::string("an earlier damage")));

    // The next save of a key cannot lose its old value, and nothing is reported twice.
    prefs->Set("unknown kind", 2);
    prefs.reset();
    LogCapture reopenLog;
    auto reopened = Open();
    EXPECT_EQ(reopened->Get("unknown kind"), PrefValue(2));
    for (const auto& [backup, value] : kept) EXPECT_EQ(reopened->Get(backup), value) << backup;
    // The backups were written to the file as normal rows and the bad ones are gone, so the second
    // load has nothing to report.
    EXPECT_EQ(reopenLog.CountLevel(LogLevel::Error), 0);
}

// --- Stores that cannot be written ---

TEST_F(SqlitePrefsTest, AMissingFolderKeepsValuesInMemoryAndReportsEveryWrite) {
    const std::filesystem::path missing = folder / "absent";
    LogCapture log;

    // Construction must not throw without a folder; the game goes on with values held in memory
    // only.
    SqlitePrefsBackend prefs(missing);

    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, (missing / "prefs.sqlite").string()), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "does not exist"), 1);

    // Drops the error from opening, so the counts below cover the two writes alone.
    log.Clear();
    prefs.Set("keshkolica", 10);
    // The key was never set, but the deletion could not be stored either and so is reported like
    // any failed write.
    prefs.DeleteKey("zadnjo_nivo");
    EXPECT_EQ(prefs.Get("keshkolica"), PrefValue(10));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'keshkolica'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'zadnjo_nivo'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, (missing / "prefs.sqlite").string()), 2);
    // Neither opening nor writing may create the folder; that is left to the caller.
    EXPECT_FALSE(std::filesystem::exists(missing));
}


TEST_F(SqlitePrefsTest, AWriteThatCannotGrowTheFileIsReportedAndTheValueKept) {
    auto prefs = Open();
    prefs->Set("before", 1);
    const std::filesystem::path wal = folder / "prefs.sqlite-wal";
    // Guards the file_size call below, which throws for a missing file. The write above is what
    // brings the -wal file into being.
    ASSERT_TRUE(std::filesystem::exists(wal));
    LogCapture log;
    {
        // The limit is the -wal file's present size, so it cannot grow by a single byte, and 20000
        // bytes of new data must fail. It is lifted at the end of the block, before the checks.
        FileSizeLimit full(std::filesystem::file_size(wal));
        prefs->Set("torbicka", std::string(20000, 'x'));
    }
    EXPECT_EQ(prefs->Get("torbicka"), PrefValue(std::string(20000, 'x')));
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'torbicka'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, File().string()), 1);

    // Once there is room again, the store takes writes as before.
    log.Clear();
    prefs->Set("after", 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    prefs.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->Get("before"), PrefValue(1));
    EXPECT_EQ(reopened->Get("after"), PrefValue(2));
    // The failed write is not made up for by the later one: the running game still held the value,
    // but only "after" was stored.
    EXPECT_FALSE(reopened->HasKey("torbicka"));
}

TEST_F(SqlitePrefsTest, ASaveThatCannotBeWrittenLeavesNoneOfItInTheFile) {
    auto prefs = Open();
    prefs->Set("zadnjo_nivo", 3);
    prefs->Set("zadnjo_nivo_za_pokazuenje", 5);
    const std::filesystem::path wal = folder / "prefs.sqlite-wal";
    LogCapture log;
    {
        FileSizeLimit full(std::filesystem::file_size(wal));
        // The changes are only collected until the end, so the two small ones must not reach the
        // file before the large one makes the commit fail.
        prefs->BeginTransaction("level completion");
        prefs->Set("zadnjo_nivo", 4);
        prefs->Set("zadnjo_nivo_za_pokazuenje", 6);
        prefs->Set("torbicka", std::string(20000, 'x'));
        prefs->EndTransaction(true);
    }
    EXPECT_EQ(prefs->Get("zadnjo_nivo"), PrefValue(4)) << "the run keeps its values";
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    // A failed save gives one error that names the save and each key in it. The keys are in sorted
    // order, not the order in which they were set.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Could not save level completion ('torbicka', 'zadnjo_nivo', "
                                                   "'zadnjo_nivo_za_pokazuenje') in '" +
                                                       File().string()),
              1);
    prefs.reset();
    auto reopened = Open();
    // The old pair 3 and 5 survives together; 4 beside 5 would be a half-applied save.
    EXPECT_EQ(reopened->Get("zadnjo_nivo"), PrefValue(3));
    EXPECT_EQ(reopened->Get("zadnjo_nivo_za_pokazuenje"), PrefValue(5));
    EXPECT_FALSE(reopened->HasKey("torbicka"));
}

// A full disk at start-up leaves no room for the -shm file a WAL reader makes. The store is read all the
// same, also the commits still in its -wal file after a crash, and saving resumes once there is room.
TEST_F(SqlitePrefsTest, AFullDiskAtStartUpReadsTheStoreAndSavesOnceThereIsRoom) {
    for (bool afterACrash : {false, true}) {
        SCOPED_TRACE(afterACrash ? "after a crash (with a -wal file)" : "after a clean exit");
        // The store is built elsewhere and copied over because a live backend would leave a -shm
        // file in the folder under test, and that file's absence is the point here.
        TempFolder made;
        {
            SqlitePrefsBackend writer(made.Path());
            writer.Set("zadnjo_nivo", 3);
            writer.Set("SFXManager", 0);
            if (afterACrash) {  // copied while the writer is open: what a killed game leaves
                ASSERT_TRUE(std::filesystem::exists(made / "prefs.sqlite-wal"));
                // Taken before the writer closes, since closing would move the commits into the
                // main file and delete the -wal.
                std::filesystem::copy_file(made / "prefs.sqlite", folder / "prefs.sqlite");
                std::filesystem::copy_file(made / "prefs.sqlite-wal", folder / "prefs.sqlite-wal");
            }
        }
        // The writer has closed by now, so the main file alone holds everything.
        if (!afterACrash) std::filesystem::copy_file(made / "prefs.sqlite", folder / "prefs.sqlite");
        ASSERT_FALSE(std::filesystem::exists(folder / "prefs.sqlite-shm"));

        LogCapture log;
        std::unique_ptr<SqlitePrefsBackend> prefs;
        {
            // 1024 bytes is less than the -shm file needs, so SQLite cannot set up normal WAL
            // access.
            FileSizeLimit full(1024);
            prefs = Open();
            EXPECT_FALSE(prefs->IsOpen());
            EXPECT_EQ(prefs->SaveProblem(), "the disk is full");
            // Goes to memory only and is reported; the value 4 has to reach the file later without
            // being set again.
            prefs->Set("zadnjo_nivo", 4);
        }
        // Read from the file under the limit, in the crash case from commits that were still in
        // the -wal file.
        EXPECT_EQ(prefs->Get("SFXManager"), PrefValue(0));
        EXPECT_TRUE(Backups().empty());
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Stored preferences '" + File().string() +
                                                           "' were read, but the disk is full"),
                  1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "progress cannot be saved until there is room on the disk"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "'zadnjo_nivo'"), 1);

        // Unlike a write that fails on an open store, one that follows a failed opening first gets
        // the store open and then saves everything held, so 4 is stored along with this key.
        prefs->Set("MusicManager", 0);  // room again: this write saves what the run holds
        EXPECT_TRUE(prefs->IsOpen());
        prefs.reset();
        auto reopened = Open();
        EXPECT_EQ(reopened->Get("zadnjo_nivo"), PrefValue(4));
        EXPECT_EQ(reopened->Get("SFXManager"), PrefValue(0));
        EXPECT_EQ(reopened->Get("MusicManager"), PrefValue(0));
        reopened.reset();
        // The folder serves both rounds, and copy_file fails if the target exists. The backend is
        // closed first so that nothing still uses these files; removing an absent one is no error.
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
            std::filesystem::remove(folder / name);
    }
}

// Takes away only the write bits and leaves the others, so a folder can still be entered and
// listed.
void MakeReadOnly(const std::filesystem::path& path) {
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

TEST_F(SqlitePrefsTest, AReadOnlyFolderFailsWritesWithAnErrorNamingKeyAndFile) {
    // The store is made and closed before the rights are given up, so that it is among the files
    // handed over to the ordinary user.
    Open()->Set("kept", 5);
    AsOrdinaryUser(folder, [&] {
        MakeReadOnly(File());
        // The folder matters as much as the file, because SQLite has to create the -wal and -shm
        // files next to it.
        MakeReadOnly(folder.Path());
        LogCapture log;

        auto prefs = Open();
        // Being unable to write must not hide what is stored: the value is read and the problem is
        // reported once.
        EXPECT_EQ(prefs->Get("kept"), PrefValue(5));
        EXPECT_EQ(log.CountContaining(LogLevel::Error, File().string()), 1);

        log.Clear();
        prefs->Set("SFXManager", 0);
        EXPECT_EQ(prefs->Get("SFXManager"), PrefValue(0));
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "'SFXManager'"), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, File().string()), 1);
        EXPECT_TRUE(Backups().empty());
    });
}

// Neither of these is damage: the file may be a perfectly good store.
TEST_F(SqlitePrefsTest, AStoreThatCannotBeReadIsNeitherMovedNorChanged) {
    // Made and read back before the permissions change, as the bytes are the reference for the
    // last check.
    Open()->Set("kept", 5);
    const std::string original = ReadBytes(File());
    AsOrdinaryUser(folder, [&] {
        std::filesystem::permissions(File(), std::filesystem::perms::none);
        LogCapture log;

        auto prefs = Open();
        // Kept in memory and reported; it must not lead to a new store being put over the
        // unreadable one.
        prefs->Set("SFXManager", 0);

        EXPECT_FALSE(prefs->IsOpen());
        EXPECT_TRUE(Backups().empty());
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Cannot open stored preferences '" + File().string()), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "'SFXManager'"), 1);
        // Reading is allowed again just for the comparison. This happens inside the body because
        // only there does the process surely have the rights of the file's owner.
        std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
        EXPECT_EQ(ReadBytes(File()), original);
    });
}

TEST_F(SqlitePrefsTest, AFolderInPlaceOfTheStoreIsLeftAlone) {
    // A folder at the store's path can be neither opened nor taken for a damaged file, so it gets
    // an error of its own.
    std::filesystem::create_directory(File());
    LogCapture log;

    auto prefs = Open();

    EXPECT_FALSE(prefs->IsOpen());
    EXPECT_TRUE(Backups().empty());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'" + File().string() + "': it is not a file"), 1);
}

TEST_F(SqlitePrefsTest, ADamagedStoreThatCannotBeMovedIsLeftUntouched) {
    WriteBytes(File(), Garbage(4096));
    AsOrdinaryUser(folder, [&] {
        // Only the folder is made read-only: renaming needs write access there, while the file
        // itself stays writable. Unchanged bytes afterwards show that the backend did not fall
        // back to overwriting it in place.
        MakeReadOnly(folder.Path());
        LogCapture log;

        SqlitePrefsBackend prefs(folder.Path());
        prefs.Set("SFXManager", 0);

        EXPECT_FALSE(prefs.IsOpen());
        EXPECT_EQ(ReadBytes(File()), Garbage(4096));
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "could not be moved aside"), 1);
        // With no usable store the run still works from memory, as it does when the folder is
        // missing.
        EXPECT_EQ(prefs.Get("SFXManager"), PrefValue(0));
    });
}

}  // namespace
