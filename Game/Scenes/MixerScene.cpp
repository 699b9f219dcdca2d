/*
 * Builds a scene whose buttons change a character's parts, colours and animations. BuildMixerScene
 * creates the camera, backdrop, character and canvas, then wires two components to them: one
 * answers the clicks, the other places the camera and the controls for the current window size. A
 * click goes from the button's lambda through a Ref to the stage component, which changes the
 * character and writes the result to the status label. The wardrobe's templates are registered
 * first, because the rig is loaded by path while the scene is being built.
 */
#include "Game/Scenes/MixerScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CharacterMixer/CharacterMixerSettings.h"
#include "CharacterMixer/MixerCharacter.h"
#include "Game/Scenes/MixerGirlParts.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Entity;
using Engine::RectTransform;
using Engine::Transform;
using Marlow::CharacterMixer::MixerCharacter;
using Marlow::CharacterMixer::MixerPart;

constexpr glm::vec2 Reference{540.0f, 960.0f};
const Engine::Color Ink{0.45f, 0.16f, 0.30f, 1.0f};

Engine::Ref<Engine::Template> Part(const std::string& path) { return Engine::Resources::Load<Engine::Template>(path); }

// "HairPonytail" as "Hair ponytail", for the status line.
std::string Spoken(const std::string& partName) {
    // A capital starts a new word unless it is the first letter, so "TShirt" gives "T shirt" and
    // "ABTop" gives "A b top".
    std::string out;
    for (char c : partName) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
            out += ' ';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        out += c;
    }
    return out;
}

std::shared_ptr<Engine::Material> Coloured(const std::string& name, const Engine::Color& colour) {
    auto material = std::make_shared<Engine::Material>(name);
    material->color = colour;
    return material;
}

// Mixes the girl when the scene starts and answers the buttons. Her parts are templates; each button
// goes on to the next one of its slot.
class MixerStage : public Engine::Component {
public:
    Engine::Ref<MixerCharacter> girl;
    Engine::Ref<Engine::UI::Text> status;
    std::vector<Engine::Ref<Engine::UI::Button>> animationButtons;

    // Dresses her in the first entry of each wardrobe list, which matches the zero the slot
    // indexes start at, so each list needs at least one entry. Without a girl nothing is added and
    // the status stays empty.
    void Start() override {
        MixerCharacter* character = girl.Get();
        if (!character) return;
        const MixerGirlWardrobe& wardrobe = GirlWardrobe();
        for (const std::string& path : {std::string(MixerGirlBodyPath), std::string(MixerGirlHeadPath),
                                        wardrobe.hair[0], wardrobe.tops[0], wardrobe.bottoms[0], wardrobe.shoes[0]})
            character->AddPart(Part(path));
        Say("Tap a button to dress her up");
    }

    void NextHair() {
        if (!girl) return;
        hair = (hair + 1) % GirlWardrobe().hair.size();
        girl->SetHair(Part(GirlWardrobe().hair[hair]));  // her colour and band come over
        Say(Spoken(girl->Hair()->GetName()));
    }

    void NextHairColour() {
        static const std::vector<std::pair<const char*, Engine::Color>> colours = {
            {"blonde", {0.96f, 0.80f, 0.46f, 1.0f}},
            {"black", {0.16f, 0.12f, 0.14f, 1.0f}},
            {"pink", {0.95f, 0.52f, 0.72f, 1.0f}},
            {"auburn", {0.70f, 0.26f, 0.12f, 1.0f}},
            {"chestnut", {0.48f, 0.27f, 0.15f, 1.0f}}};
        MixerPart* current = girl ? girl->Hair() : nullptr;
        if (!current) return;
        // Used first, advanced after: the first press applies 0, blonde, and leaves 1; the fifth
        // applies 4, chestnut, and wraps to 0. The binding refers into the static table, so it
        // stays valid once the index has moved.
        const auto& [name, colour] = colours[hairColour];
        hairColour = (hairColour + 1) % colours.size();
        current->SwapSingleMaterial(Coloured(std::string("Hair ") + name, colour), 0);
        Say(std::string("Hair colour: ") + name);
    }

    void NextLips() {
        static const std::vector<std::pair<const char*, Engine::Color>> colours = {
            {"cherry", {0.80f, 0.10f, 0.22f, 1.0f}},
            {"coral", {0.98f, 0.50f, 0.42f, 1.0f}},
            {"plum", {0.56f, 0.20f, 0.42f, 1.0f}},
            {"rose", {0.85f, 0.33f, 0.42f, 1.0f}}};
        MixerPart* head = girl ? girl->Head() : nullptr;
        if (!head) return;
        const auto& [name, colour] = colours[lips];
        lips = (lips + 1) % colours.size();
        // Material slot 2 has to remain the lips in the head's template; reordering that
        // template's materials would colour something else.
        head->SwapSingleMaterial(Coloured(std::string("Lips ") + name, colour), 2);
        Say(std::string("Lipstick: ") + name);
    }

