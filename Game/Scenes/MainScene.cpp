/*
 * Builds the main scene in code, one function for each part of it, called in order by
 * BuildMainScene at the end. Some builders return raw pointers, and later ones store them in the
 * Ref fields of their components, so the call order follows who needs whom: the board before the
 * cameras, the top bar before the tally screen. Small helpers make pictures, UI rectangles,
 * images, labels and canvases. World things are placed in units and seen by two orthographic
 * cameras, while UI things are placed in canvas units on several root canvases, stacked by sorting
 * order.
 */
#include "Game/Scenes/MainScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "Game/Cameras/CameraLayout.h"
#include "Game/Cameras/CamerasManager.h"
#include "Game/Debug/DebugMenuToggle.h"
#include "Game/Debug/GleamDebugLevelSelector.h"
#include "Game/Effects/FlashEffectFix.h"
#include "Game/Effects/Rays.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/Phases/EndGamePhase.h"
#include "Game/Phases/GameStartedPhase.h"
#include "Game/Phases/PlayPhase.h"
#include "Game/UI/FirstTapHint.h"
#include "engine/core/ConstructionScope.h"
#include "Game/UI/TutorialHints.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "Trellis/Levels/PhaseType.h"
#include "Game/Phases/TallyPhase.h"
#include "Game/Result/MatchParticles.h"
#include "Game/Result/ResultController.h"
#include "Game/Scenes/UITemplates.h"
#include "Game/Tiles/TileTemplates.h"
#include "Game/Tiles/TilesController.h"
#include "Game/Tiles/TilesSettings.h"
#include "Game/UI/AlwaysOnScreen.h"
#include "Game/UI/SaveProblemNotice.h"
#include "Game/UI/ScreenShapeLayout.h"
#include "Game/UI/TallyScreen.h"
#include "Trellis/UI/Flash/AnimatedCounter.h"
#include "Trellis/UI/Progress/ProgressBar.h"
#include "Plinth/GameplaySettings/GameplaySettingsButton.h"
#include "Plinth/SafeArea/SafeArea.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Plinth/UI/Buttons/ToggleButton.h"
#include "Trellis/Transitions/TransitionDriverAsset.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"
#include "Trellis/UI/PhaseProgress/LevelPhaseProgress.h"

namespace {

using Engine::Entity;
using Engine::RectTransform;
using Engine::Transform;

// The girl stands far to the side of the board, so neither camera films the other's things.
const glm::vec3 GirlPlace{100.0f, 0.0f, 0.0f};
// Both real cameras stand this far back on z. They are orthographic, so the distance does not
// change how large anything looks.
constexpr float CameraDistance = 10.0f;
// The tray's art is drawn at this scale (540 x 200 px, slots at x 110, 270, 430; 100 px a unit).
constexpr float TrayArtScale = 0.72f;
constexpr float SlotSpacing = 1.6f * TrayArtScale;
// The slots sit 0.04 x 0.72 = 0.0288 units above the tray's origin.
constexpr float SlotY = 0.04f * TrayArtScale;
constexpr glm::vec3 TrayPosition{0.0f, -1.95f, 0.0f};
// Canvas units: the reference screen is 1080 x 1920.
const glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
// Leaves room for two rows, measured down from the bar's top edge: the level label from 30 to 150
// and the phase strip from 170 to 240.
constexpr float TopBarHeight = 260.0f;
// The level label spans the top bar but for this much at each side, which the settings buttons use.
constexpr float LabelSideRoom = 190.0f;

Engine::Ref<Engine::Sprite> LoadSprite(const std::string& path) { return Engine::Resources::Load<Engine::Sprite>(path); }

// Position and scale are local to the parent. With a null parent, as for the salon wall, they are
// scene coordinates.
Entity* Picture(const std::string& name, Transform* parent, const std::string& path, glm::vec3 position, glm::vec3 scale,
                int sortingOrder) {
    Entity* entity = Entity::Create(name, parent);
    entity->GetTransform()->localPosition = position;
    entity->GetTransform()->localScale = scale;
    auto* renderer = entity->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = LoadSprite(path);
    renderer->sortingOrder = sortingOrder;
    return entity;
}

// A UI rectangle stretched over its parent, inset by the given canvas units.
void Stretch(RectTransform* rect, float inset = 0.0f) {
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    // With the anchors on opposite corners of the parent, sizeDelta is added to the parent's size.
    // An inset of 40 gives -80 each way, which leaves 40 units free on every side.
    rect->sizeDelta = {-2.0f * inset, -2.0f * inset};
}

// A UI rectangle of a fixed size, anchored at a point of its parent (0..1 each way).
void Place(RectTransform* rect, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f}) {
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    // The pivot equals the anchor, so the offset runs from a point of the parent to the same point
    // of the rectangle. Anchor {1, 1} with offset {-20, -24} puts the top right corner 20 units
    // left of and 24 below the parent's top right corner.
    rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
}

Entity* UIEntity(const std::string& name, Transform* parent) { return Entity::CreateUI(name, parent); }

