/*
 * Fills a notification channel from its JSON asset, refusing an empty id, an unknown enum choice
 * or a negative vibration step. Read copies the plain fields and resolves the two enums through
 * ReadChoice and the name tables. The checks on id and pattern come last because they look at
 * values already read.
 */
#include "Plinth/LocalNotifications/GameNotificationChannel.h"

#include <utility>

#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth::LocalNotifications {

namespace {

// An enum written by name or value; anything else fails at that field.
template <typename E, std::size_t N>
void ReadChoice(const Engine::JsonReader& json, const char* field, E& value,
                const std::pair<const char*, E> (&choices)[N]) {
    // A missing field is no error: value keeps what it held, such as the default set in the class.
    if (!json.Has(field)) return;
    const Engine::JsonReader node = json.Field(field);
    std::string known;
    for (const auto& [name, choice] : choices) {
        known += (known.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(static_cast<int>(choice)) + ")";
        // Compared as long long, so a large number is not cut down to a valid choice: 4294967300
        // would become 4, which is Popup, if narrowed to int. Names must match exactly, case
        // included.
        if ((node.Json().is_string() && node.Json().get<std::string>() == name) ||
            (node.Json().is_number_integer() && node.Json().get<long long>() == static_cast<long long>(choice))) {
            value = choice;
            return;
        }
    }
    node.FailWith("expected one of " + known);
}

constexpr std::pair<const char*, NotificationStyle> Styles[] = {{"None", NotificationStyle::None},
                                                                 {"NoSound", NotificationStyle::NoSound},
                                                                 {"Default", NotificationStyle::Default},
                                                                 {"Popup", NotificationStyle::Popup}};
constexpr std::pair<const char*, PrivacyMode> Privacies[] = {
    {"Secret", PrivacyMode::Secret}, {"Private", PrivacyMode::Private}, {"Public", PrivacyMode::Public}};

}  // namespace

void GameNotificationChannel::Read(const Engine::JsonReader& json) {
    json.Get("id", id);
    json.Get("channelName", channelName);
    json.Get("description", description);
    json.Get("showsBadge", showsBadge);
    json.Get("showLights", showLights);
    json.Get("vibrates", vibrates);
    json.Get("highPriority", highPriority);
    ReadChoice(json, "style", style, Styles);
    ReadChoice(json, "privacy", privacy, Privacies);
    json.Get("vibrationPattern", vibrationPattern);
    if (id.empty()) json.FailWith("a notification channel needs an \"id\"");
    // Zero passes, so a pattern such as 0, 200, 100 is accepted, and an empty pattern skips the
    // loop.
    for (std::int64_t ms : vibrationPattern)
        if (ms < 0) json.Field("vibrationPattern").FailWith("vibration steps are milliseconds, 0 or more");
}

}  // namespace Marlow::Plinth::LocalNotifications
