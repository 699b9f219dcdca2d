/*
 * Reads a reminder with a range check and derives its id from the text and delay. The id is
 * computed on each call, so it follows whatever Read loaded.
 */
#include "Trellis/RetentionNotifications/RetentionNotification.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::RetentionNotifications {

std::int32_t StableHash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned char, so those above 127 are not sign-extended on some platforms
    // and hashed differently.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return static_cast<std::int32_t>(h);
}

RetentionNotification::RetentionNotification(std::string t, std::string b, int hours)
    : title(std::move(t)), body(std::move(b)), deliveryTime(hours) {}

int RetentionNotification::Id() const {
    // Added as unsigned, because signed overflow is undefined.
    const std::uint32_t sum = static_cast<std::uint32_t>(StableHash(title)) + static_cast<std::uint32_t>(StableHash(body)) +
                              static_cast<std::uint32_t>(deliveryTime);
    return static_cast<std::int32_t>(sum);
}

void RetentionNotification::Read(const Engine::JsonReader& json) {
    json.Get("title", title);
    json.Get("body", body);
    json.Get("deliveryTime", deliveryTime);
    // When the key is absent, the default of 24 passes this check.
    if (deliveryTime < MinDeliveryTime || deliveryTime > MaxDeliveryTime)
        json.Field("deliveryTime").FailWith("a reminder comes 1 to 500 hours after the schedule is built");
}

}  // namespace Marlow::Trellis::RetentionNotifications
