/*
 * Lets the asset database turn a .wav path into an AudioClip, and rethrows a format error as a
 * plain runtime_error that carries just the problem text.
 */
#include "engine/audio/AudioAssetLoaders.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavInfo.h"

namespace Engine {

void RegisterAudioAssetLoaders() {
    Resources::RegisterLoader(".wav", [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Object> {
        try {
            return AudioClip::FromWavFile(file);
        } catch (const WavFormatError& e) {
            throw std::runtime_error(e.Problem());  // the database names the file
        }
    });
}

}  // namespace Engine
