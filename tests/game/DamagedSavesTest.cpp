// Every stored file and key of the game, damaged in each way a disk, a crash or a hand edit damages it:
// the game starts, the error names the file or key, the damaged original is kept, and a level plays on.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <tuple>
#include <vector>

#include "Game/UI/SaveProblemNotice.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/game/GameFixture.h"
#include "tests/prefs/FileSizeLimit.h"
#include "tests/prefs/RawSqlite.h"
#include "tests/prefs/TempFolder.h"

namespace {

using Engine::LogLevel;
using Engine::PrefValue;

// Drops the root rights that bypass file permissions, so a read-only folder binds as it would for a
// player; the rights come back afterwards. Nothing to do for an ordinary user.
class WithoutRootFileRights {
public:
    WithoutRootFileRights() {
        if (geteuid() != 0) return;
        header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        dropped = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutRootFileRights() {
        if (dropped) syscall(SYS_capset, &header, saved);
    }
    WithoutRootFileRights(const WithoutRootFileRights&) = delete;
    WithoutRootFileRights& operator=(const WithoutRootFileRights&) = delete;

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

// What a player who completed the first level has saved (the next levels are small, so the test is quick).
void WriteProgress(const std::filesystem::path& folder) {
    Engine::SqlitePrefsBackend store(folder);
    store.Set("zadnjo_nivo", 0);
    store.Set("zadnjo_nivo_za_pokazuenje", 2);
    store.Set("keshkolica", 0);
    store.Set("keshkolica_nagradi", 0);
    store.Set("torbicka", std::string(R"(["Girl_Mira","Girl_Ava"])"));
    store.Set("vec_videno", std::string(R"(["Girl_Ava"])"));
    store.Set("ANALYTICS_LAST_LEVEL", 1);
    for (const char* setting : {"SFXManager", "MusicManager", "HapticsManager"}) store.Set(setting, 1);
}

std::filesystem::path StoreFile(const std::filesystem::path& folder) { return folder / "prefs.sqlite"; }

// Puts one row in place of a key's, as a damaged or hand-edited store would hold it.
void WriteRow(const std::filesystem::path& folder, const std::string& key, const std::string& kind,
              const std::string& valueSql) {
    ExecuteSql(StoreFile(folder), "INSERT OR REPLACE INTO prefs VALUES ('" + key + "', '" + kind + "', " + valueSql + ")");
}

enum class Expect {
    KeyKeptAside,    // the key's value is kept under key + ".damaged"; play saves as usual
    StoreMovedAside, // the file is moved aside with its bytes; play starts afresh and saves
    StoreLeftAlone,  // the file cannot be used and is left as it was; play goes on unsaved
    NoComplaint,     // nothing is wrong
};

struct SaveDamage {
    std::string name;
    std::function<void(const std::filesystem::path& folder)> make;
    std::string named;  // what the error names: the key or the file's name
    Expect expect;
    bool progressKept;  // whether the saved level still counts
    bool readOnly = false;
    bool fullDisk = false;
};

std::vector<SaveDamage> Damages() {
    std::vector<SaveDamage> damages;
    const char* intKeys[] = {"zadnjo_nivo", "zadnjo_nivo_za_pokazuenje", "keshkolica", "keshkolica_nagradi",
                             "ANALYTICS_LAST_LEVEL", "SFXManager", "MusicManager", "HapticsManager"};
    for (const char* key : intKeys) {
        const std::string k = key;
        const bool progress = k != "zadnjo_nivo" && k != "zadnjo_nivo_za_pokazuenje";
        const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
            {"WrongType", {"string", "'12'"}},   {"WrongTypeInItsRow", {"int", "'twelve'"}},
            {"RandomBytes", {"int", "x'9f3a00ff17'"}}, {"Empty", {"int", "''"}},
            {"OutOfRange", {"int", "2147483647"}},  {"Negative", {"int", "-5"}},
        };
        for (const auto& [damage, row] : rows) {
            // A negative level index or number played as "level -5"; money may be negative (spending has no
            // floor), and the other keys take the same range check as the positive case.
            if (std::string(damage) == "Negative" && progress) continue;
            const std::string kind = row.first, value = row.second;
            damages.push_back({k + "_" + damage,
                               [=](const std::filesystem::path& folder) {
                                   WriteProgress(folder);
                                   WriteRow(folder, k, kind, value);
                               },
                               "'" + k + "'", Expect::KeyKeptAside, progress});
        }
    }
    for (const char* key : {"torbicka", "vec_videno"}) {
        const std::string k = key;
        const std::pair<const char*, const char*> rows[] = {
            {"WrongType", "12"}, {"Truncated", "'[\"Girl_Mira\",\"Gi'"}, {"RandomBytes", "x'9f3a00ff17'"},
            {"Garbage", "'\x01{[zz'"}, {"Empty", "''"},
        };
        for (const auto& [damage, value] : rows) {
            const std::string v = value;
            const std::string kind = std::string(damage) == "WrongType" ? "int" : "string";
            damages.push_back({k + "_" + damage,
                               [=](const std::filesystem::path& folder) {
                                   WriteProgress(folder);
                                   WriteRow(folder, k, kind, v);
                               },
                               "'" + k + "'", Expect::KeyKeptAside, true});
        }
    }
    // The series the level index counts in: a damaged id reads as the first series', whose index 0 is
    // this series' index 0 as well.
    {
        const std::string k = "zadnjo_nivo_serija";
        const std::tuple<const char*, const char*, std::string> rows[] = {
            {"WrongType", "int", "12"},
            {"RandomBytes", "string", "x'9f3a00ff17'"},
            {"TooLong", "string", "'" + std::string(300, 'S') + "'"},
        };
        for (const auto& [damage, kind, value] : rows)
            damages.push_back({k + "_" + damage,
                               [=, kind = std::string(kind), value = value](const std::filesystem::path& folder) {
                                   WriteProgress(folder);
                                   WriteRow(folder, k, kind, value);
                               },
                               "'" + k + "'", Expect::KeyKeptAside, true});
    }
    auto store = [](std::function<void(const std::filesystem::path&)> damage) {
        return [=](const std::filesystem::path& folder) {
            WriteProgress(folder);
            damage(StoreFile(folder));
        };
    };
    damages.push_back({"StoreTruncated", store([](auto& file) { std::filesystem::resize_file(file, 1000); }),
                       "prefs.sqlite", Expect::StoreMovedAside, false});
    damages.push_back({"StoreRandomBytes",
                       store([](auto& file) {
                           std::string bytes(8192, '\0');
                           for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
                           WriteBytes(file, bytes);
                       }),
                       "prefs.sqlite", Expect::StoreMovedAside, false});
    damages.push_back({"StoreHeaderOfAnotherFormat",
                       store([](auto& file) {
                           std::string bytes = ReadBytes(file);
                           bytes[47] = 9;
                           WriteBytes(file, bytes);
                       }),
                       "prefs.sqlite", Expect::StoreMovedAside, false});
    damages.push_back({"StoreEmpty", store([](auto& file) { WriteBytes(file, ""); }), "", Expect::NoComplaint, false});
    damages.push_back({"FolderInPlaceOfTheStore",
                       [](const std::filesystem::path& folder) { std::filesystem::create_directory(StoreFile(folder)); },
                       "prefs.sqlite", Expect::StoreLeftAlone, false});
    damages.push_back({"ReadOnlyFolder", [](const std::filesystem::path& folder) { WriteProgress(folder); },
                       "prefs.sqlite", Expect::StoreLeftAlone, true, true});
    damages.push_back({"FullDisk", [](const std::filesystem::path& folder) { WriteProgress(folder); }, "prefs.sqlite",
                       Expect::StoreLeftAlone, true, false, true});
    return damages;
}

class DamagedSavesTest : public GameFixture, public ::testing::WithParamInterface<SaveDamage> {};

void PrintTo(const SaveDamage& d, std::ostream* os) { *os << d.name; }

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSavesTest, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return info.param.name; });

