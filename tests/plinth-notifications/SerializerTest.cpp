// The pending-notifications file: its bytes against layouts written by hand, what reads back, and files
// that are damaged or cannot be written.
#include <fstream>
#include <sstream>

#include "Plinth/LocalNotifications/Android/AndroidGameNotification.h"
#include "Plinth/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "tests/plinth-notifications/NotificationsFixture.h"

namespace {

using namespace Marlow::Plinth::LocalNotifications;
using Android::AndroidGameNotification;

// Takes ints so that values above 0x7F and character literals can stand in one list. Zero bytes
// are kept, which a plain string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class SerializerTest : public NotificationsFixture {
protected:
    // The base has to prepare the folders before Start uses them. No file exists yet, so the
    // manager starts with nothing to load, and each test then writes and reads the file itself.
    void SetUp() override {
        NotificationsFixture::SetUp();
        Start();
    }
    std::shared_ptr<PendingNotification> Pending(std::shared_ptr<IGameNotification> n) {
        return std::make_shared<PendingNotification>(std::move(n));
    }
};

// Ticks of 2030-05-01 10:00 as the file holds them.
constexpr std::int64_t TenOClock = 640'394'568'000'000'000;

TEST_F(SerializerTest, RecordsAreWrittenByteForByteAsTheLayoutSays) {
    // Checks the constant against the clock's own conversion first, so that a mismatch in the
    // bytes below points to the layout and not to the expected time.
    ASSERT_EQ(Engine::DeviceClock::Ticks(2030, 5, 1, 10, 0, 0), TenOClock);
    auto full = std::make_shared<AndroidGameNotification>();
    full->Id(300);
    full->Title("Hi");
    full->Body("é");  // two bytes of UTF-8
    full->Group("main");
    full->Data("d");
    full->BadgeNumber(2);
    full->DeliveryTime(Engine::DateTime(TenOClock, Engine::DateTimeKind::Local));
    auto bare = std::make_shared<AndroidGameNotification>();  // no id, no texts, badge 0 of a blank record
    // Without this the record would carry the blank badge 0, written as a set flag and four more
    // bytes.
    bare->BadgeNumber(std::nullopt);

    // The tick count 0x08E3237775BAD000 with its lowest byte first.
    const std::string time = Bytes({0x00, 0xD0, 0xBA, 0x75, 0x77, 0x23, 0xE3, 0x08});
    std::string expected = Bytes({1, 2, 0, 0, 0});                      // version, count
    // 300 is 0x012C, so 0x2C comes first, then 0x01 and two zero bytes.
    expected += Bytes({1, 0x2C, 0x01, 0, 0});                            // has id, 300
    // Each text is its length in bytes followed by the bytes. The é therefore has length 2, and
    // the subtitle that was never set is a single 0.
    expected += Bytes({2, 'H', 'i', 2, 0xC3, 0xA9, 0, 4, 'm', 'a', 'i', 'n', 1, 'd'});  // title body subtitle group data
    expected += Bytes({1, 2, 0, 0, 0}) + time;                           // has badge, 2, time
    // The seven zeros are the id flag, five empty texts and the badge flag. An absent id or badge
    // has no value bytes after its flag, whereas the time keeps its eight bytes even when there is
    // none.
    expected += Bytes({0, 0, 0, 0, 0, 0, 0}) + std::string(8, '\0');     // the bare one: zero time
    EXPECT_EQ(DefaultPendingNotificationsSerializer::Encode({full, bare}), expected);

    // A 200-byte title takes a two-byte length: 200 = 0xC8 -> 0xC8 0x01.
    auto longTitle = std::make_shared<AndroidGameNotification>();
    longTitle->Title(std::string(200, 'x'));
    longTitle->BadgeNumber(std::nullopt);
    const std::string encoded = DefaultPendingNotificationsSerializer::Encode({longTitle});
    // Offset 5 skips the version byte and the four count bytes, and the 0 found there says there
    // is no id. The low seven bits of 200 are 0x48; adding 0x80 to say that another byte follows
    // gives 0xC8, and 200 >> 7 leaves 0x01.
    EXPECT_EQ(encoded.substr(5, 3), Bytes({0, 0xC8, 0x01}));
}

TEST_F(SerializerTest, WhatIsReadBackKeepsAbsentIdsAndEmptyTexts) {
    auto platform = manager->Platform();
    auto noId = std::make_shared<AndroidGameNotification>();
    noId->Title("");
    noId->BadgeNumber(std::nullopt);
    noId->DeliveryTime(Engine::DateTime(TenOClock, Engine::DateTimeKind::Local));
    DefaultPendingNotificationsSerializer file(File());
    file.Serialize({Pending(noId)});
    auto loaded = file.Deserialize(*platform);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    const auto& back = *loaded->front();
    EXPECT_FALSE(back.Id()) << "saved without an id, read back without one";
    EXPECT_EQ(back.Title(), std::optional<std::string>("")) << "an empty title is empty, not none";
    EXPECT_EQ(back.BadgeNumber(), 0) << "no badge saved: the phone's blank record says 0";
    EXPECT_EQ(back.DeliveryTime()->Ticks(), TenOClock);
    // A record holds ticks but no kind, so the kind comes from the reader, which takes saved times
    // as local.
    EXPECT_EQ(back.DeliveryTime()->Kind(), Engine::DateTimeKind::Local);
    // The group was never set, yet it comes back as an empty text: a length of 0 is all the file
    // holds in both cases, so it cannot tell none from empty.
    EXPECT_EQ(back.Group(), std::optional<std::string>(""));

    file.Serialize({});
    EXPECT_EQ(ReadFile(File()), Bytes({1, 0, 0, 0, 0})) << "an empty list still writes version 1, count 0";
    EXPECT_FALSE(DefaultPendingNotificationsSerializer(data / "absent.bin").Deserialize(*platform)) << "no file: none";
}

