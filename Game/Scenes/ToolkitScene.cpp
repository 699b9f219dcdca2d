/*
 * Builds a scene made wholly of UI, with three tabbed panels under a title. Small helpers create
 * anchored rectangles, pictures and labels, and each panel has a function that fills it. The
 * layout and motion panels are complete once built, whereas the hints panel works through
 * listeners on its tab's show and hide events. The strip's names and the panels are created in the
 * same order, and no code here ties a button to its panel by hand, so keep the two lists in step.
 */
#include "Game/Scenes/ToolkitScene.h"

#include <string>
#include <vector>

#include "Game/UI/TutorialHints.h"
#include "Plinth/SimpleAnimations/AnimationSequence.h"
#include "Plinth/SimpleAnimations/AnimationSequenceData.h"
#include "Plinth/UI/Layout/MwGridLayoutGroup.h"
#include "Plinth/UI/Layout/MwHorizontalLayoutGroup.h"
#include "Plinth/UI/Layout/MwVerticalLayoutGroup.h"
#include "Plinth/UI/Tabs/TabButton.h"
#include "Plinth/UI/Tabs/TabGroup.h"
#include "Plinth/UI/Tabs/TabPanel.h"
#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/UI/Tutorial/TutorialManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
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

// The hints count their visits per level phase; this scene's stand-in phase is never driven by a level.
class ToolkitPhase : public Marlow::Trellis::Levels::LevelPhase {
protected:
    // The co_return makes this a coroutine that finishes at once, so entering the phase would do
    // nothing.
    Engine::Routine OnEnter() override { co_return; }
};

// Canvas units for the whole scene: the sizes and offsets below are worked out for a portrait
// canvas of 540 by 960.
constexpr glm::vec2 Reference{540.0f, 960.0f};
const Engine::Color Ink{0.45f, 0.16f, 0.30f, 1.0f};

// Creates a rectangle under the parent. With equal anchors the size is the real size; with anchors
// from 0 to 1 it is added to the parent's size, so {0, 0} fills the parent and a negative value
// shrinks it.
Entity* UI(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
           glm::vec2 offset = {0.0f, 0.0f}) {
    Entity* entity = Entity::CreateUI(name, parent);
    RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // With the pivot in the middle, the offset places the rectangle's centre, which the position
    // sums in this file rely on.
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return entity;
}

