/*
 * Builds the running game's scene from plain entities and wires their components together by hand.
 * The runner comes first, because the camera needs her transform and the HUD needs her controller,
 * shield and picture; these travel between the builders in a small struct. The level flow shares
 * no pointer with them: it gets its own root with the phases as children, a holder for the course
 * and a series loaded by path. Tuning values such as speeds, radii and layers are set here, over
 * the components' own defaults.
 */
#include "Game/Scenes/RunnerScene.h"

#include <string>

#include "Game/Runner/RunnerCourse.h"
#include "Game/Runner/RunnerFeedback.h"
#include "Game/Runner/RunnerFinishPhase.h"
#include "Game/Runner/RunnerFollowCamera.h"
#include "Game/Runner/RunnerHud.h"
#include "Game/Runner/RunnerLevel.h"
#include "Game/Runner/RunnerLevelController.h"
#include "Game/Runner/RunnerShield.h"
#include "Plinth/SFX/SFXClip.h"
#include "Plinth/SimpleAnimations/AnimationSequenceData.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "Trellis/Levels/PhaseObject.h"
#include "Trellis/Levels/PhaseType.h"
#include "Trellis/Runner/ConstantForwardMovement.h"
#include "Trellis/Runner/Fader.h"
#include "Trellis/Runner/MouseDeltaInput.h"
#include "Trellis/Runner/PlayRunnerPhase.h"
#include "Trellis/Runner/RunnerController.h"
#include "Trellis/Runner/SetupRunnerPhase.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Entity;
using Engine::Transform;
namespace Runner = Marlow::Trellis::Runner;
namespace Levels = Marlow::Trellis::Levels;

// The default colour of a label; the finish banner overrides it with white, since its text lies on
// a button picture.
const Engine::Color Ink{0.45f, 0.16f, 0.30f, 1.0f};
const Engine::Color Sky{0.80f, 0.90f, 0.99f, 1.0f};

// What the later builders need from the runner. The pointers are borrowed from entities of the
// scene, so the struct is meant for use during the build and not for keeping.
struct RunnerParts {
    Runner::RunnerController* controller;
    RunnerShield* shield;
    Transform* picture;
};

