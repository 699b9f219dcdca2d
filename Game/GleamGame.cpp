/*
 * Wires the game into a new application. Asset loaders, level types and transition kinds are
 * registered at once; the singletons are left to start-up actions that the application runs later;
 * templates and scenes come last. The order of the calls that add start-up actions matters,
 * because later actions use what earlier ones create.
 */
#include "Game/GleamGame.h"

#include "Game/Girl/GirlTemplates.h"
#include "Game/Inventory/EconomyStartup.h"
#include "Game/Runner/RunnerLevel.h"
#include "Game/Levels/GleamLevelTypes.h"
#include "Game/Scenes/GleamScenes.h"
#include "Game/Scenes/UITemplates.h"
#include "Game/Tiles/TileTemplates.h"
#include "Plinth/BB/BlackboardPopulator.h"
#include "Plinth/DeviceStartup.h"
#include "Plinth/LocalNotifications/NotificationsStartup.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsManager.h"
#include "Trellis/RetentionNotifications/RetentionStartup.h"
#include "Trellis/Transitions/TransitionKinds.h"
#include "Trellis/UI/Flash/FlashStartup.h"
#include "Trellis/VirtualCameras/VirtualCameraStartup.h"
#include "Trellis/Zoomable/ZoomableStartup.h"

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderAssetLoaders.h"

void RegisterGleam(Engine::Application& app) {
    Engine::RegisterRenderAssetLoaders();
    Engine::RegisterAudioAssetLoaders();
    Engine::RegisterAnimationAssetLoaders();
    RegisterGleamLevelTypes();
    RegisterRunnerLevelType();
    Marlow::Trellis::Transitions::RegisterTransitionKinds();
    // Input listens to the window from the first frame.
    app.GetService<Engine::InputSystem>();

    // Start-up singletons, in the game's start-up order.
    app.AddStartupAction([] { Marlow::Plinth::BB::BlackboardPopulator::CreateIfDoesntExist(true); });
    // From here to the economy, each call is handed the application to add its own start-up work,
    // so moving a line changes the start-up order.
    Marlow::Plinth::RegisterDeviceServicesStartup(app);
    Marlow::Trellis::VirtualCameras::RegisterVirtualCameraStartup(app);
    Marlow::Trellis::UI::RegisterFlashStartup(app);
    Marlow::Plinth::RegisterSafeAreaStartup(app);
    Marlow::Trellis::Zoomable::RegisterZoomableStartup(app);
    Marlow::Plinth::LocalNotifications::RegisterNotificationsStartup(app);
    Marlow::Trellis::RetentionNotifications::RegisterRetentionStartup(app);
    // The come-back reminders are scheduled once per run, replacing those of the last one.
    app.AddStartupAction([] {
        using Marlow::Trellis::RetentionNotifications::RetentionNotificationsManager;
        // Comes after RegisterRetentionStartup so that the manager can exist by now; without an
        // instance no reminders are scheduled. The manager itself runs the coroutine.
        if (RetentionNotificationsManager* retention = RetentionNotificationsManager::Instance())
            retention->StartCoroutine(retention->ScheduleNotificationsRoutine());
    });
    // Registers the inventory item types before creating the inventory, ads manager and analytics
    // manager.
    RegisterEconomyStartup(app);

    // Templates the scenes instantiate.
    RegisterTileTemplates();
    // Stores one builder function per girl, which captures its own copy of her name and freckles
    // flag.
    RegisterGirlTemplates();
    RegisterUITemplates();

    RegisterGleamScenes(app);
}