// Adds an image that keeps its proportions and ignores the pointer. It is returned so that a
// caller can change either setting, as the column's buttons do.
Engine::UI::Image* Picture(Entity* entity, const std::string& sprite) {
    auto* image = entity->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Resources::Load<Engine::Sprite>(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// The text fills its parent and lets clicks through, so a click on a tab's word still reaches the
// tab's own image.
void Label(Transform* parent, const std::string& text, int size, Engine::Color color = Ink) {
    Entity* entity = UI("Label", parent, {0, 0}, {1, 1}, {0, 0});
    auto* label = entity->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = Engine::UI::FontStyle::Bold;
    label->alignment = Engine::UI::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
}

void TabStrip(Transform* group, const std::vector<std::string>& names) {
    // Three tabs of 160 and two gaps of 12 make 504, which leaves 18 free on each side of the 540
    // canvas. The width is fixed for three names, so a fourth needs a new sum here. Centred 150
    // below the top, the strip covers 118 to 182.
    Entity* strip = UI("Tab Strip", group, {0.5f, 1.0f}, {0.5f, 1.0f}, {3 * 160.0f + 2 * 12.0f, 64.0f}, {0.0f, -150.0f});
    auto* row = strip->AddComponent<Marlow::Plinth::UI::MwHorizontalLayoutGroup>();
    row->spacing = 12.0f;
    // The tabs are all created at the strip's centre and depend on this one layout pass to spread
    // them out.
    row->DisableInPlayMode = true;
    for (const std::string& name : names) {
        Entity* tab = UI(name + " Tab", strip->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {160.0f, 64.0f});
        auto* background = tab->AddComponent<Engine::UI::Image>();
        // Built directly and not through Picture, which would turn off pointer events: this image
        // is the button's graphic and has to catch the click. The sprite matches the group's
        // deselected background.
        background->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/TabOff.svg");
        tab->AddComponent<Engine::UI::Button>()->targetGraphic.Reset(background);
        tab->AddComponent<Marlow::Plinth::UI::TabButton>();
        Label(tab->GetTransform(), name, 24, {1, 1, 1, 1});
    }
}

// Stretches over the group but 220 shorter, and moved down by half of that. On a height of 960 the
// panel is 740 high, its bottom edge stays on the group's bottom, and its top lies 220 down, 38
// below the strip.
Marlow::Plinth::UI::TabPanel* Panel(Transform* group, const std::string& name) {
    Entity* entity = UI(name + " Panel", group, {0, 0}, {1, 1}, {0.0f, -220.0f}, {0.0f, -110.0f});
    return entity->AddComponent<Marlow::Plinth::UI::TabPanel>();
}

// Stacks three layout groups from the panel's top edge. Each container is sized to fit its
// children exactly, so a change in cell size, spacing or number of children must be carried into
// its size too.
void LayoutPanel(Transform* panel) {
    const char* tiles[] = {"Wax", "Tweezers", "Cotton", "Lipstick", "Eyeshadow", "Blush"};
    // Three cells of 120 with two gaps of 16 give a width of 392, and two rows give 256. Centred
    // 160 down, the grid covers 32 to 288 below the panel's top.
    Entity* grid = UI("Grid", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {3 * 120.0f + 2 * 16.0f, 2 * 120.0f + 16.0f}, {0.0f, -160.0f});
    auto* gridGroup = grid->AddComponent<Marlow::Plinth::UI::MwGridLayoutGroup>();
    gridGroup->cellSize = {120.0f, 120.0f};
    gridGroup->spacing = {16.0f, 16.0f};
    gridGroup->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    gridGroup->constraintCount = 3;
    gridGroup->DisableInPlayMode = true;
    // Each name serves both as the entity's name and as the file name, so "Wax" loads
    // art/tiles/Wax.svg.
    for (const char* tile : tiles) Picture(UI(tile, grid->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}), std::string("art/tiles/") + tile + ".svg");

    // Four markers of 70 and three gaps of 20 make 340. The row covers 335 to 405, between the
    // grid and the column.
    Entity* row = UI("Row", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {4 * 70.0f + 3 * 20.0f, 70.0f}, {0.0f, -370.0f});
    auto* rowGroup = row->AddComponent<Marlow::Plinth::UI::MwHorizontalLayoutGroup>();
    rowGroup->spacing = 20.0f;
    rowGroup->DisableInPlayMode = true;
    // Repeating a name is fine, as it just loads the same picture again: two phases done, one
    // current and one to come.
    const char* markers[] = {"PhaseMarkerDone", "PhaseMarkerDone", "PhaseMarkerCurrent", "PhaseMarker"};
    for (const char* marker : markers) Picture(UI(marker, row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}), std::string("art/ui/") + marker + ".svg");

    // Three buttons of 80 and two gaps of 14 make 268, so the column covers 426 to 694 and still
    // fits the panel's 740.
    Entity* column = UI("Column", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 3 * 80.0f + 2 * 14.0f}, {0.0f, -560.0f});
    auto* columnGroup = column->AddComponent<Marlow::Plinth::UI::MwVerticalLayoutGroup>();
    columnGroup->spacing = 14.0f;
    columnGroup->DisableInPlayMode = true;
    for (const char* text : {"GRID", "ROW", "COLUMN"}) {
        Entity* button = UI(text, column->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80});
        // The button picture may stretch here, so that it fills the full 300 by 80.
        Picture(button, "art/ui/Button.svg")->preserveAspect = false;
        Label(button->GetTransform(), text, 28, {1, 1, 1, 1});
    }
}

// Shows one tile for each sequence. The places are measured from the panel's centre, with positive
// y going up.
void MotionPanel(Transform* panel) {
    struct Demo {
        const char* sequence;
        const char* tile;
        glm::vec2 place;
    };
    const Demo demos[] = {{"Bob", "Necklace", {-120.0f, 140.0f}},
                          {"Spin", "Tiara", {120.0f, 140.0f}},
                          {"Slide", "Earrings", {0.0f, -60.0f}},
                          {"Rock", "Hairstyle", {0.0f, -250.0f}}};
    for (const Demo& demo : demos) {
        Entity* holder = UI(demo.sequence, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140}, demo.place);
        Picture(holder, std::string("art/tiles/") + demo.tile + ".svg");
        Engine::Ref<Marlow::Plinth::SimpleAnimations::AnimationSequenceData> data =
            Engine::Resources::Load<Marlow::Plinth::SimpleAnimations::AnimationSequenceData>(std::string("Data/Toolkit/") +
                                                                                              demo.sequence);
        auto* sequence = holder->AddComponent<Marlow::Plinth::SimpleAnimations::AnimationSequence>();
        // Without data the tile still appears, with a sequence component that was given nothing to
        // play.
        if (data) sequence->Apply(*data);  // a missing file is already logged, naming it
    }
}

