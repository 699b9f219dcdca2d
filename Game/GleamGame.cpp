#include "Game/GleamGame.h"

#include "Plinth/DeviceStartup.h"

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderAssetLoaders.h"

void RegisterGleam(Engine::Application& app) {
    Engine::RegisterRenderAssetLoaders();
    Engine::RegisterAudioAssetLoaders();
    Engine::RegisterAnimationAssetLoaders();
    // Input listens to the window from the first frame.
    app.GetService<Engine::InputSystem>();
    Marlow::Plinth::RegisterDeviceStartup(app);
    app.Scenes().Register(GleamMainScene, [](Engine::Scene&) {});
}
