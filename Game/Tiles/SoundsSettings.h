#pragma once
// SoundsSettings: the five sounds of play, loaded from Resources/SoundsSettings.json:
//   {"type": "SoundsSettings", "tileTap": "SFX/TileTap", "tileLand": "SFX/TileLand", "merge": "SFX/Merge",
//    "error": "SFX/Error", "swoosh": "SFX/Swoosh"}
// Each names an SFXClip asset; all are played with Play (the sound-effect manager, no position).
#include "engine/core/Ref.h"
#include "Plinth/SettingsAsset.h"
#include "Plinth/SFX/SFXClip.h"

class SoundsSettings : public Marlow::Plinth::SettingsAsset<SoundsSettings> {
public:
    using Clip = Engine::Ref<Marlow::Plinth::SFX::SFXClip>;

    const Clip& TileTap() const { return tileTap; }    // a tile is taken from a column
    const Clip& TileLand() const { return tileLand; }  // a tile lands in the tray
    const Clip& Merge() const { return merge; }        // a full tray matches
    const Clip& Error() const { return error; }        // a full tray does not match
    const Clip& Swoosh() const { return swoosh; }      // a rejected tile is halfway back

    // Plays the clip through the sound-effect manager; a null clip is silence. With no manager in the
    // game this throws Engine::MissingReferenceError.
    static void Play(const Clip& clip);
    // The global instance's sound picked by `which`, played; the settings asset must exist.
    static void Play(const Clip& (SoundsSettings::*which)() const) { Play((RequireGlobalInstance().*which)()); }

    void Read(const Engine::JsonReader& json) override;

private:
    Clip tileTap;
    Clip tileLand;
    Clip merge;
    Clip error;
    Clip swoosh;
};
