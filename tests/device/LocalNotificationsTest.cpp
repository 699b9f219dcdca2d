/*
 * Schedules notifications on a simulated phone whose clock is pinned and moves with engine frames,
 * so firing times are exact and need no waiting. GameRun stands for one start of the game; giving
 * two runs the same folder plays a restart, with state passing through the saved file. Later tests
 * damage that file and check that loading rejects it as a whole. A notification moves from the
 * scheduled list to the displayed one when its time comes, unless its channel or the permission
 * forbids it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "tests/prefs/TempFolder.h"

using namespace Engine;

namespace {

// Common starting instant of the pinned clock. A notification due at this time fires in the first
// frame of a run.
const std::int64_t Morning = DeviceClock::Ticks(2024, 5, 1, 10, 0, 0);

// Auto-cancel is on unless a caller turns it off, and the tap test depends on that to see the
// shade emptied.
DeviceNotification Reminder(const std::string& title, std::int64_t fireTime, bool autoCancel = true) {
    DeviceNotification n;
    n.title = title;
    n.text = "Come back!";
    n.fireTime = fireTime;
    n.shouldAutoCancel = autoCancel;
    return n;
}

NotificationChannel Channel(const std::string& id, NotificationImportance importance) {
    NotificationChannel c;
    c.id = id;
    c.name = id + " reminders";
    c.importance = importance;
    return c;
}

// One run of the game: an application with the phone set up on a pinned clock.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder = {}, std::int64_t now = Morning) {
        // The clock is pinned before the folder is set, because setting the folder loads the saved
        // state and the times in it should meet the run's own time, not the real one.
        app.GetService<DeviceClock>().Set(now);
        phone.SetDataFolder(folder);
        // A restarted run may already have the channel from the file; registering is needed just
        // for a fresh one.
        if (!phone.GetChannel("daily")) phone.RegisterChannel(Channel("daily", NotificationImportance::Default));
    }
    Application app;
    // Refers to a service owned by app, hence the declaration order.
    LocalNotifications& phone = app.GetService<LocalNotifications>();
};

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
};

TEST_F(LocalNotificationsTest, FiresWhenTheDeviceClockReachesItsTime) {
    GameRun run;
    std::vector<int> received;
    run.phone.OnNotificationReceived.AddListener([&](const PhoneNotification& n) { received.push_back(n.id); });
    // Due in exactly ten seconds. The frame counts below rest on 60 frames per second of clock
    // time.
    int id = run.phone.SendNotification(Reminder("soon", Morning + 10 * DeviceClock::TicksPerSecond), "daily");

    run.app.RunFrames(599);  // 9.98 s
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(run.phone.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    // Brings the total to 601 frames, about 10.02 s. The spare frame keeps the test independent of
    // rounding at exactly ten seconds.
    run.app.RunFrames(2);
    EXPECT_EQ(received, std::vector<int>{id});
    EXPECT_EQ(run.phone.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    // Further frames past the due time must not fire it again.
    run.app.RunFrames(10);
    EXPECT_EQ(received.size(), 1u) << "fires once";
}

TEST_F(LocalNotificationsTest, GeneratedIdsDifferAndAnExplicitIdReplaces) {
    GameRun run;
    int a = run.phone.SendNotification(Reminder("a", Morning + DeviceClock::TicksPerDay), "daily");
    int b = run.phone.SendNotification(Reminder("b", Morning + DeviceClock::TicksPerDay), "daily");
    EXPECT_NE(a, b);
    // Reuses the id of "a", so that entry is removed and the new one goes to the end: the list is
    // now b, c. That is why index 1 holds "c".
    run.phone.SendNotificationWithExplicitID(Reminder("c", Morning + DeviceClock::TicksPerDay), "daily", a);
    ASSERT_EQ(run.phone.Scheduled().size(), 2u);
    EXPECT_EQ(run.phone.Scheduled()[1].notification.title, "c");
    EXPECT_EQ(run.phone.Scheduled()[1].id, a);
    int d = run.phone.SendNotification(Reminder("d", Morning + DeviceClock::TicksPerDay), "daily");
    // The explicit id must not lead the generator to hand out a number that is already in use.
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
}

TEST_F(LocalNotificationsTest, SendingOnAnUnregisteredChannelFailsNamingIt) {
    GameRun run;
    try {
        run.phone.SendNotification(Reminder("x", Morning), "weekly");
        // Reached just when the send does not throw; otherwise control is already in the handler.
        FAIL() << "expected an error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Notification channel 'weekly' is not registered.");
    }
    // The channel is checked before anything is stored, so a refused send leaves no entry behind.
    EXPECT_TRUE(run.phone.Scheduled().empty());
}

// Each row starts with one scheduled and one displayed notification and states how many of each
// remain. Passing a displayed id to the scheduled cancel must change neither list.
TEST_F(LocalNotificationsTest, CancelCallsRemoveTheirKindOnly) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // ids are passed in since they are known only once a run has sent them.
        void (*cancel)(LocalNotifications&, int scheduledId, int displayedId);
        std::size_t scheduledLeft, displayedLeft;
    };
    const Case cases[] = {
        {"scheduled by id", [](LocalNotifications& p, int s, int) { p.CancelScheduledNotification(s); }, 0, 1},
        {"scheduled id on a displayed one", [](LocalNotifications& p, int, int d) { p.CancelScheduledNotification(d); },
         1, 1},
        {"displayed by id", [](LocalNotifications& p, int, int d) { p.CancelDisplayedNotification(d); }, 1, 0},
        {"all scheduled", [](LocalNotifications& p, int, int) { p.CancelAllScheduledNotifications(); }, 0, 1},
        {"all displayed", [](LocalNotifications& p, int, int) { p.CancelAllDisplayedNotifications(); }, 1, 0},
        {"all", [](LocalNotifications& p, int, int) { p.CancelAllNotifications(); }, 0, 0},
    };
    for (const Case& c : cases) {
        // A new application per row, so that one row's cancel cannot affect the next.
        GameRun run;
        int shown = run.phone.SendNotification(Reminder("now", Morning), "daily");
        // Fires "now", which moves it to the displayed list. "later" is a day ahead and stays
        // scheduled.
        run.app.Step();
        int later = run.phone.SendNotification(Reminder("later", Morning + DeviceClock::TicksPerDay), "daily");
        c.cancel(run.phone, later, shown);
        EXPECT_EQ(run.phone.Scheduled().size(), c.scheduledLeft) << c.name;
        EXPECT_EQ(run.phone.Displayed().size(), c.displayedLeft) << c.name;
    }
}

TEST_F(LocalNotificationsTest, StateSurvivesARestartAndWhatFiredMeanwhileIsDisplayedSilently) {
    TempFolder folder;
    int tomorrow = 0, inAnHour = 0;
    {
        // The inner block ends the first run before the second opens the same folder, as a real
        // restart would.
        GameRun first(folder.Path());
        tomorrow = first.phone.SendNotification(Reminder("tomorrow", Morning + DeviceClock::TicksPerDay), "daily");
        inAnHour = first.phone.SendNotification(Reminder("in an hour", Morning + DeviceClock::TicksPerHour), "daily");
    }
    // Two hours later the one-hour reminder is overdue and the one for tomorrow is still pending.
    GameRun second(folder.Path(), Morning + 2 * DeviceClock::TicksPerHour);
    int received = 0;
    // Attached before the first frame, so a callback for the overdue reminder during that frame
    // would be counted.
    second.phone.OnNotificationReceived.AddListener([&](const PhoneNotification&) { ++received; });
    second.app.Step();
    ASSERT_NE(second.phone.GetChannel("daily"), nullptr);
    ASSERT_EQ(second.phone.Scheduled().size(), 1u);
    EXPECT_EQ(second.phone.Scheduled()[0].id, tomorrow);
    ASSERT_EQ(second.phone.Displayed().size(), 1u);
    EXPECT_EQ(second.phone.Displayed()[0].id, inAnHour);
    EXPECT_EQ(received, 0) << "the game was not running when it fired";
    EXPECT_NE(second.phone.Listing().find("scheduled  #" + std::to_string(tomorrow)), std::string::npos);
}

TEST_F(LocalNotificationsTest, TappedNotificationIsTheIntentOfTheNextStartOnly) {
    TempFolder folder;
    int id = 0;
    {
        GameRun first(folder.Path());
        id = first.phone.SendNotification(Reminder("tap me", Morning), "daily");
        // The notification has to be displayed before it can be tapped; until the tap there is no
        // intent.
        first.app.Step();
        EXPECT_FALSE(first.phone.GetLastIntent().has_value());
        first.phone.TapNotification(id);
        ASSERT_TRUE(first.phone.GetLastIntent().has_value());
        EXPECT_TRUE(first.phone.Displayed().empty()) << "auto-cancel takes it out of the shade";
    }
    {
        GameRun second(folder.Path());
        // The tap was made in the previous run and reaches this one through the saved file, with
        // channel and content intact.
        std::optional<PhoneNotification> intent = second.phone.GetLastIntent();
        ASSERT_TRUE(intent.has_value());
        EXPECT_EQ(intent->id, id);
        EXPECT_EQ(intent->channel, "daily");
        EXPECT_EQ(intent->notification.title, "tap me");
    }
    // The second run used the intent up, so a third start from the same folder looks like an
    // ordinary launch.
    GameRun third(folder.Path());
    EXPECT_FALSE(third.phone.GetLastIntent().has_value());
}

TEST_F(LocalNotificationsTest, DamagedFileLogsAnErrorNamingItAndStartsEmpty) {
    TempFolder folder;
    // Cut off in the middle of an object, so parsing itself fails before any field is looked at.
    WriteBytes(folder / LocalNotifications::FileName, "{\"channels\": [ {\"id\": 3");
    LogCapture capture;
    // Built by hand instead of through GameRun, which would register "daily" and hide whether the
    // channel list came out empty.
    Application app;
    auto& phone = app.GetService<LocalNotifications>();
    phone.SetDataFolder(folder.Path());
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, (folder / LocalNotifications::FileName).string()), 1);
    EXPECT_TRUE(phone.Channels().empty());
}

// Numbers of the file must be whole and in range: a fraction or a huge number was converted with
// undefined behaviour, and an id counter at the top of its range overflowed when counted on.
TEST_F(LocalNotificationsTest, NumbersOutOfTheirRangeAreDamageNamingTheField) {
    // Each row overwrites one value, found by its JSON pointer, and names the quoted field the
    // error must mention. The largest 32-bit int is refused for nextId because counting on from it
    // would overflow, and 4294967296 because it does not fit an int id.
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    } cases[] = {
        {"/nextId", 1e300, "\"nextId\""},
        {"/nextId", 0, "\"nextId\""},
        {"/nextId", 2147483647, "\"nextId\""},
        {"/scheduled/0/id", 2.5, "\"id\""},
        {"/scheduled/0/id", 4294967296LL, "\"id\""},  // ids are any int a caller gives, no more
        {"/scheduled/0/number", 1e20, "\"number\""},
        {"/scheduled/0/fireTime", 1e30, "\"fireTime\""},
        {"/channels/0/importance", -1e30, "\"importance\""},
        {"/channels/0/vibrationPattern", nlohmann::json::array({100, 2.5}), "\"vibrationPattern\""},
    };
    TempFolder folder;
    const std::filesystem::path file = folder / LocalNotifications::FileName;
    {
        // Lets the service write a valid file with one channel and one notification, so the
        // pointers in the table lead to existing entries and the damaged value is the sole fault
        // in each row.
        GameRun first(folder.Path());
        first.phone.SendNotification(Reminder("tomorrow", Morning + DeviceClock::TicksPerDay), "daily");
    }
    const nlohmann::json saved = nlohmann::json::parse(ReadBytes(file));
    for (const Case& c : cases) {
        // Copied from the intact document each time, so damage does not pile up from row to row.
        nlohmann::json damaged = saved;
        damaged[nlohmann::json::json_pointer(c.pointer)] = c.value;
        WriteBytes(file, damaged.dump());
        // Opened before SetDataFolder, which is the call that reads the file and logs.
        LogCapture capture;
        Application app;
        auto& phone = app.GetService<LocalNotifications>();
        phone.SetDataFolder(folder.Path());
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, file.string()), 1) << c.pointer << " = " << c.value;
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, c.field), 1) << c.pointer << " = " << c.value;
        // One bad value discards the whole file: a broken channel field also drops the
        // notification, and the other way round.
        EXPECT_TRUE(phone.Channels().empty() && phone.Scheduled().empty()) << c.pointer << " = " << c.value;
    }
}

TEST_F(LocalNotificationsTest, NothingShowsWithoutPermissionOrOnASilencedChannel) {
    GameRun run;
    // Importance None is what silences this channel; it is still registered, so sending on it does
    // not throw.
    run.phone.RegisterChannel(Channel("quiet", NotificationImportance::None));
    int received = 0;
    run.phone.OnNotificationReceived.AddListener([&](const PhoneNotification&) { ++received; });
    run.phone.SendNotification(Reminder("silenced", Morning), "quiet");
    run.phone.SetNotificationsEnabled(false);
    // Turning notifications off does not make sending fail either. What is sent simply never
    // reaches the listener or the shade.
    run.phone.SendNotification(Reminder("not allowed", Morning), "daily");
    run.app.Step();
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(run.phone.Displayed().empty());
    // Entries that may not show leave the schedule as well, so they do not pile up or appear late
    // once permission returns.
    EXPECT_TRUE(run.phone.Scheduled().empty()) << "dropped at their time";
}

TEST(DeviceClockTest, TicksCountFromYearOneAndFormatBack) {
    // The start of Unix time in 100-nanosecond ticks, a fixed point for conversions between the
    // two counts.
    EXPECT_EQ(DeviceClock::Ticks(1970, 1, 1), 621355968000000000LL);
    EXPECT_EQ(DeviceClock::Ticks(1, 1, 1), 0);
    // A leap day with a time just before midnight tests the month lengths and all the time fields
    // in one round trip.
    EXPECT_EQ(DeviceClock::Format(DeviceClock::Ticks(2024, 2, 29, 23, 59, 58)), "2024-02-29 23:59:58");
}

TEST(DeviceClockTest, PinnedClockAdvancesWithEngineFrames) {
    // There is no fixture here to turn the echo off, so the test does it itself.
    Log::SetEchoToStderr(false);
    Application app;
    auto& clock = app.GetService<DeviceClock>();
    clock.Set(Morning);
    app.RunFrames(120);
    // 120 frames are two seconds at 60 per second, however long the loop really took. The
    // comparison is exact, so frame times must not lose ticks when added up.
    EXPECT_EQ(clock.NowTicks(), Morning + 2 * DeviceClock::TicksPerSecond);
}

}  // namespace