// An empty sprite path gives a plain rectangle of colour that fills its whole area; a picture
// keeps its proportions instead. Taps pass through unless raycastTarget is set, so buttons and the
// covers that must stop taps have to ask for it.
Engine::UI::Image* AddImage(Entity* entity, const std::string& sprite, bool raycastTarget = false) {
    auto* image = entity->AddComponent<Engine::UI::Image>();
    if (!sprite.empty()) image->sprite = LoadSprite(sprite);
    image->preserveAspect = !sprite.empty();
    image->raycastTarget = raycastTarget;
    return image;
}

Engine::UI::Text* AddText(Entity* entity, const std::string& text, int fontSize, Engine::Color color) {
    auto* label = entity->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = Engine::UI::FontStyle::Bold;
    label->alignment = Engine::UI::TextAnchor::MiddleCenter;
    label->color = color;
    // A label takes no taps itself, so a tap on the words of a button still reaches the button's
    // image.
    label->raycastTarget = false;
    return label;
}

// A root canvas scaled from the 1080 x 1920 reference, matching width and height equally.
Engine::UI::Canvas* RootCanvas(const std::string& name, Engine::Scene& scene, int sortingOrder) {
    Entity* entity = Entity::CreateUI(name);
    (void)scene;
    auto* canvas = entity->AddComponent<Engine::UI::Canvas>();
    // Higher canvases cover lower ones. The scene uses 0 for the HUD, 5 for the no-level message,
    // 6 for the save notice, 10 for the tally, 20 for the flash and 30 for the debug menu, so a
    // new canvas needs a number that fits this order.
    canvas->sortingOrder = sortingOrder;
    auto* scaler = entity->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = ReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

// The layer ties a virtual camera to one real camera, the one that has the same layer in its
// culling mask. Among those of a layer, the default camera is built with LivePriority and the
// others with IdlePriority.
Engine::VirtualCamera* VirtualCamera(const std::string& name, int layer, int priority) {
    Entity* entity = Entity::Create(name);
    entity->SetLayer(layer);
    auto* camera = entity->AddComponent<Engine::VirtualCamera>();
    camera->priority = priority;
    return camera;
}

Engine::Camera* RealCamera(const std::string& name, int virtualCamerasLayer, float depth, Engine::Color background) {
    Entity* entity = Entity::Create(name);
    entity->GetTransform()->localPosition = {0.0f, 0.0f, -CameraDistance};
    auto* camera = entity->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->depth = depth;
    camera->backgroundColor = background;
    // Both real cameras see the Default layer, and each adds the layer of its own virtual cameras
    // but not the other's. This keeps the board's and the girl's sets of virtual cameras apart.
    camera->cullingMask = (1 << Engine::Layers::Default) | (1 << virtualCamerasLayer);
    auto* brain = entity->AddComponent<Engine::CameraBrain>();
    brain->defaultBlend = Engine::BlendDefinition(Engine::BlendStyle::EaseInOut, 0.45f);
    return camera;
}

// A phase takes its transition list from content, "Data/Phases/" + its entity's name. A list that is
// missing or broken has been reported by the loader; the phase then changes without transitions.
void TakeTransitions(Marlow::Trellis::Levels::LevelPhase* phase) {
    // The entity's name is part of the path, so renaming "Play" in BuildLevelController would make
    // the phase look for a different list. The name must therefore be set before this is called.
    const std::string path = std::string(PhaseTransitionsFolder) + "/" + phase->GetEntity()->GetName();
    if (auto list = Engine::Resources::Load<Marlow::Trellis::Transitions::TransitionDriverAsset>(path))
        phase->TransitionDriver = list->Driver;
}

// Builds the panel and its three slots, and hands each slot's transform and hint renderer to the
// ResultController. A null parent puts the tray at the top of the scene.
ResultController* BuildTray(Transform* parent) {
    Entity* root = Entity::Create("Tray", parent);
    root->GetTransform()->localPosition = TrayPosition;
    // The panel, the wells and the hints lie at z 0.1, 0.05 and 0 with sorting orders 0, 1 and 5,
    // so depth and sorting agree: the wells cover the panel and the hints cover the wells.
    Picture("Panel", root->GetTransform(), "art/ui/Tray.svg", {0, 0, 0.1f}, glm::vec3(TrayArtScale), 0);
    auto* tray = root->AddComponent<ResultController>();
    for (int i = 0; i < 3; ++i) {
        Entity* slot = Entity::Create("Slot " + std::to_string(i), root->GetTransform());
        // Subtracting 1 centres the row on the tray: slots 0, 1 and 2 land at x -1.152, 0 and
        // 1.152.
        slot->GetTransform()->localPosition = {SlotSpacing * static_cast<float>(i - 1), SlotY, 0.0f};
        Picture("Well", slot->GetTransform(), "art/ui/TraySlot.svg", {0, 0, 0.05f}, glm::vec3(TrayArtScale), 1);
        Entity* hint = Entity::Create("Hint", slot->GetTransform());
        auto* hintRenderer = hint->AddComponent<Engine::SpriteRenderer>();
        hintRenderer->color.a = 0.0f;  // shown by the tray's first hint
        hintRenderer->sortingOrder = 5;
        // The slot's transform and its hint are added in the same pass, so an index means the same
        // slot in both lists. Keep the two calls together.
        tray->TilePositions.emplace_back(slot->GetTransform());
        tray->hintSprites.emplace_back(hintRenderer);
    }
    // The particles start at the height of the slots, at z -0.5, which is on the camera's side of
    // the tray art.
    auto* particles = BuildMatchParticles(root->GetTransform(), {0.0f, SlotY, -0.5f});
    tray->matchParticles.Reset(particles);
    return tray;
}

// Makes the board's entity with its mat and gives the TilesController its settings and column
// template. No tiles are placed here.
TilesController* BuildBoard() {
    Entity* boardEntity = Entity::Create("Board");
    // BuildCameras finds the mat by this name among the board's children, so the two strings must
    // stay the same. Sorting order -1 keeps the mat under whatever is drawn at 0 or above.
    Entity* mat = Picture("Board Mat", boardEntity->GetTransform(), "art/ui/BoardMat.svg", {0.0f, 2.0f, 0.5f},
                          glm::vec3(1.0f), -1);
    // The mat's rounded frame keeps its size while the camera layout stretches the mat over each level's grid.
    if (Engine::Sprite* picture = mat->GetComponent<Engine::SpriteRenderer>()->sprite.Get()) picture->border = glm::vec4(28.0f);
    auto* board = boardEntity->AddComponent<TilesController>();
    board->tilesSettings = Engine::Resources::Load<TilesSettings>("TilesSettings");
    board->columnColliderTemplate = Engine::Resources::Load<Engine::Template>(ColumnColliderTemplatePath);
    return board;
}

// Carries the results of BuildCameras back to BuildMainScene. The manager's entity also holds the
// CameraLayout, which is how the top bar is attached to it later.
struct Cameras {
    Engine::Camera* board = nullptr;
    Engine::Camera* girl = nullptr;
    CamerasManager* manager = nullptr;
};

// Makes the two real cameras, three virtual cameras for each, and the layout that frames them. The
// board must be built already, because the layout takes a Ref to it and to its mat.
Cameras BuildCameras(TilesController* board) {
    Cameras cameras;
    cameras.board = RealCamera(BoardCameraName, BoardCamerasLayer, 0.0f, {0.98f, 0.86f, 0.90f, 1.0f});
    // The transitions' camera blends and zooms work on the main camera.
    cameras.board->GetEntity()->SetTag("MainCamera");
    cameras.girl = RealCamera(GirlCameraName, GirlCamerasLayer, 1.0f, {0.96f, 0.80f, 0.86f, 1.0f});
    // Replaces the position set by RealCamera, which suits the board at the origin. This camera
    // ends up at (100, 1.1, -10), in front of the girl's place.
    cameras.girl->GetTransform()->localPosition = GirlPlace + glm::vec3(0.0f, 1.1f, -CameraDistance);

    Entity* managerEntity = Entity::Create("Cameras");
    auto* manager = managerEntity->AddComponent<CamerasManager>();
    // On each side the default camera starts live and the zoomed and tally cameras start idle, so
    // the scene opens on the default views.
    manager->GameDefaultCamera.Reset(VirtualCamera("GameDefaultCamera", BoardCamerasLayer, CamerasManager::LivePriority));
    manager->GameZoomedCamera.Reset(VirtualCamera("GameZoomedCamera", BoardCamerasLayer, CamerasManager::IdlePriority));
    manager->GameTallyCamera.Reset(VirtualCamera("GameTallyCamera", BoardCamerasLayer, CamerasManager::IdlePriority));
    manager->GirlDefaultCamera.Reset(VirtualCamera("GirlDefaultCamera", GirlCamerasLayer, CamerasManager::LivePriority));
    manager->GirlZoomedCamera.Reset(VirtualCamera("GirlZoomedCamera", GirlCamerasLayer, CamerasManager::IdlePriority));
    manager->GirlTallyCamera.Reset(VirtualCamera("GirlTallyCamera", GirlCamerasLayer, CamerasManager::IdlePriority));
    cameras.manager = manager;

    auto* layout = managerEntity->AddComponent<CameraLayout>();
    layout->boardCamera.Reset(cameras.board);
    layout->girlCamera.Reset(cameras.girl);
    layout->board.Reset(board);
    // When no child has this name the layout's boardMat stays unset, and the rest of the layout is
    // still filled in.
    if (Transform* mat = board->GetTransform()->Find("Board Mat"))
        layout->boardMat.Reset(mat->GetEntity()->GetComponent<Engine::SpriteRenderer>());
    layout->trayCenter = glm::vec2(TrayPosition);
    // The framings go in the order default, zoomed, tally, for the board here and for the girl
    // below. Keep that order in both arrays.
    layout->boardFramings[0].camera = manager->GameDefaultCamera;
    layout->boardFramings[1].camera = manager->GameZoomedCamera;
    layout->boardFramings[2].camera = manager->GameTallyCamera;
    // Gives the board framings a first grid to work from, since no level has been loaded at this
    // point of the build.
    layout->FrameBoard(5, 4);
    // The girl: from the top of her hair to her shoulders; her face when zoomed; more of her for the pose.
    const glm::vec2 girl(GirlPlace);
    // The points are offsets from the girl's place, of which x and y are kept: (100, 0) plus (0,
    // 1.2) aims the default view at (100, 1.2). The zoomed view aims higher, at 1.9, and the tally
    // view lower, at 0.6.
    layout->girlFramings[0] = {manager->GirlDefaultCamera, girl + glm::vec2(0.0f, 1.2f), {3.1f, 3.0f}};
    layout->girlFramings[1] = {manager->GirlZoomedCamera, girl + glm::vec2(0.0f, 1.9f), {2.2f, 2.1f}};
    layout->girlFramings[2] = {manager->GirlTallyCamera, girl + glm::vec2(0.0f, 0.6f), {3.4f, 3.6f}};
    // Applied once here, after every framing is filled in. The top bar is not known yet;
    // BuildMainScene sets hudTopBar after the HUD exists.
    layout->Apply();
    return cameras;
}

// The holder starts empty. The wall lies one unit behind it, and sorting order -100 draws it under
// the other sprites made here.
Entity* BuildGirlHolder() {
    // The salon wall stands beside the holder, not in it: the holder's children are the level's girl.
    Picture("Salon Wall", nullptr, "art/ui/Background.svg", GirlPlace + glm::vec3(0.0f, -0.9f, 1.0f), glm::vec3(1.5f),
            -100);
    Entity* holder = Entity::Create("Girl Holder");
    // The tag is the link to the level controller: no Ref to the holder is handed over in
    // BuildLevelController, so the holder must keep GirlTag.
    holder->SetTag(GleamLevelController::GirlTag);
    holder->GetTransform()->localPosition = GirlPlace;
    return holder;
}

// A settings switch: the icon shows the service's on/off state; a click toggles it.
void SettingsButton(Transform* parent, const std::string& name, const std::string& settings, const std::string& icon) {
    Entity* entity = UIEntity(name, parent);
    entity->GetRectTransform()->sizeDelta = {120.0f, 120.0f};
    // The icon name yields two files: "IconSound" stands for IconSound.svg and IconSoundOff.svg,
    // so a new switch needs both pictures. The image accepts taps because the button on this
    // entity depends on them.
    AddImage(entity, "art/ui/" + icon + ".svg", true);
    entity->AddComponent<Engine::UI::Button>();
    entity->AddComponent<Marlow::Plinth::UI::Didov>();
    auto* toggle = entity->AddComponent<Marlow::Plinth::UI::ToggleButton>();
    toggle->OnImage = LoadSprite("art/ui/" + icon + ".svg");
    toggle->OffImage = LoadSprite("art/ui/" + icon + "Off.svg");
    // The settings string names the service this switch controls, such as "SFXManager". It is
    // plain text, so a misspelled name still compiles.
    entity->AddComponent<Marlow::Plinth::GameplaySettings::GameplaySettingsButton>()->gameplaySettings = settings;
}

Marlow::Trellis::Levels::LevelPhaseProgress* BuildPhaseStrip(Transform* parent) {
    Entity* strip = UIEntity("Phase Progress", parent);
    // Hangs 170 units below the bar's top edge and is 70 high, so it ends at 240, inside the bar's
    // 260.
    Place(strip->GetRectTransform(), {0.5f, 1.0f}, {400.0f, 70.0f}, {0.0f, -170.0f});
    auto* progress = strip->AddComponent<Marlow::Trellis::Levels::LevelPhaseProgress>();
    Entity* holder = UIEntity("Indicators", strip->GetTransform());
    Stretch(holder->GetRectTransform());
    auto* row = holder->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 24.0f;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // The row neither resizes nor spreads its children. Each marker keeps the size from its
    // template, and the group stays centred with gaps of 24 units, however many markers there are.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    progress->IndicatorsHolder.Reset(holder);
    // The markers are not made here. The progress component receives the template and the holder
    // they belong in.
    progress->LevelPhaseIndicatorTemplate = Engine::Resources::Load<Engine::Template>(PhaseMarkerTemplatePath);
    return progress;
}

// The parts of the HUD that later builders attach things to: the phase strip for the level
// controller, the safe area for the debug button and the hints, and the top bar for the layouts.
struct HUD {
    Marlow::Trellis::Levels::LevelPhaseProgress* progress = nullptr;
    Transform* safeArea = nullptr;
    RectTransform* topBar = nullptr;
};

// Builds the lowest canvas. Everything on it hangs under the safe area, so it stays clear of
// notches and rounded corners.
HUD BuildHUD(Engine::Scene& scene) {
    HUD hud;
    Engine::UI::Canvas* canvas = RootCanvas("UI", scene, 0);
    Entity* safe = UIEntity("Safe Area", canvas->GetTransform());
    Stretch(safe->GetRectTransform());
    safe->AddComponent<Marlow::Plinth::SafeArea::SafeArea>();
    hud.safeArea = safe->GetTransform();

    Entity* topBar = UIEntity("Top Bar", safe->GetTransform());
    RectTransform* bar = topBar->GetRectTransform();
    bar->anchorMin = {0.0f, 1.0f};
    bar->anchorMax = {1.0f, 1.0f};
    bar->pivot = {0.5f, 1.0f};
    // The anchors span the parent's width, so a width of 0 means exactly as wide as the safe area.
    // The height is absolute because both anchors have the same y.
    bar->sizeDelta = {0.0f, TopBarHeight};
    bar->anchoredPosition = {0.0f, 0.0f};

    Entity* label = UIEntity("Level Label", topBar->GetTransform());
    RectTransform* labelRect = label->GetRectTransform();
    labelRect->anchorMin = {0.0f, 1.0f};
    labelRect->anchorMax = {1.0f, 1.0f};
    labelRect->pivot = {0.5f, 1.0f};
    // Takes 190 units off each side: in a parent 1080 wide the label gets 1080 - 380 = 700.
    labelRect->sizeDelta = {-2.0f * LabelSideRoom, 120.0f};
    labelRect->anchoredPosition = {0.0f, -30.0f};
    // The component sits on the bar and keeps a Ref to the label's text. "LEVEL 1" is the text
    // until it is replaced.
    auto* alwaysOnScreen = topBar->AddComponent<AlwaysOnScreen>();
    alwaysOnScreen->LevelText.Reset(AddText(label, "LEVEL 1", 76, {0.55f, 0.16f, 0.38f, 1.0f}));

    Entity* settings = UIEntity("Settings", topBar->GetTransform());
    // The column is 150 wide and 20 from the edge, so it uses 170 of the label's 190 units of side
    // room. Three buttons of 120 with two gaps of 16 need 392 of its 420 in height, so it reaches
    // below the top bar.
    Place(settings->GetRectTransform(), {1.0f, 1.0f}, {150.0f, 420.0f}, {-20.0f, -24.0f});
    auto* column = settings->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 16.0f;
    column->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    SettingsButton(settings->GetTransform(), "Sound", "SFXManager", "IconSound");
    SettingsButton(settings->GetTransform(), "Music", "MusicManager", "IconMusic");
    SettingsButton(settings->GetTransform(), "Haptics", "HapticsManager", "IconHaptics");

    hud.progress = BuildPhaseStrip(topBar->GetTransform());
    hud.topBar = bar;
    return hud;
}

// The way to the next girl: her head, greyed until earned, beside a bar with the percentage on it.
// The display stays active; its row is the bar's holder, hidden while no girl lies ahead.
GleamItemUnlockProgressionUI* BuildUnlockProgress(Transform* panel) {
    Entity* root = UIEntity("Unlock Progress", panel);
    Place(root->GetRectTransform(), {0.5f, 0.5f}, {620.0f, 120.0f}, {0.0f, -100.0f});
    Entity* row = UIEntity("Row", root->GetTransform());
    Stretch(row->GetRectTransform());

    Entity* icon = UIEntity("Next Girl", row->GetTransform());
    // The icon takes 120 units at the left of the 620 wide row and the bar takes 470 at the right,
    // which leaves a gap of 30.
    Place(icon->GetRectTransform(), {0.0f, 0.5f}, {120.0f, 120.0f});
    Engine::UI::Image* iconImage = AddImage(icon, "");
    // AddImage turns this off when there is no sprite. It is turned on here so that a head picture
    // set later keeps its proportions.
    iconImage->preserveAspect = true;

    Entity* track = UIEntity("Bar", row->GetTransform());
    Place(track->GetRectTransform(), {1.0f, 0.5f}, {470.0f, 56.0f});
    Engine::UI::Image* trackImage = AddImage(track, "art/ui/White.svg");
    // AddImage turns this on for a picture. The bar must cover its full 470 x 56 rectangle, so it
    // is turned off here and for the fill.
    trackImage->preserveAspect = false;
    trackImage->color = {0.62f, 0.18f, 0.42f, 0.25f};
    Entity* fillEntity = UIEntity("Fill", track->GetTransform());
    Stretch(fillEntity->GetRectTransform());
    Engine::UI::Image* fill = AddImage(fillEntity, "art/ui/White.svg");
    fill->preserveAspect = false;
    fill->color = {0.93f, 0.38f, 0.62f, 1.0f};
    // A filled image is uncovered along its width instead of being resized, so the rectangle stays
    // stretched over the track at any progress.
    fill->type = Engine::UI::Image::Type::Filled;
    fill->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    // Above the row it hides, so the bar wakes while the row is hidden.
    auto* bar = root->AddComponent<Marlow::Trellis::UI::ProgressBar>();
    bar->ProgressHolder.Reset(row);
    bar->ProgressFill.Reset(fill);

    Entity* percent = UIEntity("Percent", track->GetTransform());
    Stretch(percent->GetRectTransform());
    Engine::UI::Text* text = AddText(percent, "0%", 34, {0.45f, 0.10f, 0.30f, 1.0f});
    // The counter writes to the label through its Ref. The label is created after the fill, which
    // keeps the percentage on top of the bar's colour.
    auto* counter = percent->AddComponent<Marlow::Trellis::UI::AnimatedCounter>();
    counter->Text.Reset(text);

    auto* display = root->AddComponent<GleamItemUnlockProgressionUI>();
    display->ProgressBar.Reset(bar);
    display->ItemImage.Reset(iconImage);
    display->ProgressText.Reset(counter);
    return display;
}

// Builds the end-of-level screen on its own canvas and also adds ScreenShapeLayout to the top bar.
// BuildMainScene looks that component up afterwards, so this call has to come before the debug
// grid is attached.
TallyScreen* BuildTallyScreen(Engine::Scene& scene, RectTransform* topBar) {
    Engine::UI::Canvas* canvas = RootCanvas("Tally Screen", scene, 10);
    Entity* root = canvas->GetEntity();
    Entity* dim = UIEntity("Dim", root->GetTransform());
    Stretch(dim->GetRectTransform());
    AddImage(dim, "", true)->color = {0.25f, 0.05f, 0.15f, 0.35f};  // catches taps meant for the board

    Entity* panel = UIEntity("Panel", root->GetTransform());
    // The panel's centre lies 330 units below the middle of the screen. At 760 high, it reaches
    // from 50 above the middle to 710 below it.
    Place(panel->GetRectTransform(), {0.5f, 0.5f}, {860.0f, 760.0f}, {0.0f, -330.0f});
    AddImage(panel, "art/ui/Panel.svg");

    Entity* rays = UIEntity("Rays", panel->GetTransform());
    // A rectangle without size serves as the point the rays turn about. It lies 170 below the
    // panel's top, and the star's centre is there too: 70 down to its top edge plus half of its
    // 200 height.
    Place(rays->GetRectTransform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, -170.0f});
    auto* spin = rays->AddComponent<Rays>();
    for (int i = 0; i < 2; ++i) {
        Entity* ray = UIEntity("Ray " + std::to_string(i + 1), rays->GetTransform());
        Place(ray->GetRectTransform(), {0.5f, 0.5f}, {520.0f, 520.0f});
        Engine::UI::Image* image = AddImage(ray, "art/ui/Rays.svg");
        // The second ray picture is fainter, 0.45 against 0.8, so the two layers can be told apart
        // as they turn.
        image->color = {1.0f, 1.0f, 1.0f, i == 0 ? 0.8f : 0.45f};
        (i == 0 ? spin->Ray1 : spin->Ray2).Reset(image);
    }
    spin->Speed = 25.0f;
    Entity* star = UIEntity("Star", panel->GetTransform());
    Place(star->GetRectTransform(), {0.5f, 1.0f}, {200.0f, 200.0f}, {0.0f, -70.0f});
    AddImage(star, "art/ui/Star.svg");

    Entity* title = UIEntity("Title", panel->GetTransform());
    Place(title->GetRectTransform(), {0.5f, 0.5f}, {760.0f, 120.0f}, {0.0f, 20.0f});
    AddText(title, "GORGEOUS!", 72, {0.62f, 0.18f, 0.42f, 1.0f});

    GleamItemUnlockProgressionUI* progress = BuildUnlockProgress(panel->GetTransform());

    Entity* next = UIEntity("Next Level Button", panel->GetTransform());
    Place(next->GetRectTransform(), {0.5f, 0.0f}, {440.0f, 160.0f}, {0.0f, 70.0f});
    AddImage(next, "art/ui/ButtonNext.svg", true);
    auto* button = next->AddComponent<Engine::UI::Button>();
    next->AddComponent<Marlow::Plinth::UI::Didov>();

    auto* animator = root->AddComponent<Engine::Animator>();
    // The animator is on the canvas's own entity, the root of the screen, so the names and nesting
    // of the entities below it matter to clips that address them by path.
    animator->SetRuntimeAnimatorController(
        Engine::Resources::Load<Engine::AnimatorController>("animation/ui/Tally.controller"));
    auto* screen = root->AddComponent<TallyScreen>();
    screen->Canvas.Reset(canvas);
    screen->animator.Reset(animator);
    screen->NextLevelButton.Reset(button);
    screen->UnlockProgress.Reset(progress);

    // On the top bar, which is always active, so it follows the screen's shape while the tally is hidden.
    auto* shape = topBar->GetEntity()->AddComponent<ScreenShapeLayout>();
    shape->TopBar.Reset(topBar);
    shape->TallyPanel.Reset(panel->GetRectTransform());
    // The debug grid is not set yet on this first run. BuildMainScene sets it and applies the
    // layout again.
    shape->Apply();
    return screen;
}