void MakeReadOnly(const std::filesystem::path& path) {
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

TEST_P(DamagedSavesTest, TheGameStartsNamesTheDamageKeepsTheOriginalAndPlaysOn) {
    const SaveDamage& damage = GetParam();
    TempFolder folder;
    damage.make(folder.Path());
    const std::filesystem::path file = StoreFile(folder.Path());
    const std::string original = std::filesystem::is_regular_file(file) ? ReadBytes(file) : std::string();
    if (damage.readOnly) {
        MakeReadOnly(file);
        MakeReadOnly(folder.Path());
    }
    std::optional<WithoutRootFileRights> asPlayer;
    if (damage.readOnly) asPlayer.emplace();
    std::optional<FileSizeLimit> full;
    if (damage.fullDisk) full.emplace(1024);

    Engine::LogCapture log;
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()));
    StartGame();

    const int savedIndex = damage.progressKept ? 0 : -1;
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), savedIndex + 1);
    // The player is told on screen when nothing will be saved.
    auto* notice = Engine::FindObjectOfType<SaveProblemNotice>();
    ASSERT_NE(notice, nullptr);
    app->Step();
    const bool unsaved = damage.expect == Expect::StoreLeftAlone;
    EXPECT_EQ(notice->NoticeText->GetEntity()->activeSelf(), unsaved);
    if (unsaved) {
        EXPECT_EQ(notice->NoticeText->text.rfind("Progress cannot be saved: ", 0), 0u) << notice->NoticeText->text;
        if (damage.fullDisk) EXPECT_EQ(notice->NoticeText->text, "Progress cannot be saved: the disk is full.");
    }
    // Plays on: a level through taps, then the next one is set up.
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(30);
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), savedIndex + 2);
    EXPECT_EQ(Label(), "LEVEL " + std::to_string(savedIndex + 3));

    // Named.
    if (damage.expect == Expect::NoComplaint) {
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    } else {
        EXPECT_GE(log.CountContaining(LogLevel::Error, damage.named), 1);
    }
    // Kept.
    switch (damage.expect) {
        case Expect::KeyKeptAside: {
            const std::string key = damage.named.substr(1, damage.named.size() - 2);
            EXPECT_TRUE(Engine::Prefs::HasKey(key + ".damaged")) << key;
            break;
        }
        case Expect::StoreMovedAside: {
            auto& store = dynamic_cast<Engine::SqlitePrefsBackend&>(Engine::Prefs::Backend());
            ASSERT_FALSE(store.DamagedBackup().empty());
            EXPECT_EQ(ReadBytes(store.DamagedBackup()), original);
            break;
        }
        case Expect::StoreLeftAlone:
            if (!original.empty()) EXPECT_EQ(ReadBytes(file), original);
            if (!std::filesystem::is_regular_file(file)) EXPECT_TRUE(std::filesystem::is_directory(file));
            break;
        case Expect::NoComplaint: break;
    }

    asPlayer.reset();
    full.reset();
    app.reset();
    Engine::Prefs::Use(nullptr);
    if (damage.expect != Expect::StoreLeftAlone) {  // the level reached the file
        Engine::SqlitePrefsBackend reopened(folder.Path());
        EXPECT_EQ(reopened.Get("zadnjo_nivo"), std::optional<PrefValue>(savedIndex + 1));
        EXPECT_EQ(reopened.Get("zadnjo_nivo_za_pokazuenje"), std::optional<PrefValue>(savedIndex + 3));
    }
}

}  // namespace
