#pragma once
// RetentionNotification: one come-back reminder, shown deliveryTime hours after the schedule is built.
// Its Id is the 32-bit wrapping sum of StableHash(title) + StableHash(body) + deliveryTime, the same in
// every run and on every machine, so a new schedule replaces the reminders of the last one.
#include <cstdint>
#include <string>

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::RetentionNotifications {

class RetentionNotification {
public:
    static constexpr int MinDeliveryTime = 1;    // hours
    static constexpr int MaxDeliveryTime = 500;

    RetentionNotification() = default;
    RetentionNotification(std::string title, std::string body, int deliveryTime);

    const std::string& Title() const { return title; }
    const std::string& Body() const { return body; }
    int DeliveryTime() const { return deliveryTime; }
    int Id() const;

    // "deliveryTime" outside 1..500 hours is refused, naming the field.
    void Read(const Engine::JsonReader& json);

private:
    std::string title;
    std::string body;
    int deliveryTime = 24;
};

// A 32-bit FNV-1a hash of the text's bytes: the same value for the same text in every run.
std::int32_t StableHash(const std::string& text);

}  // namespace Marlow::Trellis::RetentionNotifications