// Builds a full-screen cover above the tally and below the debug menu. The level controller's
// builder passes the result to the tally phase.
FlashEffectFix* BuildFlash(Engine::Scene& scene) {
    Engine::UI::Canvas* canvas = RootCanvas("Flash", scene, 20);
    Entity* cover = UIEntity("Flash Effect", canvas->GetTransform());
    Stretch(cover->GetRectTransform());
    // No sprite and no raycast target: the cover is plain colour and does not take taps from the
    // screens beneath it.
    Engine::UI::Image* image = AddImage(cover, "");
    auto* flash = canvas->GetEntity()->AddComponent<FlashEffectFix>();
    flash->canvas.Reset(canvas);
    flash->flashEffectImage.Reset(image);
    // Uses the shared settings object, so a change to it affects other users of the same instance
    // as well.
    flash->settings.Reset(Marlow::Trellis::UI::FlashEffectSettings::GlobalInstance());
    return flash;
}

// Builds the level list for developers and returns its grid, whose column count follows the
// screen's shape. The menu is built in every configuration; the on-screen button that opens it is
// left out when NDEBUG is defined.
Engine::UI::GridLayoutGroup* BuildDebugMenu(Engine::Scene& scene, Transform* safeArea) {
    Engine::UI::Canvas* canvas = RootCanvas("Debug", scene, 30);
    Entity* root = canvas->GetEntity();
    Entity* menu = UIEntity("Dev Menu", root->GetTransform());
    Stretch(menu->GetRectTransform());
    AddImage(menu, "", true)->color = {0.1f, 0.05f, 0.1f, 0.85f};
    Entity* holder = UIEntity("Levels", menu->GetTransform());
    Stretch(holder->GetRectTransform(), 40.0f);
    auto* grid = holder->AddComponent<Engine::UI::GridLayoutGroup>();
    // Sized for a series of up to 64 levels: 4 columns of 16 rows in portrait, 7 of 10 in landscape
    // (ScreenShapeLayout), inside the reference canvas.
    grid->cellSize = {236.0f, 64.0f};
    // In portrait 4 columns take 4 x 236 + 3 x 16 = 992 of the 1000 units inside the 40 unit
    // inset. Sixteen rows take 16 x 64 + 15 x 12 = 1204, and with the top padding of 160 that
    // makes 1364 of 1840.
    grid->spacing = {16.0f, 12.0f};
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    grid->padding.top = 160.0f;

    // The selector and the toggle sit on the root, not on the menu they control. The root stays
    // active when the menu is hidden, so the toggle can bring the menu back.
    auto* selector = root->AddComponent<GleamDebugLevelSelector>();
    selector->DevMenu.Reset(menu);
    selector->Holder.Reset(holder);
    selector->ButtonTemplate = Engine::Resources::Load<Engine::Template>(DebugLevelButtonTemplatePath);
    auto* toggle = root->AddComponent<DebugMenuToggle>();
    toggle->DevMenu.Reset(menu);
    // Hidden last, after its contents and both components are connected.
    menu->SetActive(false);

#ifndef NDEBUG
    // A small button that opens the menu, in debug builds.
    Entity* open = UIEntity("Debug Button", safeArea);
    Place(open->GetRectTransform(), {0.0f, 0.0f}, {110.0f, 70.0f}, {16.0f, 16.0f});
    AddImage(open, "art/ui/Button.svg", true);
    Entity* text = UIEntity("Label", open->GetTransform());
    Stretch(text->GetRectTransform());
    AddText(text, "LV", 34, {1.0f, 1.0f, 1.0f, 1.0f});
    auto* button = open->AddComponent<Engine::UI::Button>();
    // The listener keeps its own copy of this Ref, because the local pointer is gone once the
    // builder returns. It tests the Ref before use, so a click with an empty Ref does nothing.
    const Engine::Ref<DebugMenuToggle> target(toggle);
    button->onClick.AddListener([target] {
        if (target) target->Toggle();
    });
#else
    (void)safeArea;
#endif
    return grid;
}