TEST_F(SerializerTest, VersionZeroRecordsHaveNoDataAndLaterVersionsReadAsOne) {
    // In order: no id, the title "T", empty body, subtitle and group, no badge, then a zero time.
    // The badge flag follows the group directly, with no data text between them.
    const std::string record = Bytes({0, 1, 'T', 0, 0, 0, 0}) + std::string(8, '\0');
    auto v0 = DefaultPendingNotificationsSerializer::Decode(Bytes({0, 1, 0, 0, 0}) + record, *manager->Platform());
    ASSERT_EQ(v0.size(), 1u);
    EXPECT_EQ(v0[0]->Title(), std::optional<std::string>("T"));
    // The same record with the data text "x" between the group and the badge flag.
    const std::string withData = Bytes({0, 1, 'T', 0, 0, 0, 1, 'x', 0}) + std::string(8, '\0');
    auto v9 = DefaultPendingNotificationsSerializer::Decode(Bytes({9, 1, 0, 0, 0}) + withData, *manager->Platform());
    EXPECT_EQ(v9[0]->Data(), std::optional<std::string>("x"));
}

// One kind of damaged file. The name becomes part of the test's name, so it may hold only letters
// and digits.
struct Damage {
    std::string name;
    std::string bytes;
    // Offsets count from 0 at the version byte. In TruncatedRecord the header takes bytes 0 to 4,
    // the id flag and id 5 to 9, the title's length byte 10 and its ten letters 11 to 20, so the
    // missing body is reported at byte 21.
    std::string says;  // part of the error
};

class DamagedFileTest : public SerializerTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsReportedWithItsOffsetMovedAsideAndReadAsNoFile) {
    // Written after SetUp has started the manager, so the read below is the first to meet the
    // damage and the log holds one error, not two.
    WriteFile(File(), GetParam().bytes);
    Engine::LogCapture log;
    DefaultPendingNotificationsSerializer file(File());
    EXPECT_FALSE(file.Deserialize(*manager->Platform()));
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(File())) << "moved out of the way";
    int kept = 0;
    // Only the start of the new name is checked, since whatever follows ".damaged" is left open.
    // Counting the matches shows that exactly one copy was kept.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().rfind("notifications.bin.damaged", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(entry.path()), GetParam().bytes) << "the damaged bytes are kept";
        }
    EXPECT_EQ(kept, 1);
}

// Each case breaks one rule of the layout. HugeCount is 0x7FFFFFFF, positive but far more records
// than the file could hold. The length bytes 0x90 0x4E mean 16 + 78 * 128 = 10000, with only 20
// bytes behind them. In NotUtf8, 0xC3 opens a two-byte character that 0x28 cannot complete. A top
// byte of 0x7F puts the ticks near 9.15e18, past the last date. TrailingBytes announces no records
// and still has a byte left.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(Damage{"Empty", "", "at byte 0"},
                      Damage{"CutInsideTheCount", Bytes({1, 1, 0}), "at byte 1"},
                      Damage{"NegativeCount", Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF}), "negative"},
                      Damage{"HugeCount", Bytes({1, 0xFF, 0xFF, 0xFF, 0x7F}), "does not fit"},
                      Damage{"TruncatedRecord", Bytes({1, 1, 0, 0, 0, 1, 7, 0, 0, 0, 10}) + std::string(10, 'a'), "at byte 21"},
                      Damage{"StringLongerThanTheFile", Bytes({1, 1, 0, 0, 0, 0, 0x90, 0x4E}) + std::string(20, 'a'), "claims 10000 bytes"},
                      Damage{"LengthOfMoreThan32Bits", Bytes({1, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}) + std::string(16, 'a'), "not a 32-bit number"},
                      Damage{"NotUtf8", Bytes({1, 1, 0, 0, 0, 0, 2, 0xC3, 0x28, 0, 0, 0, 0, 0}) + std::string(8, '\0'), "not UTF-8"},
                      Damage{"TimeBeyondTheCalendar", Bytes({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + std::string(7, '\0') + Bytes({0x7F}), "outside the calendar"},
                      Damage{"TrailingBytes", Bytes({1, 0, 0, 0, 0, 9}), "follow the last record"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SerializerTest, AFolderInPlaceOfTheFileIsMovedAsideAndAFailedWriteKeepsThePreviousFile) {
    // The entry inside makes this a folder with content, which has to be moved as a whole to free
    // the name.
    std::filesystem::create_directories(File() / "inside");
    Engine::LogCapture log;
    DefaultPendingNotificationsSerializer file(File());
    EXPECT_FALSE(file.Deserialize(*manager->Platform()));
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "not a file"), 1);
    EXPECT_FALSE(std::filesystem::exists(File()));

    // With the name free again, an ordinary write works, and its five bytes are the baseline for
    // the failed write below.
    file.Serialize({});
    const std::string good = ReadFile(File());
    ASSERT_EQ(good, Bytes({1, 0, 0, 0, 0}));
    // The temporary file cannot be made: the write fails and the file on disk stays as it was.
    std::filesystem::create_directories(File().string() + ".new/blocked");
    auto one = std::make_shared<AndroidGameNotification>();
    // Serialize does not throw when the write fails. The caller learns of it only through the log,
    // and the previous bytes stay readable.
    file.Serialize({Pending(one)});
    EXPECT_EQ(ReadFile(File()), good);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "could not be saved"), 1);
}

}  // namespace
