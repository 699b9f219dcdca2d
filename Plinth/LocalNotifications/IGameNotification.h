#pragma once
// IGameNotification: one local notification as the game builds it, whatever phone it goes to. Texts may
// be absent (none) as well as empty; Scheduled is set once the phone holds it.
#include <optional>
#include <string>

#include "engine/device/DateTime.h"

namespace Marlow::Plinth::LocalNotifications {

class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    virtual std::optional<int> Id() const = 0;
    virtual void Id(std::optional<int> value) = 0;
    virtual std::optional<std::string> Title() const = 0;
    virtual void Title(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> Body() const = 0;
    virtual void Body(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void Subtitle(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> Data() const = 0;
    virtual void Data(std::optional<std::string> value) = 0;
    // The channel the notification is sent on.
    virtual std::optional<std::string> Group() const = 0;
    virtual void Group(std::optional<std::string> value) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void BadgeNumber(std::optional<int> value) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void ShouldAutoCancel(bool value) = 0;
    virtual std::optional<Engine::DateTime> DeliveryTime() const = 0;
    virtual void DeliveryTime(std::optional<Engine::DateTime> value) = 0;
    virtual bool Scheduled() const = 0;
    // Names of the phone's icon resources.
    virtual std::optional<std::string> SmallIcon() const = 0;
    virtual void SmallIcon(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> LargeIcon() const = 0;
    virtual void LargeIcon(std::optional<std::string> value) = 0;
};

}  // namespace Marlow::Plinth::LocalNotifications