// Builds the hint with the board, tray and camera it refers to. The phase component beside it
// switches it with the play phase: on after the phase is entered, off before it is left.
void BuildFirstTapHint(Marlow::Trellis::UI::TutorialManager* tutorials, TilesController* board, ResultController* tray,
                       Engine::Camera* boardCamera) {
    // Must be declared before the entity is made and must last until levelPhases is filled in;
    // otherwise the component could register without a phase.
    Engine::ConstructionScope scope;  // the phase component names its phase before it registers
    Entity* entity = Entity::Create("First Tap Hint");
    auto* hint = entity->AddComponent<FirstTapHint>();
    hint->tutorialManager.Reset(tutorials);
    hint->board.Reset(board);
    hint->tray.Reset(tray);
    hint->boardCamera.Reset(boardCamera);
    auto* follow = entity->AddComponent<Marlow::Trellis::Levels::PhaseComponent>();
    follow->levelPhases = {Marlow::Trellis::Levels::PhaseType::Of<PlayPhase>()};
    follow->enableOn = Marlow::Trellis::Levels::EnableOn::AfterEnter;
    follow->disableOn = Marlow::Trellis::Levels::DisableOn::BeforeExit;
}

// Shown instead of an empty board when no level can be played; hidden until then.
Entity* BuildNoLevelMessage(Engine::Scene& scene) {
    Engine::UI::Canvas* canvas = RootCanvas("No Level Message", scene, 5);
    Entity* root = canvas->GetEntity();
    Entity* dim = UIEntity("Dim", root->GetTransform());
    Stretch(dim->GetRectTransform());
    AddImage(dim, "", true)->color = {0.25f, 0.05f, 0.15f, 0.35f};  // nothing under it takes taps

    Entity* panel = UIEntity("Panel", root->GetTransform());
    Place(panel->GetRectTransform(), {0.5f, 0.5f}, {860.0f, 760.0f});
    AddImage(panel, "art/ui/Panel.svg");
    const char* lines[] = {"The game's levels are", "missing or damaged.", "Reinstall the game", "to play again."};
    Entity* title = UIEntity("Title", panel->GetTransform());
    Place(title->GetRectTransform(), {0.5f, 0.5f}, {540.0f, 100.0f}, {0.0f, 140.0f});
    AddText(title, "NO LEVEL TO PLAY", 44, {0.62f, 0.18f, 0.42f, 1.0f});
    // The count must match the lines array. The lines step down by 72 units from y 30, giving 30,
    // -42, -114 and -186, all below the title at 140.
    for (int i = 0; i < 4; ++i) {
        Entity* line = UIEntity("Line " + std::to_string(i + 1), panel->GetTransform());
        Place(line->GetRectTransform(), {0.5f, 0.5f}, {500.0f, 64.0f}, {0.0f, 30.0f - 72.0f * static_cast<float>(i)});
        Engine::UI::Text* text = AddText(line, lines[i], 40, {0.40f, 0.16f, 0.30f, 1.0f});
        text->fontStyle = Engine::UI::FontStyle::Normal;
    }
    // The whole canvas is switched off, dim layer included, so it blocks no taps while hidden. The
    // level controller receives this entity as NoPlayableLevelMessage.
    root->SetActive(false);
    return root;
}