    void NextTop() { Next(Marlow::CharacterMixer::MixerPartType::ClothesTop, GirlWardrobe().tops, top); }
    void NextBottom() { Next(Marlow::CharacterMixer::MixerPartType::ClothesBottom, GirlWardrobe().bottoms, bottom); }
    void NextShoes() { Next(Marlow::CharacterMixer::MixerPartType::Shoes, GirlWardrobe().shoes, shoes); }

    // Ignores a request while the last animation is still running, so two never overlap even if a
    // click arrives before the buttons are disabled.
    void Play(const std::string& trigger) {
        if (!girl || playing.IsRunning()) return;
        playing = StartCoroutine(PlayRoutine(trigger));
    }

private:
    // Each piece brings its own materials.
    void Next(Marlow::CharacterMixer::MixerPartType type, const std::vector<std::string>& paths, std::size_t& index) {
        if (!girl) return;
        index = (index + 1) % paths.size();
        const std::vector<MixerPart*> worn = girl->GetParts(type);
        MixerPart* part = girl->SwapPart(Part(paths[index]), worn.empty() ? nullptr : worn.front(), false);
        Say(Spoken(part->GetName()));
    }

    // Takes the trigger by value because a coroutine can outlive the call that starts it; its
    // frame keeps the copy, where a reference could dangle after the co_await.
    Engine::Routine PlayRoutine(std::string trigger) {
        SetAnimationButtons(false);
        Say(trigger + "!");
        // Suspends until the character's animation routine finishes. The dressing buttons stay
        // live meanwhile, and whatever they put in the status is replaced by the prompt at the
        // end.
        co_await girl->AnimateRoutine(trigger);
        SetAnimationButtons(true);
        Say("Tap a button to dress her up");
    }

    void SetAnimationButtons(bool interactable) {
        for (const auto& button : animationButtons)
            if (button) button->interactable = interactable;
    }

    void Say(const std::string& text) {
        if (status) status->text = text;
    }

    // The first four hold the entry worn now, so a press moves on before loading. hairColour and
    // lips hold the entry to apply next, so a press applies before moving on.
    std::size_t hair = 0, top = 0, bottom = 0, shoes = 0, hairColour = 0, lips = 0;
    Engine::RoutineHandle playing;
};

// Fits the girl into the screen beside the controls: below her in a tall window, on her right in a wide one
// (whichever shows her larger), and follows the window as it is resized.
class MixerLayout : public Engine::Component {
public:
    // Serves as the panel's starting size and as the space Apply keeps free for it, so a change
    // here moves both. The rows inside reach 298 units up, where the status line ends.
    static constexpr glm::vec2 ControlsSize{540.0f, 310.0f};  // canvas units
    static constexpr float TitleHeight = 80.0f;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<RectTransform> controls;

    void Start() override { Apply(); }
    void Update() override {
        if (applied != glm::ivec2(Engine::Screen::width(), Engine::Screen::height())) Apply();
    }

private:
    // Where the girl may be, in world units around her rig, with room for her animations.
    static constexpr glm::vec2 GirlLow{-1.5f, -2.45f}, GirlHigh{1.5f, 3.6f};

    struct Fit {
        float pixelsPerUnit;
        glm::vec2 centre;  // of the free region, pixels from the bottom left
    };
    static Fit FitInto(glm::vec2 low, glm::vec2 high) {
        // The floor of one pixel keeps the scale above zero when the region has no room. At 540 by
        // 960 the space beside the controls would end at x = -10, and its width counts as 1.
        const glm::vec2 room = glm::max(high - low, glm::vec2(1.0f)), girl = GirlHigh - GirlLow;
        // The smaller ratio lets the whole box of 3 by 6.05 units fit. A room of 540 by 570 gives
        // min(180, 94.2) = 94.2 pixels per unit.
        return {std::min(room.x / girl.x, room.y / girl.y), (low + high) * 0.5f};
    }

