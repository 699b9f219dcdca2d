/*
 * Holds the reminder data as a settings asset: Read fills the public members from JSON, and the
 * code that builds the schedule takes them from here.
 */
#pragma once
// RetentionNotificationsSettings: the come-back reminders, their channel and an optional text strategy.
// Loaded from Resources/RetentionNotificationsSettings.json.
#include <vector>

#include "Plinth/LocalNotifications/GameNotificationChannel.h"
#include "Plinth/SettingsAsset.h"
#include "Trellis/RetentionNotifications/RetentionNotification.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsStrategy.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::RetentionNotifications {

class RetentionNotificationsSettings : public Plinth::SettingsAsset<RetentionNotificationsSettings> {
public:
    // Empty until Read has filled it. Changing the list returned by RetentionNotifications() does
    // not reach this one.
    std::vector<RetentionNotification> retentionNotifications;
    Engine::Ref<Plinth::LocalNotifications::GameNotificationChannel> retentionNotificationsChannel;
    Engine::Ref<RetentionNotificationsStrategy> retentionNotificationsStrategy;

    // A copy.
    std::vector<RetentionNotification> RetentionNotifications() const { return retentionNotifications; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::RetentionNotifications