// A line at the foot of the screen while progress cannot be saved; hidden otherwise.
void BuildSaveProblemNotice(Engine::Scene& scene) {
    Engine::UI::Canvas* canvas = RootCanvas("Save Problem Notice", scene, 6);
    Entity* root = canvas->GetEntity();
    auto* notice = root->AddComponent<SaveProblemNotice>();
    Entity* line = UIEntity("Notice", root->GetTransform());
    Place(line->GetRectTransform(), {0.5f, 0.0f}, {1060.0f, 70.0f}, {0.0f, 4.0f});  // under the tray
    notice->NoticeText.Reset(AddText(line, "", 26, {0.62f, 0.18f, 0.42f, 1.0f}));
    // Only the line is hidden. The component lives on the root, which stays active, so it can show
    // the line when saving fails.
    line->SetActive(false);
}

// Creates the four phases as children of the controller's entity, in the order started, play,
// tally, ended, and returns the tally phase through the reference parameter.
void BuildLevelController(TallyPhase*& tally, FlashEffectFix* flash,
                          Marlow::Trellis::Levels::LevelPhaseProgress* progress, Entity* noLevelMessage) {
    Entity* root = Entity::Create("Level Controller");
    auto* started = Entity::Create("GameStarted", root->GetTransform())->AddComponent<GameStartedPhase>();
    // The first and last phases complete by themselves. Play and Tally do not get this flag; they
    // are the two that ask for a marker in the phase strip and send analytics events.
    started->IsAutoCompletePhase = true;
    auto* play = Entity::Create("Play", root->GetTransform())->AddComponent<PlayPhase>();
    play->ShowIndicator = true;
    play->SendPhaseAnalyticsEvents = true;
    tally = Entity::Create("Tally", root->GetTransform())->AddComponent<TallyPhase>();
    tally->ShowIndicator = true;
    tally->SendPhaseAnalyticsEvents = true;
    tally->flashEffect.Reset(flash);
    auto* ended = Entity::Create("EndGame", root->GetTransform())->AddComponent<EndGamePhase>();
    ended->IsAutoCompletePhase = true;
    // Called after all four entities have their names, because the path of each list is made from
    // them.
    TakeTransitions(started);
    TakeTransitions(play);
    TakeTransitions(tally);
    TakeTransitions(ended);

    // The controller is added last, when its phases are configured and have their transitions. It
    // gets the started and ended phases as the places for the level's start and completion events.
    auto* controller = root->AddComponent<GleamLevelController>();
    controller->LevelPhaseProgress.Reset(progress);
    controller->LevelStartedEventPhase.Reset(started);
    controller->LevelCompletedEventPhase.Reset(ended);
    controller->NoPlayableLevelMessage.Reset(noLevelMessage);
}

}  // namespace

