/*
 * Converts between the phone's notification record and the game's fields: the constructor unpacks
 * a record, Record packs one. Id, channel and scheduled flag stay outside the record, so a sender
 * passes the first two separately.
 */
#include "Plinth/LocalNotifications/Android/AndroidGameNotification.h"

#include "engine/core/Errors.h"

namespace Marlow::Plinth::LocalNotifications::Android {

AndroidGameNotification::AndroidGameNotification(const Engine::DeviceNotification& record, int phoneId, std::string channel)
    : DeliveredChannel(std::move(channel)),
      id(phoneId),
      title(record.title),
      body(record.text),
      data(record.intentData),
      smallIcon(record.smallIcon),
      largeIcon(record.largeIcon),
      fireTime(record.fireTime),
      number(record.number),
      autoCancel(record.shouldAutoCancel),
      scheduled(true) {}

std::optional<int> AndroidGameNotification::BadgeNumber() const {
    // Setting no badge stores -1, so a badge explicitly set to -1 also reads back as none.
    if (number == -1) return std::nullopt;
    return number;
}

void AndroidGameNotification::DeliveryTime(std::optional<Engine::DateTime> value) {
    if (!value) throw Engine::ArgumentError("value");
    if (value->Kind() != Engine::DateTimeKind::Local)
        throw Engine::InvalidOperationError(
            "Delivery DateTime must be of local 'DateTimeKind'. Usually it is not local when you manually construct a "
            "DateTime object without specifying the kind. It makes no difference on Android, but iOS notification "
            "will have an issue, so you gotta fix its.");
    // Only the ticks are kept and the getter labels them Local, so a time of another kind would
    // come back as a different moment.
    fireTime = value->Ticks();
}

Engine::DeviceNotification AndroidGameNotification::Record() const {
    Engine::DeviceNotification record;
    // Unset texts go out as empty strings, so after a round trip they read as empty, not none.
    record.title = title.value_or("");
    record.text = body.value_or("");
    record.intentData = data.value_or("");
    record.smallIcon = smallIcon.value_or("");
    record.largeIcon = largeIcon.value_or("");
    record.fireTime = fireTime;
    record.number = number;
    record.shouldAutoCancel = autoCancel;
    return record;
}

}  // namespace Marlow::Plinth::LocalNotifications::Android
