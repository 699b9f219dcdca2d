/*
 * Loads the hand pointer's sprite, size and key, and turns the key's name into an Engine::Key.
 */
#include "Trellis/UI/Tutorial/HandPointerSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void HandPointerSettings::Read(const Engine::JsonReader& json) {
    json.GetAsset("handSprite", handSprite);
    json.Get("imageHeight", imageHeight);
    json.Get("imageWidth", imageWidth);
    std::string key;
    // Without this entry, keyToPress keeps its default.
    if (json.Get("keyToPress", key)) {
        std::optional<Engine::Key> named = Engine::KeyFromName(key);
        if (!named) json.Field("keyToPress").FailWith("\"" + key + "\" is not a key name (\"M\", \"F3\", ...)");
        keyToPress = *named;
    }
    // Zero is refused too, and the negated tests make NaN fail.
    if (!(imageHeight > 0.0f) || !(imageWidth > 0.0f))
        json.FailWith("the hand pointer's imageWidth and imageHeight must be more than 0");
}

}  // namespace Marlow::Trellis::UI