// The builders run once, in an order set by what each needs from the ones before it. Check the
// arguments before moving a call.
void BuildMainScene(Engine::Scene& scene) {
    // Templates are registered first, because the builders below load several by path: the column
    // collider, the phase marker and the debug level button.
    RegisterTileTemplates();
    RegisterUITemplates();

    TilesController* board = BuildBoard();
    ResultController* tray = BuildTray(nullptr);
    Cameras cameras = BuildCameras(board);
    BuildGirlHolder();
    HUD hud = BuildHUD(scene);
    // Completes the camera layout, which was built before the HUD and could not know the top bar
    // then.
    cameras.manager->GetComponent<CameraLayout>()->hudTopBar.Reset(hud.topBar);
    BuildTallyScreen(scene, hud.topBar);
    FlashEffectFix* flash = BuildFlash(scene);
    Engine::UI::GridLayoutGroup* debugGrid = BuildDebugMenu(scene, hud.safeArea);
    // The component was added by BuildTallyScreen. The layout is applied again so that the grid
    // gets its column count for the present screen shape.
    if (auto* shape = hud.topBar->GetEntity()->GetComponent<ScreenShapeLayout>()) {
        shape->DebugLevelGrid.Reset(debugGrid);
        shape->Apply();
    }
    Entity* noLevelMessage = BuildNoLevelMessage(scene);
    BuildSaveProblemNotice(scene);
    // Filled in by BuildLevelController through its reference parameter.
    TallyPhase* tally = nullptr;
    BuildLevelController(tally, flash, hud.progress, noLevelMessage);
    // The hints keep their own safe area, so they hang from the canvas, not from the HUD's safe panel.
    BuildFirstTapHint(BuildTutorialHints(hud.safeArea->parent()), board, tray, cameras.board);
}
