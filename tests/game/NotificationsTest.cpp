// The game's reminders through the app's focus: queued at start, on the phone and in the file when the
// window loses focus, cancelled there and queued again when it comes back.
#include "tests/game/GameFixture.h"

#include "Plinth/LocalNotifications/GameNotificationsManager.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsSettings.h"
#include "engine/device/LocalNotifications.h"

namespace {

using Marlow::Plinth::LocalNotifications::GameNotificationsManager;

TEST_F(GameFixture, RemindersWaitWhilePlayingReachThePhoneOnLeavingAndAreQueuedAgainOnReturn) {
    GameNotificationsManager* manager = GameNotificationsManager::Instance();
    ASSERT_NE(manager, nullptr) << "made at start-up: the game switches notifications on";
    const std::size_t reminders =
        Marlow::Trellis::RetentionNotifications::RetentionNotificationsSettings::GlobalInstance()->RetentionNotifications().size();
    ASSERT_GE(reminders, 3u);
    auto& phone = app->GetService<Engine::LocalNotifications>();
    EXPECT_EQ(manager->PendingNotifications().size(), reminders) << "scheduled once after start-up";
    EXPECT_TRUE(phone.Scheduled().empty());

    app->SendApplicationFocus(false);
    EXPECT_EQ(phone.Scheduled().size(), reminders);
    EXPECT_FALSE(manager->InForeground());
    app->SendApplicationFocus(true);
    EXPECT_TRUE(phone.Scheduled().empty());
    EXPECT_EQ(manager->PendingNotifications().size(), reminders);

    StartGame();  // a new run builds the schedule again: the same reminders, not twice as many
    manager = GameNotificationsManager::Instance();
    EXPECT_EQ(manager->PendingNotifications().size(), reminders);
}

}  // namespace
