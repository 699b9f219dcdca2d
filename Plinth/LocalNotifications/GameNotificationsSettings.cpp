/*
 * Reads the notification settings from JSON and derives the names of the phone's icon resources
 * from the sprites they refer to.
 */
#include "Plinth/LocalNotifications/GameNotificationsSettings.h"

#include <algorithm>
#include <cctype>

#include "Plinth/StringExtensions.h"
#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth::LocalNotifications {

namespace {

// An icon named "Bell Small" gives "ic_bellsmall". Without an icon the prefix goes before the
// missing text, so callers get a non-empty name either way.
std::string IconName(const Engine::Ref<Engine::Sprite>& icon, const char* missing) {
    if (!icon) return std::string("ic_") + missing;
    std::string name = StringExtensions::RemoveAllWhiteSpaces(icon->GetName());
    // Taken as unsigned char because std::tolower is undefined for most negative values, which a
    // plain char can hold for bytes beyond ASCII.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "ic_" + name;
}

}  // namespace

std::string GameNotificationsSettings::NotificationIconSmallName() const {
    return IconName(notificationIconSmall, "small_icon_missing");
}

std::string GameNotificationsSettings::NotificationIconLargeName() const {
    return IconName(notificationIconLarge, "large_icon_missing");
}

void GameNotificationsSettings::Read(const Engine::JsonReader& json) {
    json.Get("isNotificationsActive", isNotificationsActive);
    json.Get("operatingMode", operatingMode);
    json.Get("autoBadging", autoBadging);
    json.Get("enableCustomVibrationPatternOnAndroidNotificationChannels",
             enableCustomVibrationPatternOnAndroidNotificationChannels);
    json.GetAsset("notificationIconSmall", notificationIconSmall);
    json.GetAsset("notificationIconLarge", notificationIconLarge);
    json.GetAsset("defaultNotificationChannel", defaultNotificationChannel);
    json.GetList("channelsToRegister", channelsToRegister);
    // The flags 1, 2 and 4 add up to at most 7, so 0 to 7 covers each combination: 5 passes as 1 +
    // 4, while 8 or -1 fails at the field.
    const int mode = static_cast<int>(operatingMode);
    if (mode < 0 || mode > 7) json.Field("operatingMode").FailWith("an operating mode is a combination of the flags 1, 2 and 4");
}

}  // namespace Marlow::Plinth::LocalNotifications