// Puts the input, movement, shield and feedback on one entity and points them at the same
// controller. The picture and the shield volume are children, so they travel with her without code
// of their own.
RunnerParts BuildRunner(Engine::Scene& scene) {
    Entity* runner = Entity::Create("Runner", &scene);
    runner->SetLayer(RunnerCourse::PlayerLayer);
    auto* controller = runner->AddComponent<Runner::RunnerController>();
    auto* input = runner->AddComponent<Runner::MouseDeltaInput>();
    auto* movement = runner->AddComponent<Runner::ConstantForwardMovement>();
    movement->RunnerController.Reset(controller);
    movement->MouseDeltaInput.Reset(input);
    // The layer constant is an index while the mask wants a bit, hence the shift: layer 3, for
    // example, would give 8.
    movement->PathMask = 1 << RunnerCourse::PathLayer;
    // Shared over both sides, 0.8 less width leaves 0.4 at each edge, a little more than her
    // radius of 0.35.
    movement->PathWidth = RunnerCourse::PathWidth - 0.8f;  // her feet stay on the path
    movement->ForwardMovementSpeed = 6.0f;
    movement->HorizontalMovementSpeed = 8.0f;
    movement->HorizontalMovementSmoothing = 0.08f;
    // The same radius as the body collider below; change the two together, or steering and hits
    // will disagree about her size.
    movement->PlayerRadius = 0.35f;
    auto* body = runner->AddComponent<Engine::SphereCollider>();
    body->radius = 0.35f;
    // Raised by 0.6, the sphere spans heights 0.25 to 0.95 above her origin, clear of the ground
    // plane she runs on.
    body->center = {0.0f, 0.6f, 0.0f};

    Entity* look = Entity::Create("Look", runner->GetTransform());
    look->GetTransform()->localPosition = {0.0f, 0.8f, 0.0f};
    look->AddComponent<Engine::SpriteRenderer>(Engine::Resources::Load<Engine::Sprite>("art/runner/Runner.svg"));

    Entity* volume = Entity::Create("Shield", runner->GetTransform());
    volume->SetLayer(RunnerCourse::FaderLayer);
    auto* fader = volume->AddComponent<Runner::Fader>();
    fader->FadeTime = 0.4f;
    fader->MaterialColorName = "_Color";  // what this engine's renderers tint with
    auto* reach = volume->AddComponent<Engine::SphereCollider>();
    // Shares its centre with the body collider, so it reaches 1.3 - 0.35 = 0.95 beyond her body in
    // every direction. Thorns can therefore meet the shield before they meet her.
    reach->radius = 1.3f;
    reach->center = {0.0f, 0.6f, 0.0f};
    Entity* bubble = Entity::Create("Bubble", volume->GetTransform());
    // Level with the runner's picture but 0.05 away in depth, so that the two sprites do not lie
    // in the same plane.
    bubble->GetTransform()->localPosition = {0.0f, 0.8f, -0.05f};
    bubble->AddComponent<Engine::SpriteRenderer>(Engine::Resources::Load<Engine::Sprite>("art/runner/Shield.svg"));
    // The run starts without a shield. Switching off the parent covers the collider and the bubble
    // together, and RunnerShield below holds the reference needed to switch it on.
    volume->SetActive(false);

    auto* shield = runner->AddComponent<RunnerShield>();
    shield->RunnerController.Reset(controller);
    shield->Volume.Reset(volume);

    auto* feedback = runner->AddComponent<RunnerFeedback>();
    feedback->RunnerController.Reset(controller);
    using Marlow::Plinth::SFX::SFXClip;
    feedback->HitSound.sfxToPlay = Engine::Resources::Load<SFXClip>("SFX/Error");
    feedback->PowerUpSound.sfxToPlay = Engine::Resources::Load<SFXClip>("SFX/Sparkle");
    feedback->FinishSound.sfxToPlay = Engine::Resources::Load<SFXClip>("SFX/LevelComplete");
    // The HUD gets the Look child as the picture, not the runner's root, so whatever it does to
    // that transform leaves the colliders and the movement alone.
    return {controller, shield, look->GetTransform()};
}

// Creates the phases as children of the level root in the order they are played; a new phase
// belongs at its place in that sequence. The course holder stands outside the root, so course
// objects never mix with the phases.
void BuildLevelFlow(Engine::Scene& scene) {
    Entity* holder = Entity::Create("Course Holder", &scene);
    Entity* root = Entity::Create("Runner Level", &scene);
    Entity::Create("Setup", root->GetTransform())->AddComponent<Runner::SetupRunnerPhase>();
    Entity::Create("Run", root->GetTransform())->AddComponent<Runner::PlayRunnerPhase>();
    Entity::Create("Finished", root->GetTransform())->AddComponent<RunnerFinishPhase>();
    auto* controller = root->AddComponent<RunnerLevelController>();
    controller->Series = Engine::Resources::Load<Levels::LevelSeries>(RunnerSeriesPath);
    controller->PhaseSubjectHolder.Reset(holder);
}

// Takes the runner's root transform, not her picture, as the thing to follow.
void BuildCamera(Engine::Scene& scene, Transform* runner) {
    Entity* entity = Entity::Create("Camera", &scene);
    auto* camera = entity->AddComponent<Engine::Camera>();
    camera->fieldOfView = 70.0f;
    camera->backgroundColor = Sky;
    camera->farClipPlane = 60.0f;
    // The ground reaches under the camera; its nearest strips would project thousands of pixels wide,
    // and the window drops a whole batch of geometry over such a vertex. Nothing this near is in view.
    camera->nearClipPlane = 1.5f;
    auto* follow = entity->AddComponent<RunnerFollowCamera>();
    follow->Target.Reset(runner);
    // The runner was given no position of her own, so the offset alone serves as the camera's
    // starting place and the view need not travel there first.
    entity->GetTransform()->localPosition = follow->Offset;
}

