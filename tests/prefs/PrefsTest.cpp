// The facade's semantics, run over each backend the game can install.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Prefs;

// Holds a factory rather than a finished backend, because the SQLite one needs the folder of the
// test that is about to run.
struct BackendKind {
    const char* name;
    std::function<std::unique_ptr<Engine::PrefsBackend>(const TempFolder&)> make;
};

const BackendKind kBackends[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<Engine::MemoryPrefsBackend>(); }},
    {"Sqlite", [](const TempFolder& folder) { return std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()); }},
};

// Test names stay short in listings.
void PrintTo(const BackendKind& b, std::ostream* os) { *os << b.name; }

// Prefs is one static facade for the whole process, so each test installs its own backend and
// removes it again. TearDown runs before the members are destroyed, which closes a SQLite store
// while its folder still exists.
class PrefsTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override { Prefs::Use(GetParam().make(folder)); }
    void TearDown() override { Prefs::Use(nullptr); }

    TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(Backends, PrefsTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares bit patterns because 0.0f == -0.0f is true and would hide a lost sign.
bool SameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST_P(PrefsTest, IntsRoundTrip) {
    for (int value : {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        // The key is reused, so each value must also overwrite the one before. The default 7 is
        // not among the values, so a lost write cannot pass.
        Prefs::SetInt("keshkolica", value);
        EXPECT_EQ(Prefs::GetInt("keshkolica", 7), value);
    }
}

TEST_P(PrefsTest, FloatsRoundTripBitForBit) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -2.25f,
                            0.1f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        Prefs::SetFloat("volume", value);
        EXPECT_TRUE(SameFloat(Prefs::GetFloat("volume", 9.0f), value)) << value;
    }
    // NaN is unequal to itself, and only its being NaN is required, not its exact bits.
    Prefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("volume", 9.0f)));
}

TEST_P(PrefsTest, StringsRoundTrip) {
    // The string with a NUL needs its length spelled out (3 + 1 + 6 = 10), or it would end at the
    // NUL. "123" and "1.5" look like numbers but must stay text.
    const std::string values[] = {"",
                                  "[\"a\",\"b\"]",
                                  "123",
                                  "1.5",
                                  "line\nbreak",
                                  std::string("nul\0inside", 10),
                                  "ключ 🎀 キー",
                                  std::string(100000, 'x')};
    for (const std::string& value : values) {
        Prefs::SetString("torbicka", value);
        // For the stored "" the default matters: getting "default" back would mean that empty was
        // taken for missing.
        EXPECT_EQ(Prefs::GetString("torbicka", "default"), value);
    }
}

TEST_P(PrefsTest, MissingKeysReadAsTheGivenDefault) {
    EXPECT_FALSE(Prefs::HasKey("SFXManager"));
    EXPECT_EQ(Prefs::GetInt("SFXManager"), 0);
    EXPECT_EQ(Prefs::GetInt("SFXManager", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("SFXManager"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("SFXManager", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("SFXManager"), "");
    EXPECT_EQ(Prefs::GetString("SFXManager", "[]"), "[]");
}

TEST_P(PrefsTest, AGetterOfAnotherKindReturnsItsDefaultSilently) {
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "7");
    LogCapture log;

    // The defaults differ from what a conversion would give: 5 read as a float would be 5.0, and
    // "7" read as an int would be 7.
    EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetString("float", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("string", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("string", -1.0f), -1.0f);

    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(PrefsTest, SettingAnotherKindReplacesValueAndKind) {
    Prefs::SetString("zadnjo_nivo", "3");
    Prefs::SetInt("zadnjo_nivo", 4);
    EXPECT_TRUE(Prefs::HasKey("zadnjo_nivo"));
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo", -1), 4);
    EXPECT_EQ(Prefs::GetString("zadnjo_nivo", "gone"), "gone");
}

TEST_P(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs::SetInt("MusicManager", 0);
    Prefs::SetInt("HapticsManager", 0);
    Prefs::DeleteKey("MusicManager");
    // Deleting a key that does not exist is allowed and must leave the others alone.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("MusicManager"));
    EXPECT_EQ(Prefs::GetInt("MusicManager", 1), 1);
    EXPECT_TRUE(Prefs::HasKey("HapticsManager"));
}

TEST_P(PrefsTest, DeleteAllRemovesEveryKey) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 1.0f);
    Prefs::SetString("c", "1");
    Prefs::DeleteAll();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    Prefs::SetInt("a", 2);
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST(PrefsSave, WhatWasSavedIsThereWhenTheStoreIsOpenedAgain) {
    TempFolder folder;
    Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()));
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 0.45f);
    Prefs::SetString("c", "[1,2]");
    Prefs::DeleteKey("never-set");
    Prefs::Save();
    // Closing first makes the next backend read from the file and not share the folder with a live
    // connection.
    Prefs::Use(nullptr);  // the store is closed
    Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(folder.Path()));
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetFloat("b"), 0.45f);
    EXPECT_EQ(Prefs::GetString("c"), "[1,2]");
    Prefs::Use(nullptr);
}