// Builds the hints once and leaves showing and hiding to the tab's events. The phase gets an
// entity of its own in the scene, outside the panel.
void HintsPanel(Transform* panel, Marlow::Plinth::UI::TabPanel* tab, Engine::Scene& scene) {
    auto* phase = Entity::Create("Toolkit", &scene)->AddComponent<ToolkitPhase>();
    Marlow::Trellis::UI::TutorialManager* manager = BuildTutorialHints(panel);
    using Manager = Marlow::Trellis::UI::TutorialManager;
    // These are pointers to members, not to the hints themselves: each field is read when the tab
    // opens or closes, so a hint that is unset at that moment is skipped.
    const std::vector<Engine::Ref<Marlow::Trellis::UI::Tutorial> Manager::*> hints = {
        &Manager::TapTutorial,   &Manager::PointTutorial,  &Manager::SwipeDownTutorial, &Manager::SwipeUpTutorial,
        &Manager::PinchTutorial, &Manager::TinderTutorial, &Manager::SinTutorial,       &Manager::InfinityTutorial};
    Engine::Ref<Manager> managerRef(manager);
    Engine::Ref<ToolkitPhase> phaseRef(phase);
    // The listeners outlive this function, so they hold copies of the references and of the list.
    // They test the references on every call, because the manager or phase may be gone by then.
    tab->OnShow.AddListener([managerRef, phaseRef, hints] {
        if (!managerRef || !phaseRef) return;
        for (std::size_t i = 0; i < hints.size(); ++i) {
            Marlow::Trellis::UI::Tutorial* hint = (managerRef.Get()->*hints[i]).Get();
            if (!hint) continue;
            // Two columns of four at half size, in canvas units from the middle of the screen.
            if (Engine::RectTransform* anchor = TutorialAnchor(*hint)) {
                // Even indices go left and odd ones right, and the whole division i / 2 gives the
                // row. Index 5 lands at x 130 and y 300 - 170 * 2 = -40. The position is set
                // before the hint is shown, so it does not appear elsewhere first.
                anchor->anchoredPosition = {i % 2 == 0 ? -130.0f : 130.0f, 300.0f - 170.0f * static_cast<float>(i / 2)};
                anchor->localScale = {0.55f, 0.55f, 1.0f};
            }
            managerRef->ShowTutorial(hint, phaseRef.Get());
        }
    });
    // Hiding goes through the same list, so a hint added there is also put away when the tab
    // closes.
    tab->OnHide.AddListener([managerRef, hints] {
        if (!managerRef) return;
        for (const auto& member : hints)
            if (auto* hint = (managerRef.Get()->*member).Get()) managerRef->HideTutorial(hint);
    });
}

}  // namespace

// Registers the animation parts first, since the motion panel loads sequences made of them. The
// scope object lasts to the end of the function and so covers everything built below.
void BuildToolkitScene(Engine::Scene& scene) {
    Marlow::Plinth::SimpleAnimations::RegisterAnimationParts();
    Engine::ConstructionScope scope;

    Entity* cameraEntity = Entity::Create("Camera", &scene);
    cameraEntity->GetTransform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    // The pictures here are all UI images, so the camera mainly supplies the background colour.
    camera->orthographic = true;
    camera->backgroundColor = {0.99f, 0.93f, 0.95f, 1.0f};

    Entity* root = Entity::CreateUI("UI");
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = 0;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    scaler->matchWidthOrHeight = 0.5f;

    // Covers 30 to 110 below the top edge, ending just above the tab strip at 118.
    Entity* title = UI("Title", root->GetTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 80.0f}, {0.0f, -70.0f});
    Label(title->GetTransform(), "TOOLKIT", 44);

    // The group fills the canvas, so the strip and the panels inside it can be placed by canvas
    // measures.
    Entity* tabs = UI("Tabs", root->GetTransform(), {0, 0}, {1, 1}, {0, 0});
    auto* group = tabs->AddComponent<Marlow::Plinth::UI::TabGroup>();
    group->SelectedTabBackground = Engine::Resources::Load<Engine::Sprite>("art/ui/TabOn.svg");
    group->DeselectedTabBackground = Engine::Resources::Load<Engine::Sprite>("art/ui/TabOff.svg");
    TabStrip(tabs->GetTransform(), {"LAYOUT", "MOTION", "HINTS"});
    Marlow::Plinth::UI::TabPanel* layout = Panel(tabs->GetTransform(), "Layout");
    LayoutPanel(layout->GetTransform());
    Marlow::Plinth::UI::TabPanel* motion = Panel(tabs->GetTransform(), "Motion");
    MotionPanel(motion->GetTransform());
    Marlow::Plinth::UI::TabPanel* hints = Panel(tabs->GetTransform(), "Hints");
    HintsPanel(hints->GetTransform(), hints, scene);
}
