#pragma once
// Metadata for the content tools. Nothing reads these at run time.
//
// A settings class names itself for the tools with a static member:
//   static constexpr Marlow::Plinth::SettingsAttribute Attribute{"Level flow", "Levels"};
// The selector markers say which picker a field wants (a component of the same entity, a notification
// channel, an entity tag); declare them next to the field they describe.
namespace Marlow::Plinth {

struct SettingsAttribute {
    constexpr SettingsAttribute(const char* nameOverride = nullptr, const char* parentPath = nullptr)
        : NameOverride(nameOverride), ParentPath(parentPath) {}
    const char* NameOverride;
    const char* ParentPath;
};

struct OwnComponentSelectorAttribute {};
struct GameNotificationChannelSelectorAttribute {};
struct TagSelectorAttribute {};

}  // namespace Marlow::Plinth
