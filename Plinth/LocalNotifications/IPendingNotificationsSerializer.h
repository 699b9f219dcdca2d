#pragma once
// IPendingNotificationsSerializer: keeps the notifications handed to the phone while the app is away.
#include <memory>
#include <optional>
#include <vector>

#include "Plinth/LocalNotifications/IGameNotification.h"
#include "Plinth/LocalNotifications/PendingNotification.h"

namespace Marlow::Plinth::LocalNotifications {

class IGameNotificationsPlatform;

class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    virtual void Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    // The saved notifications, made through the platform; none when nothing is saved.
    virtual std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(IGameNotificationsPlatform& platform) = 0;
};

}  // namespace Marlow::Plinth::LocalNotifications
