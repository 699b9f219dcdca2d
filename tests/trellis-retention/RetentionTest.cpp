// Come-back reminders: their delivery times and stable ids, a second build replacing the first, and a
// list without a channel.
#include "Trellis/RetentionNotifications/RetentionNotificationsManager.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsSettings.h"
#include "engine/core/Errors.h"
#include "tests/plinth-notifications/NotificationsFixture.h"

namespace {

using namespace Marlow::Trellis::RetentionNotifications;
using Marlow::Plinth::LocalNotifications::PendingNotification;

// The order matters in tests that schedule reminders: WriteReminders first, then Start, then
// Build, so that the settings are in place before anything reads them.
class RetentionTest : public NotificationsFixture {
protected:
    void WriteReminders(const std::string& list, bool withChannel = true) {
        // The channel piece carries its own trailing comma, so leaving it out drops the whole key
        // and the JSON stays valid.
        content.WriteAsset("RetentionNotificationsSettings",
                           R"({"type": "RetentionNotificationsSettings", )" +
                               std::string(withChannel ? R"("retentionNotificationsChannel": "Data/Notification Channels/Main", )" : "") +
                               R"("retentionNotifications": )" + list + "}");
    }
    // Starts the schedule and runs it to its end.
    void Build() {
        retention = RetentionNotificationsManager::CreateIfDoesntExist(false);
        retention->StartCoroutine(retention->ScheduleNotificationsRoutine());
        // A single step has to be enough for the routine to finish, as the tests read the pending
        // list right after Build.
        app->Step();
    }
    RetentionNotificationsManager* retention = nullptr;
};

constexpr const char* ThreeReminders = R"([
    {"title": "Day one", "body": "Come back", "deliveryTime": 24},
    {"title": "Day three", "body": "Come back", "deliveryTime": 72},
    {"title": "A week", "body": "Come back", "deliveryTime": 168}])";

TEST_F(RetentionTest, RemindersComeTheirHoursAfterTheBuildUnderTheirOwnIds) {
    WriteReminders(ThreeReminders);
    Start();
    Build();
    const auto& pending = manager->PendingNotifications();
    ASSERT_EQ(pending.size(), 3u);
    // 24, 72 and 168 hours are 1, 3 and 7 days, so from 1 May 2030 at 10:00 the reminders fall on
    // 2, 4 and 8 May at the same hour. The loop also expects the pending entries in the order of
    // the list.
    const int days[] = {1, 3, 7};
    const auto reminders = RetentionNotificationsSettings::GlobalInstance()->RetentionNotifications();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& n = pending[i]->Notification();
        EXPECT_EQ(n->DeliveryTime()->ToString(), Engine::DateTime(2030, 5, 1 + days[i], 10, 0, 0, Engine::DateTimeKind::Local).ToString());
        EXPECT_EQ(n->Id(), reminders[i].Id());
        EXPECT_EQ(n->Group(), std::optional<std::string>("main"));
        EXPECT_TRUE(pending[i]->Reschedule);
    }
}

TEST_F(RetentionTest, TheIdIsAStableHashOfTheTextsAndHours) {
    EXPECT_EQ(StableHash("abc"), 440920331) << "the same value on every run and machine";
    EXPECT_EQ(StableHash(""), -2128831035);
    const RetentionNotification reminder("abc", "", 24);
    // The sum is made in unsigned 32-bit arithmetic, where overflow wraps round instead of being
    // undefined, and is then cast back to int. Negative hashes can therefore be added like any
    // others.
    EXPECT_EQ(reminder.Id(), static_cast<int>(static_cast<std::uint32_t>(440920331) +
                                              static_cast<std::uint32_t>(-2128831035) + 24u));
    EXPECT_NE(RetentionNotification("abd", "", 24).Id(), reminder.Id()) << "a changed text is a new reminder";
}

TEST_F(RetentionTest, BuildingTwiceLeavesOneEntryPerReminderAndAChangedTextIsNotCancelled) {
    WriteReminders(ThreeReminders);
    Start();
    Build();
    Build();
    EXPECT_EQ(manager->PendingNotifications().size(), 3u) << "the second build cancels the first by id";
    // Losing focus is the point at which the pending reminders reach the phone, so the replaced
    // ones must not turn up there a second time.
    app->SendApplicationFocus(false);
    EXPECT_EQ(Phone().Scheduled().size(), 3u);
    app->SendApplicationFocus(true);

    // The next version of the game changes one text: its old reminder stays beside the new one.
    WriteReminders(R"([
        {"title": "Day one!", "body": "Come back", "deliveryTime": 24},
        {"title": "Day three", "body": "Come back", "deliveryTime": 72},
        {"title": "A week", "body": "Come back", "deliveryTime": 168}])");
    Start();
    Build();
    // The two unchanged reminders keep their ids and replace their earlier entries. "Day one!"
    // hashes to a new id, so nothing cancels the old "Day one": 3 new entries + 1 old one = 4.
    EXPECT_EQ(manager->PendingNotifications().size(), 4u);
}

TEST_F(RetentionTest, AListWithoutAChannelSchedulesNothing) {
    WriteReminders(ThreeReminders, /*withChannel*/ false);
    Start();
    // Capturing starts after Start, so only messages logged during Build are counted.
    Engine::LogCapture log;
    Build();
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error,
                                  "Must provide a retention notification channel in RetentionNotificationsSettings"),
              1);
    EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(RetentionTest, AnHourCountOutsideOneToFiveHundredIsRefused) {
    WriteReminders(R"([{"title": "Never", "body": "", "deliveryTime": 0}])");
    Start();
    Engine::LogCapture log;
    // One bad entry makes the whole settings asset unavailable, not just that reminder, so callers
    // have to expect null here.
    EXPECT_EQ(RetentionNotificationsSettings::GlobalInstance(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "deliveryTime"), 1);
}

}  // namespace