    // Works out both arrangements, picks one, then moves the camera and panel to match. At 1920 by
    // 1080 the scale is 2 and the top is 920: below gives 300 / 6.05 = 49.6 pixels per unit,
    // beside gives min(820 / 3, 920 / 6.05) = 152.1, so the controls go to the right.
    void Apply() {
        applied = {Engine::Screen::width(), Engine::Screen::height()};
        // Keeps both sides at one pixel or more, so a zero-sized window still gives a scale and a
        // camera size above zero.
        const glm::vec2 screen(std::max(applied.x, 1), std::max(applied.y, 1));
        // The canvas scales by the geometric mean of the two sides' ratios to its reference.
        const float scale = std::sqrt(screen.x * screen.y / (Reference.x * Reference.y));
        const float top = screen.y - TitleHeight * scale;
        const Fit below = FitInto({0.0f, ControlsSize.y * scale}, {screen.x, top});
        const Fit beside = FitInto({0.0f, 0.0f}, {screen.x - (ControlsSize.x + 10.0f) * scale, top});
        // Beside has to be more than 15 percent better, so near ties keep the controls at the
        // bottom.
        const bool wide = beside.pixelsPerUnit > below.pixelsPerUnit * 1.15f;
        const Fit& fit = wide ? beside : below;
        if (Engine::Camera* c = camera.Get()) {
            c->orthographicSize = screen.y / (2.0f * fit.pixelsPerUnit);
            const glm::vec2 girlCentre = (GirlLow + GirlHigh) * 0.5f;
            // The camera moves opposite to where the girl should appear. At 1920 by 1080 the free
            // region's centre is 550 pixels left of the middle and 80 below it, so the camera goes
            // about 3.62 units right and 0.53 up from her centre.
            const glm::vec2 at = girlCentre - (fit.centre - screen * 0.5f) / fit.pixelsPerUnit;
            c->GetTransform()->localPosition = {at.x, at.y, -10.0f};
        }
        if (RectTransform* rect = controls.Get()) {
            // Pivot and anchor match, so the panel sits against its edge instead of straddling it.
            // The inset of 10 units is the same 10 added to the controls' width above.
            rect->anchorMin = rect->anchorMax = wide ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.5f, 0.0f);
            rect->pivot = wide ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.5f, 0.0f);
            rect->anchoredPosition = wide ? glm::vec2(-10.0f, -30.0f) : glm::vec2(0.0f);
        }
    }

    glm::ivec2 applied{0};
};

// ---- The stage ---------------------------------------------------------------------------------------

std::shared_ptr<Engine::Mesh> Disc(glm::vec2 radius, int segments = 48) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->vertices.emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh->vertices.emplace_back(radius.x * std::cos(a), radius.y * std::sin(a), 0.0f);
        // The remainder closes the ring: with 48 segments the last triangle is 0, 48, 1.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    return mesh;
}

void Backdrop(const std::string& name, glm::vec3 at, glm::vec2 radius, const Engine::Color& colour, int order) {
    Entity* entity = Entity::Create(name);
    entity->GetTransform()->localPosition = at;
    entity->AddComponent<Engine::MeshFilter>(Disc(radius));
    auto* renderer = entity->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Coloured(name, colour));
    renderer->sortingOrder = order;
}

MixerCharacter* BuildGirl() {
    Entity* root = Entity::Create("Girl");
    Entity* rig = Engine::Instantiate(Part(MixerGirlRigPath), root->GetTransform());
    auto* animator = root->AddComponent<Engine::Animator>();
    // Characters on this rig play the controller its settings name.
    const auto& settings = Marlow::CharacterMixer::CharacterMixerSettings::RequireGlobalInstance();
    // The lookup goes by the MixerPart on the rig, so the rig's template has to carry one that the
    // settings know.
    const auto* rigSettings = settings.GetMixerRigSettingsForRig(rig->GetComponent<MixerPart>());
    if (rigSettings)
        animator->SetRuntimeAnimatorController(rigSettings->RuntimeAnimatorController());
    else
        Engine::Log::Error("CharacterMixerSettings has no rig named " + rig->GetName() + ": the girl cannot animate.");
    return root->AddComponent<MixerCharacter>();
}

// ---- UI ----------------------------------------------------------------------------------------------

Entity* UI(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    // Equal anchors pin the element to one point of its parent, so sizeDelta is its full size and
    // offset runs from that point to its centre.
    Entity* entity = Entity::CreateUI(name, parent);
    RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return entity;
}

Engine::UI::Text* Label(Transform* parent, const std::string& text, int size, Engine::Color color) {
    Entity* entity = Entity::CreateUI("Label", parent);
    RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* label = entity->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = Engine::UI::FontStyle::Bold;
    label->alignment = Engine::UI::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

Engine::UI::Button* MakeButton(Transform* parent, const std::string& text, glm::vec2 size, glm::vec2 offset,
                               std::function<void()> onClick, const Engine::Color& tint = {1, 1, 1, 1}) {
    Entity* entity = UI(text + " Button", parent, {0.5f, 0.0f}, size, offset);
    auto* image = entity->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Button.svg");
    image->color = tint;
    auto* button = entity->AddComponent<Engine::UI::Button>();
    button->targetGraphic.Reset(image);
    button->onClick.AddListener(std::move(onClick));
    Label(entity->GetTransform(), text, 24, {1, 1, 1, 1});
    return button;
}

}  // namespace

