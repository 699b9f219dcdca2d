/*
 * Runs MoveDamagedStoreAside on real files in a temporary folder and compares the resulting names
 * and bytes, then checks IsBackupName itself. The moment is passed in rather than read from the
 * clock, so calls that share it compete for one backup name, which is how the numbered suffixes
 * are reached. Outcomes come back in the returned struct: a backup path with an empty error on
 * success, an empty path with an error text on failure.
 */
#include "engine/prefs/DamagedStoreBackup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "BackupName.h"
#include "TempFolder.h"

namespace {

using Engine::MoveDamagedStoreAside;

// One fixed moment for the tests here; a repeated call with it always collides with the name taken
// before.
const auto kNow = std::chrono::system_clock::from_time_t(1700000000);

TEST(DamagedStoreBackup, MovesTheFileAndItsCompanionsUnderOneTimestampedName) {
    TempFolder folder;
    WriteBytes(folder / "prefs.sqlite", "main");
    WriteBytes(folder / "prefs.sqlite-wal", "wal");

    Engine::DamagedStoreBackup moved = MoveDamagedStoreAside(folder / "prefs.sqlite", kNow);

    // There is no -shm file here, so this also shows that an absent companion is no error.
    EXPECT_EQ(moved.error, "");
    const std::string name = moved.backup.filename().string();
    EXPECT_TRUE(IsBackupName(name)) << name;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{name, name + "-wal"}));
    EXPECT_EQ(ReadBytes(moved.backup), "main");
    EXPECT_EQ(ReadBytes(moved.backup.string() + "-wal"), "wal");
}

// Sets the process's time zone for one scope, whatever the machine's is.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        if (const char* current = std::getenv("TZ")) saved = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    // Empty means TZ was not set at all, which differs from set to an empty string, so the
    // destructor unsets it then.
    std::optional<std::string> saved;
};

// 1700000000 is 2023-11-14 22:13:20 UTC: the name shows the player's local time of that moment.
TEST(DamagedStoreBackup, IsNamedAfterTheLocalTimeOfTheGivenMoment) {
    // In POSIX zone strings a positive offset lies west of UTC: EST5 turns 22:13:20 into 17:13:20,
    // and XYZ-2 turns it into 00:13:20 on the 15th.
    const std::pair<const char*, const char*> zones[] = {
        {"UTC0", "prefs.sqlite.damaged-20231114-221320"},
        {"EST5", "prefs.sqlite.damaged-20231114-171320"},
        {"XYZ-2", "prefs.sqlite.damaged-20231115-001320"},  // two hours east of UTC: past midnight
    };
    for (const auto& [zone, expected] : zones) {
        TimeZone local(zone);
        TempFolder folder;
        WriteBytes(folder / "prefs.sqlite", "main");
        EXPECT_EQ(MoveDamagedStoreAside(folder / "prefs.sqlite", kNow).backup.filename(), expected) << zone;
    }
}

TEST(DamagedStoreBackup, NeverOverwritesAnEarlierBackup) {
    TempFolder folder;
    std::vector<std::filesystem::path> backups;
    for (const char* content : {"first", "second", "third"}) {
        WriteBytes(folder / "prefs.sqlite", content);
        backups.push_back(MoveDamagedStoreAside(folder / "prefs.sqlite", kNow).backup);
    }
    // Numbering starts at 2, as the plain name counts as the first.
    EXPECT_EQ(backups[1], backups[0].string() + "-2");
    EXPECT_EQ(backups[2], backups[0].string() + "-3");
    EXPECT_EQ(ReadBytes(backups[0]), "first");
    EXPECT_EQ(ReadBytes(backups[1]), "second");
    EXPECT_EQ(ReadBytes(backups[2]), "third");
}

TEST(DamagedStoreBackup, ALeftoverCompanionAlsoReservesItsName) {
    TempFolder folder;
    WriteBytes(folder / "prefs.sqlite", "old");
    std::filesystem::path first = MoveDamagedStoreAside(folder / "prefs.sqlite", kNow).backup;
    // Only the main file goes; the -shm written next is all that still holds the first name.
    // Reusing that name would pair the new backup with a stranger's companion.
    std::filesystem::remove(first);
    WriteBytes(first.string() + "-shm", "left behind");
    WriteBytes(folder / "prefs.sqlite", "new");

    std::filesystem::path second = MoveDamagedStoreAside(folder / "prefs.sqlite", kNow).backup;

    EXPECT_EQ(second, first.string() + "-2");
    EXPECT_EQ(ReadBytes(first.string() + "-shm"), "left behind");
}

TEST(DamagedStoreBackup, AMissingFileIsAnErrorNamingIt) {
    TempFolder folder;
    Engine::DamagedStoreBackup moved = MoveDamagedStoreAside(folder / "prefs.sqlite", kNow);
    EXPECT_TRUE(moved.backup.empty());
    EXPECT_NE(moved.error.find((folder / "prefs.sqlite").string()), std::string::npos) << moved.error;
}

}  // namespace

namespace {

TEST(BackupNameCheck, AcceptsOnlyTheBackupPattern) {
    const std::pair<const char*, bool> cases[] = {
        {"prefs.sqlite.damaged-20240305-071502", true},      {"prefs.sqlite.damaged-20240305-071502-2", true},
        {"prefs.sqlite.damaged-20240305-071502-wal", false}, {"prefs.sqlite.damaged-2024030-071502", false},
        {"prefs.sqlite.damaged-20240305-071502-", false},    {"prefs.sqlite", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(IsBackupName(name), expected) << name;
}

}  // namespace
