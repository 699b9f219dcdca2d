#pragma once
// Registers the ".wav" loader with the asset database: "audio/TileTap.wav" loads as an AudioClip. Loaders
// are shared by every application; calling this again changes nothing.
namespace Engine {

void RegisterAudioAssetLoaders();

}  // namespace Engine