TEST_P(PrefsTest, ATransactionKeepsItsWritesWhenItEnds) {
    Prefs::SetInt("zadnjo_nivo", 3);
    {
        Engine::PrefsTransaction save("level completion");
        Prefs::SetInt("zadnjo_nivo", 4);
        {
            // When this inner scope ends nothing is finished yet: the check after it still finds
            // the outer transaction open. Only the end of the outermost one commits.
            Engine::PrefsTransaction reward("level rewards");  // joins the outer save
            Prefs::SetInt("keshkolica", 5);
        }
        Prefs::DeleteKey("torbicka");
        EXPECT_TRUE(Prefs::Backend().InTransaction());
    }
    EXPECT_FALSE(Prefs::Backend().InTransaction());
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo"), 4);
    EXPECT_EQ(Prefs::GetInt("keshkolica"), 5);
}

TEST_P(PrefsTest, ATransactionLeftByAnExceptionRollsEveryWriteBack) {
    Prefs::SetInt("zadnjo_nivo", 3);
    Prefs::SetString("torbicka", "[]");
    LogCapture log;
    // Unwinding destroys the transaction before the handler is entered, so the rollback is
    // complete by the time the checks below run.
    try {
        Engine::PrefsTransaction save("level completion");
        Prefs::SetInt("zadnjo_nivo", 4);
        Prefs::DeleteKey("torbicka");
        Prefs::SetInt("keshkolica", 5);
        throw std::runtime_error("a listener failed");
    } catch (const std::runtime_error&) {
    }
    // All three kinds of change are undone: an overwritten value, a deleted key and a key that was
    // new.
    EXPECT_EQ(Prefs::GetInt("zadnjo_nivo"), 3);
    EXPECT_EQ(Prefs::GetString("torbicka"), "[]");
    EXPECT_FALSE(Prefs::HasKey("keshkolica"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "the save 'level completion' was abandoned"), 1);

    Prefs::SetInt("after", 1);  // the store goes on as usual
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST(PrefsUse, ReturnsTheReplacedBackendAndNullInstallsAnEmptyMemoryStore) {
    Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
    Prefs::SetInt("kept", 1);

    // Use hands over ownership of the old backend, so its values live on for as long as the caller
    // keeps the pointer.
    std::unique_ptr<Engine::PrefsBackend> previous = Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("kept"));
    Prefs::SetInt("new", 2);  // the empty store works

    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->HasKey("kept"));
    // Putting the old backend back discards the empty store together with "new".
    Prefs::Use(std::move(previous));
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(Prefs::HasKey("new"));
    // The facade outlives the test, so it is left with an empty store for whichever test runs
    // next.
    Prefs::Use(nullptr);
}

}  // namespace
