#pragma once
// HandPointerSettings: an on-screen hand pointer for recording videos of the game, shown while
// keyToPress is held. A debug setting: nothing in the game reads it. Loaded from
// Resources/HandPointerSettings.json.
#include "Plinth/SettingsAsset.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/render/Sprite.h"

namespace Marlow::Trellis::UI {

class HandPointerSettings : public Plinth::SettingsAsset<HandPointerSettings> {
public:
    Engine::Ref<Engine::Sprite> handSprite;
    float imageHeight = 200.0f;
    float imageWidth = 200.0f;
    Engine::Key keyToPress = Engine::Key::M;

    const Engine::Ref<Engine::Sprite>& HandSprite() const { return handSprite; }
    void HandSprite(const Engine::Ref<Engine::Sprite>& sprite) { handSprite = sprite; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
