/*
 * Fills the reminder settings from three JSON keys, each named exactly like the member it is read
 * into, so a key renamed here must be renamed in the JSON too.
 */
#include "Trellis/RetentionNotifications/RetentionNotificationsSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::RetentionNotifications {

void RetentionNotificationsSettings::Read(const Engine::JsonReader& json) {
    json.GetList("retentionNotifications", retentionNotifications);
    json.GetAsset("retentionNotificationsChannel", retentionNotificationsChannel);
    json.GetAsset("retentionNotificationsStrategy", retentionNotificationsStrategy);
}

}  // namespace Marlow::Trellis::RetentionNotifications
