// The notifications manager over the simulated phone: the queue across trips to the background, the
// modes, expiry and delivery, and its errors.
#include <fstream>
#include <map>
#include <set>

#include "Plinth/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "tests/plinth-notifications/NotificationsFixture.h"

namespace {

using namespace Marlow::Plinth::LocalNotifications;

class ManagerTest : public NotificationsFixture {
protected:
    // Decodes the file itself instead of asking the manager for its list, so the count shows what
    // reached the disk. Start has to come first, because decoding goes through the manager's
    // platform.
    std::size_t SavedRecords() {
        std::ifstream in(File(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return DefaultPendingNotificationsSerializer::Decode(bytes, *manager->Platform()).size();
    }
};

TEST_F(ManagerTest, TheDefaultModeQueuesWhilePlayingHandsOverAndSavesOnLeavingAndRequeuesOnReturn) {
    Start();
    manager->SendNotification("Come back", "A makeover is waiting", InHours(24), std::nullopt, /*reschedule*/ true);
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    EXPECT_TRUE(Phone().Scheduled().empty()) << "nothing reaches the phone while playing";
    // Copied out now, so that the phone's entry and later the requeued one can both be compared
    // with the id given at queueing time.
    const std::optional<int> id = manager->PendingNotifications()[0]->Notification()->Id();
    EXPECT_TRUE(id) << "a queued notification gets an id";

    // Losing focus stands for leaving the app. The handover to the phone and the save both happen
    // inside this call, with no frame run in between.
    app->SendApplicationFocus(false);
    ASSERT_EQ(Phone().Scheduled().size(), 1u);
    EXPECT_EQ(Phone().Scheduled()[0].id, *id);
    EXPECT_EQ(Phone().Scheduled()[0].channel, "main");
    // A blank phone record reports badge 0, so there is always a badge and none is numbered.
    EXPECT_EQ(Phone().Scheduled()[0].notification.number, 0);
    EXPECT_EQ(SavedRecords(), 1u);

    app->SendApplicationFocus(true);
    EXPECT_TRUE(Phone().Scheduled().empty()) << "the phone's copy is cancelled on return";
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    EXPECT_TRUE(manager->PendingNotifications()[0]->Reschedule);
    EXPECT_EQ(manager->PendingNotifications()[0]->Notification()->Id(), id);
}

TEST_F(ManagerTest, OneDueWithinTwoSecondsIsDroppedOnLeavingAndOnesThatPassExpire) {
    Start();
    int expired = 0;
    // Listens from the start of the test, so the single expiry counted at the end also proves that
    // the notification dropped on leaving raised no expiry event.
    manager->LocalNotificationExpired.AddListener([&](const PendingNotification&) { ++expired; });
    // 1.0 / 3600.0 hours is one second, inside the two-second margin, so on leaving it goes
    // neither to the phone nor back to the queue.
    manager->SendNotification("Soon", "", InHours(1.0 / 3600.0));
    app->SendApplicationFocus(false);
    EXPECT_TRUE(Phone().Scheduled().empty());
    EXPECT_TRUE(manager->PendingNotifications().empty());

    // Focus has to return first: the next notification must run out of time in the queue, not be
    // dropped by a departure.
    app->SendApplicationFocus(true);
    manager->SendNotification("Half a second", "", InHours(0.5 / 3600.0));
    // The frames move the time on past the half second, and the manager notices the expiry while
    // they run.
    app->RunFrames(40);
    EXPECT_EQ(expired, 1) << "its time passed while queued";
    EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(ManagerTest, WithoutAQueueNotificationsGoOutAtOnceAndAreDeliveredWhileRunning) {
    Start("NoQueue");
    int delivered = 0;
    manager->LocalNotificationDelivered.AddListener([&](const PendingNotification&) { ++delivered; });
    manager->SendNotification("Now", "", InHours(1.0 / 3600.0));
    ASSERT_EQ(Phone().Scheduled().size(), 1u) << "straight to the phone";
    // The one-second notification comes due during these frames. It then leaves the pending list,
    // so it is not among the records saved further down.
    app->RunFrames(90);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(manager->PendingNotifications().empty());

    // Five hours is far enough ahead for this one to outlast the trip to the background.
    manager->SendNotification("Later", "", InHours(5));
    app->SendApplicationFocus(false);
    EXPECT_EQ(SavedRecords(), 1u) << "every scheduled one is saved without clearing";
    app->SendApplicationFocus(true);
    EXPECT_EQ(Phone().Scheduled().size(), 1u) << "nothing is cleared";
    // The phone still holds its own copy here, while the manager's entry reports itself as not
    // scheduled. The two states are separate in this mode.
    ASSERT_EQ(manager->PendingNotifications().size(), 1u) << "the saved one waits again, unscheduled";
    EXPECT_FALSE(manager->PendingNotifications()[0]->Notification()->Scheduled());
}

TEST_F(ManagerTest, WithoutBadgesTheQueueIsNumberedByTimeForThePhoneOnly) {
    Start();
    // Queued out of order on purpose, at 30, 10 and 20 hours, so that numbering by queue position
    // would give a different result from numbering by delivery time.
    manager->SendNotification("Third", "", InHours(30));
    manager->SendNotification("First", "", InHours(10));
    manager->SendNotification("Second", "", InHours(20));
    // A new notification already reports badge 0, which counts as having one. Clearing it is what
    // makes the manager number the queue.
    for (const auto& p : manager->PendingNotifications()) p->Notification()->BadgeNumber(std::nullopt);
    // Made within one tick of the clock, they still get ids of their own, so the phone keeps all three.
    std::set<std::optional<int>> ids;
    // A set folds equal ids together, so a size of 3 means that all three differ.
    for (const auto& p : manager->PendingNotifications()) ids.insert(p->Notification()->Id());
    EXPECT_EQ(ids.size(), 3u);
    app->SendApplicationFocus(false);
    std::map<std::string, int> badges;
    for (const auto& n : Phone().Scheduled()) badges[n.notification.title] = n.notification.number;
    // Sorted by time, 10 hours gets 1, 20 hours gets 2 and 30 hours gets 3, although the 30-hour
    // one was queued first.
    EXPECT_EQ(badges, (std::map<std::string, int>{{"First", 1}, {"Second", 2}, {"Third", 3}}));
    for (const auto& p : manager->PendingNotifications())
        EXPECT_FALSE(p->Notification()->BadgeNumber()) << "the numbers were for the phone only";
}

TEST_F(ManagerTest, ABlankChannelMeansTheDefaultOneAndIconsComeFromTheSettings) {
    Start();
    // The last argument is the channel. Spaces and a tab count as blank, just as an empty name
    // would be expected to, and the default channel from the settings takes its place.
    manager->SendNotification("T", "B", InHours(3), std::nullopt, false, std::string(" \t "));
    const auto& n = manager->PendingNotifications().back()->Notification();
    EXPECT_EQ(n->Group(), std::optional<std::string>("main"));
    EXPECT_EQ(n->SmallIcon(), std::optional<std::string>("ic_small_icon_missing"));
    EXPECT_EQ(n->LargeIcon(), std::optional<std::string>("ic_large_icon_missing"));
    EXPECT_TRUE(n->ShouldAutoCancel());
}

TEST_F(ManagerTest, ItsErrorsSayWhatWentWrong) {
    Start();
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                manager->Initialize();
            } catch (const Engine::InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
                throw;
            }
        },
        Engine::InvalidOperationError);
    auto notification = manager->CreateNotification();
    // The two refusals differ in type: tick zero is an invalid operation, while no time at all is
    // a bad argument.
    EXPECT_THROW(notification->DeliveryTime(Engine::DateTime(0, Engine::DateTimeKind::Utc)), Engine::InvalidOperationError);
    EXPECT_THROW(notification->DeliveryTime(std::nullopt), Engine::ArgumentError);
    EXPECT_THROW(PendingNotification(nullptr), Engine::ArgumentError);

    // Capturing begins before the second Start, because the error is logged while the manager is
    // being made.
    Engine::LogCapture log;
    Start("QueueClearAndReschedule", /*active*/ false);  // the start-up would not make it; a game that does is told
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "Game Notifications are not active."), 1);
    try {
        manager->CreateNotification();
        FAIL() << "used before it was initialised";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Must call Initialize first.");
    }
}

TEST_F(ManagerTest, ADamagedFileAtStartIsSetAsideAndTheManagerGoesOn) {
    // Version 1 followed by a count of 0xFFFFFFFF, which is -1 as a signed number. It has to be on
    // disk before Start, which is when the manager reads the file.
    std::ofstream(File(), std::ios::binary) << std::string("\x01\xff\xff\xff\xff", 5);
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(manager->Initialized());
    EXPECT_TRUE(manager->PendingNotifications().empty());
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "is damaged"), 1);
    manager->SendNotification("T", "B", InHours(3), std::nullopt, true);
    // Leaving saves again under the original name, which the damaged file no longer occupies.
    app->SendApplicationFocus(false);
    EXPECT_EQ(SavedRecords(), 1u) << "a fresh file is written";
}

}  // namespace