// Makes a bold, centred text and returns it with its string still empty, for the caller or a
// component to fill.
Engine::UI::Text* Label(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                        int fontSize, Engine::Color color = Ink) {
    Entity* entity = Entity::CreateUI(name, parent);
    Engine::RectTransform* rect = entity->GetRectTransform();
    // With both anchors on one point the rectangle does not stretch, so the size below is its real
    // size in canvas units.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    auto* text = entity->AddComponent<Engine::UI::Text>();
    text->fontSize = fontSize;
    text->fontStyle = Engine::UI::FontStyle::Bold;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    text->color = color;
    // Texts take no pointer events, so a drag that starts on one is not caught by it.
    text->raycastTarget = false;
    return text;
}

void BuildHud(const RunnerParts& runner) {
    Entity* root = Entity::CreateUI("UI");
    root->AddComponent<Engine::UI::Canvas>();
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The portrait layout that the sizes below are written for. A screen of 1080 by 1920 is twice
    // as large both ways, so everything is drawn at double size.
    scaler->referenceResolution = {540.0f, 960.0f};
    scaler->matchWidthOrHeight = 0.5f;
    Transform* ui = root->GetTransform();

    auto* hud = root->AddComponent<RunnerHud>();
    hud->RunnerController.Reset(runner.controller);
    hud->RunnerShield.Reset(runner.shield);
    hud->RunnerPicture.Reset(runner.picture);
    // The offset counts from the anchor: -70 goes down from the top edge here, and 80 goes up from
    // the bottom edge for the status line.
    hud->HitsText.Reset(Label(ui, "Hits", {0.5f, 1.0f}, {400, 60}, {0, -70}, 40));
    hud->StatusText.Reset(Label(ui, "Status", {0.5f, 0.0f}, {460, 60}, {0, 80}, 32));

    // The finish banner follows the finish phase.
    Entity* banner = Entity::CreateUI("Finish Banner", ui);
    Engine::RectTransform* rect = banner->GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.62f};
    rect->sizeDelta = {440, 200};
    auto* panel = banner->AddComponent<Engine::UI::Image>();
    panel->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Button.svg");
    panel->raycastTarget = false;
    Label(banner->GetTransform(), "Title", {0.5f, 0.5f}, {400, 80}, {0, 36}, 56, {1, 1, 1, 1});
    hud->ResultText.Reset(Label(banner->GetTransform(), "Result", {0.5f, 0.5f}, {400, 60}, {0, -40}, 34, {1, 1, 1, 1}));
    // This picks the first text found under the banner, which is the title because it was created
    // before the result. Swapping the two labels would write the word into the result text
    // instead.
    banner->GetComponentInChildren<Engine::UI::Text>()->text = "FINISH!";
    banner->AddComponent<Levels::PhaseObject>();
    auto* follow = banner->AddComponent<Levels::PhaseComponent>();
    // The phase is named by its type, so the banner needs no pointer to the phase object made in
    // the level flow.
    follow->levelPhases = {Levels::PhaseType::Of<RunnerFinishPhase>()};
    follow->enableOn = Levels::EnableOn::BeforeEnter;  // the phase's entry is the banner's time
    // It starts active so that it registers with its phase; the level's reset puts it away.
}

}  // namespace

// Registers the animation parts and course templates before building anything that may ask for
// them. The scope object lives until the function returns, so all four builders run inside it;
// keep new building code below it.
void BuildRunnerScene(Engine::Scene& scene) {
    Marlow::Plinth::SimpleAnimations::RegisterAnimationParts();
    RunnerCourse::RegisterTemplates();
    Engine::ConstructionScope scope;
    RunnerParts runner = BuildRunner(scene);
    BuildLevelFlow(scene);
    BuildCamera(scene, runner.controller->GetTransform());
    BuildHud(runner);
}
