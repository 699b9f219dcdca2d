#pragma once
// AndroidGameNotification: a game notification over the phone's notification record. A blank one is an
// all-zero record (so it reports badge 0); the record's number -1 means "no badge". Subtitle does not
// exist on this phone: it reads as none and ignores writes. The delivery time always reads as a value,
// and must be set to a local one.
#include <optional>
#include <string>

#include "Plinth/LocalNotifications/IGameNotification.h"
#include "engine/device/DeviceNotification.h"

namespace Marlow::Plinth::LocalNotifications::Android {

class AndroidGameNotification : public IGameNotification {
public:
    AndroidGameNotification() = default;
    // A notification the phone holds (its record, id and channel).
    AndroidGameNotification(const Engine::DeviceNotification& record, int id, std::string channel);

    std::optional<int> Id() const override { return id; }
    void Id(std::optional<int> value) override { id = value; }
    std::optional<std::string> Title() const override { return title; }
    void Title(std::optional<std::string> value) override { title = std::move(value); }
    std::optional<std::string> Body() const override { return body; }
    void Body(std::optional<std::string> value) override { body = std::move(value); }
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void Subtitle(std::optional<std::string>) override {}
    std::optional<std::string> Data() const override { return data; }
    void Data(std::optional<std::string> value) override { data = std::move(value); }
    std::optional<std::string> Group() const override { return DeliveredChannel; }
    void Group(std::optional<std::string> value) override { DeliveredChannel = std::move(value); }
    std::optional<int> BadgeNumber() const override;
    void BadgeNumber(std::optional<int> value) override { number = value ? *value : -1; }
    bool ShouldAutoCancel() const override { return autoCancel; }
    void ShouldAutoCancel(bool value) override { autoCancel = value; }
    std::optional<Engine::DateTime> DeliveryTime() const override { return Engine::DateTime(fireTime, Engine::DateTimeKind::Local); }
    // None is an ArgumentError naming "value"; a time that is not local is an InvalidOperationError.
    void DeliveryTime(std::optional<Engine::DateTime> value) override;
    bool Scheduled() const override { return scheduled; }
    std::optional<std::string> SmallIcon() const override { return smallIcon; }
    void SmallIcon(std::optional<std::string> value) override { smallIcon = std::move(value); }
    std::optional<std::string> LargeIcon() const override { return largeIcon; }
    void LargeIcon(std::optional<std::string> value) override { largeIcon = std::move(value); }

    // The channel id the notification is sent on.
    std::optional<std::string> DeliveredChannel;

    // The record handed to the phone.
    Engine::DeviceNotification Record() const;
    void MarkScheduled() { scheduled = true; }

private:
    std::optional<int> id;
    std::optional<std::string> title, body, data, smallIcon, largeIcon;
    std::int64_t fireTime = 0;
    int number = 0;
    bool autoCancel = false;
    bool scheduled = false;
};

}  // namespace Marlow::Plinth::LocalNotifications::Android