void BuildMixerScene(Engine::Scene& scene) {
    RegisterMixerGirlParts();
    Engine::ConstructionScope scope;

    Entity* cameraEntity = Entity::Create("Camera", &scene);
    cameraEntity->GetTransform()->localPosition = {0.0f, 0.0f, -10.0f};  // placed by the layout
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = {0.99f, 0.93f, 0.95f, 1.0f};

    Backdrop("Spotlight", {0.0f, 0.5f, 0.0f}, {2.2f, 2.45f}, {1.0f, 0.84f, 0.89f, 1.0f}, -20);
    Backdrop("Floor Shadow", {0.0f, -2.2f, 0.0f}, {0.85f, 0.14f}, {0.88f, 0.68f, 0.77f, 1.0f}, -10);
    MixerCharacter* girl = BuildGirl();

    Entity* root = Entity::CreateUI("UI");
    root->AddComponent<Engine::UI::Canvas>()->sortingOrder = 0;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    // An equal weight for width and height gives the geometric mean that MixerLayout::Apply
    // computes for itself. Change this or the reference size only together with that formula, or
    // the girl and the panel no longer line up.
    scaler->matchWidthOrHeight = 0.5f;
    Transform* ui = root->GetTransform();

    Label(UI("Title", ui, {0.5f, 1.0f}, {500.0f, 60.0f}, {0.0f, -42.0f})->GetTransform(), "CHARACTER MIXER", 36, Ink);
    // The controls' panel: its children are placed from its bottom middle.
    Entity* panel = UI("Controls", ui, {0.5f, 0.0f}, MixerLayout::ControlsSize, {0.0f, 0.0f});
    // UI centres the pivot, which would leave the lower half of the panel below the screen's edge.
    panel->GetRectTransform()->pivot = {0.5f, 0.0f};
    Transform* controls = panel->GetTransform();
    Engine::UI::Text* status =
        Label(UI("Status", controls, {0.5f, 0.0f}, {500.0f, 36.0f}, {0.0f, 280.0f})->GetTransform(), "", 22, Ink);
    auto* layout = Entity::Create("Mixer Layout", &scene)->AddComponent<MixerLayout>();
    layout->camera.Reset(camera);
    layout->controls.Reset(panel->GetRectTransform());

    auto* stage = Entity::Create("Mixer Stage", &scene)->AddComponent<MixerStage>();
    // MixerStage::Start reads girl, and its first message needs status, so both have to be set
    // before it runs.
    stage->girl.Reset(girl);
    stage->status.Reset(status);
    // The handlers hold a Ref, not the raw pointer, so a click after the stage is gone does
    // nothing.
    Engine::Ref<MixerStage> ref(stage);
    auto call = [ref](void (MixerStage::*action)()) {
        return [ref, action] {
            if (MixerStage* s = ref.Get()) (s->*action)();
        };
    };
    struct Row {
        const char* label;
        void (MixerStage::*action)();
    };
    const Row dress[2][3] = {
        {{"HAIR", &MixerStage::NextHair}, {"COLOUR", &MixerStage::NextHairColour}, {"LIPS", &MixerStage::NextLips}},
        {{"TOP", &MixerStage::NextTop}, {"BOTTOM", &MixerStage::NextBottom}, {"SHOES", &MixerStage::NextShoes}}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const Row& r = dress[row][column];
            // Columns fall at -172, 0 and 172 and rows at 218 and 144; a size of 160 by 62 leaves
            // 12 units between buttons both ways.
            MakeButton(controls, r.label, {160.0f, 62.0f},
                       {(static_cast<float>(column) - 1.0f) * 172.0f, 218.0f - 74.0f * row}, call(r.action));
        }
    const char* animations[] = {"Wave", "Dance", "Jump", "Spin"};
    for (int i = 0; i < 4; ++i) {
        // The trigger keeps its spelling for the animation call; only the label is in capitals, so
        // "Wave" shows as "WAVE".
        std::string trigger = animations[i];
        std::string text;
        for (char c : trigger) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto* button = MakeButton(controls, text, {122.0f, 62.0f}, {(static_cast<float>(i) - 1.5f) * 130.0f, 56.0f},
                                  [ref, trigger] {
                                      if (MixerStage* s = ref.Get()) s->Play(trigger);
                                  },
                                  {0.78f, 0.62f, 1.0f, 1.0f});
        stage->animationButtons.emplace_back(button);
    }
}
