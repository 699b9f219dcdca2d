/*
 * Puts the shop scene together in code: a room with a camera and item models, a canvas of shop
 * controls, and two more canvases above it for the sample video and for messages.
 * BuildEconomyScene registers the types and templates first and then calls one builder for each
 * part. The builders hand their widgets to EconomySceneController, GleamShopSceneController and
 * smaller components through public fields. Underneath, UI places a rectangle, Picture and Label
 * fill it, and Tappable makes it a button.
 */
#include "Game/Scenes/EconomyScene.h"

#include <string>
#include <vector>

#include "Game/Scenes/EconomySceneAds.h"
#include "Game/Scenes/EconomySceneController.h"
#include "Game/Scenes/EconomyWallpapers.h"
#include "Game/Shop/EconomyShopCategoryUI.h"
#include "Game/Shop/GleamShopSceneController.h"
#include "Game/UI/GiftDayCondition.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Plinth/UI/Screens/AutoDisposeMessage.h"
#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Ads/ColorTintRvButton.h"
#include "Trellis/Ads/GrayscaleRvButton.h"
#include "Trellis/Shop/ShopCategory.h"
#include "Trellis/Shop/ShopItem.h"
#include "Trellis/Shop/ShopItemSceneSettings.h"
#include "Trellis/UI/Controls/ConfirmCancelControls.h"
#include "Trellis/UI/DayProgress/IconDayProgressUI.h"
#include "Trellis/UI/DayProgress/ProgressBarDayProgressUI.h"
#include "Trellis/UI/Progress/ProgressBar.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Entity;
using Engine::RectTransform;
using Engine::Transform;
using Marlow::Trellis::Shop::ShopItem;
using Marlow::Trellis::Shop::ShopItemSceneSetting;
using Marlow::Trellis::Zoomable::ZoomData;

// Adds nothing to UIScreen; it gives the shop's screen a type of its own.
class EconomyShopScreen : public Marlow::Plinth::UI::UIScreen {};

// The layout size shared by the three canvas scalers; the sizes and offsets of the UI below are in
// these units.
constexpr glm::vec2 Reference{540.0f, 960.0f};
const Engine::Color Ink{0.45f, 0.16f, 0.30f, 1.0f};
const Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
// The camera's starting place. It looks along +z, with the models near z = 0 and the room picture
// behind them at 1.
const glm::vec3 Home{0.0f, 1.3f, -10.0f};
constexpr const char* DayIconTemplatePath = "UI/EconomyDayIcon";
constexpr const char* WallpaperTemplatePath = "UI/EconomyWallpaper";

Engine::Ref<Engine::Sprite> Art(const std::string& path) { return Engine::Resources::Load<Engine::Sprite>(path); }

// With both anchors equal, size is the rectangle's own size; with anchors {0, 0} and {1, 1} it is
// added to the parent's, so {0, 0} fills the parent and {-64, 0} is 64 narrower. The pivot is the
// middle, so offset places the centre: the 170 wide money panel at -100 from the right ends 15
// short of the edge.
Entity* UI(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
           glm::vec2 offset = {0.0f, 0.0f}) {
    Entity* entity = Entity::CreateUI(name, parent);
    RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return entity;
}

// Raycasts are off unless asked for, so a decoration lying on a button does not catch its taps. An
// empty sprite name leaves the image blank for its owner to fill.
Engine::UI::Image* Picture(Entity* entity, const std::string& sprite, bool raycast = false) {
    auto* image = entity->AddComponent<Engine::UI::Image>();
    if (!sprite.empty()) image->sprite = Art(sprite);
    // Icons keep their proportions; panels, bars and button faces turn this off afterwards to
    // stretch over their rectangle.
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

// Fills its parent, so a caller makes a rectangle for the text first and passes that. Taps go
// through the text to whatever lies behind it.
Engine::UI::Text* Label(Transform* parent, const std::string& text, int size, Engine::Color color = Ink,
                        Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter) {
    Entity* entity = UI("Label", parent, {0, 0}, {1, 1}, {0, 0});
    auto* label = entity->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = Engine::UI::FontStyle::Bold;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The face must have been made with raycasts on, or there is nothing for a tap to land on. The
// Didov goes on the same entity as the Button and is returned for the components that need it.
Marlow::Plinth::UI::Didov* Tappable(Entity* entity, Engine::UI::Image* face) {
    auto* button = entity->AddComponent<Engine::UI::Button>();
    button->targetGraphic.Reset(face);
    return entity->AddComponent<Marlow::Plinth::UI::Didov>();
}

// Only makes the button; what a press does is left to the component that receives the returned
// Button. Without a text no label is made, as for the Reset and Confirm icons.
Engine::UI::Button* PlainButton(const std::string& name, Transform* parent, const std::string& sprite, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 offset, const std::string& text = {}) {
    Entity* entity = UI(name, parent, anchor, anchor, size, offset);
    Engine::UI::Image* face = Picture(entity, sprite, true);
    face->preserveAspect = false;
    Tappable(entity, face);
    if (!text.empty()) Label(entity->GetTransform(), text, 26, White);
    return entity->GetComponent<Engine::UI::Button>();
}

// A sprite standing in the world rather than on a canvas, so its size comes from the scale and its
// overlap with other models from the order.
Entity* Model(const std::string& name, Transform* parent, const std::string& art, glm::vec3 position, float scale,
              int order) {
    Entity* entity = Entity::Create(name, parent);
    entity->GetTransform()->localPosition = position;
    entity->GetTransform()->localScale = glm::vec3(scale);
    auto* renderer = entity->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Art(art);
    renderer->sortingOrder = order;
    return entity;
}

// The item files need their type to be known, which is why BuildEconomyScene registers it before
// the models are built.
ShopItem* Item(const std::string& path) { return Engine::Resources::Load<ShopItem>(path).Get(); }

// Day icons and wallpaper samples are made in numbers not fixed here, so they are templates:
// IconDayProgressUI and WallpaperSelector are given them to make their own copies.
void RegisterTemplates() {
    Engine::Templates::Register(DayIconTemplatePath, [](Transform* parent) {
        Entity* icon = UI("Day Icon", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
        Picture(icon, "art/shop/DayEmpty.svg");
        return icon;
    });
    Engine::Templates::Register(WallpaperTemplatePath, [](Transform* parent) {
        Entity* root = UI("Wallpaper", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90});
        auto* button = root->AddComponent<WallpaperButton>();
        Engine::UI::Image* sample = Picture(root, "art/shop/Swatch.svg", true);
        // The sample is both the picture of the wallpaper and the face that takes the tap.
        button->Sample = sample;
        button->Didov = Tappable(root, sample);
        // At 104 against the sample's 90, the ring stands out by 7 on each side.
        Entity* ring = UI("Chosen", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {104, 104});
        button->SelectorImage = Picture(ring, "art/shop/SwatchRing.svg");
        Entity* padlock = UI("Padlock", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {44, 44});
        button->Padlock = Picture(padlock, "art/shop/Lock.svg");
        // The video offer covers the whole sample while it is locked behind a video.
        Entity* offer = UI("Watch", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90});
        // Raycasts are on, so while the offer is showing a tap goes to the video and not to the
        // sample underneath.
        Engine::UI::Image* mark = Picture(offer, "art/shop/Video.svg", true);
        mark->color = {1.0f, 1.0f, 1.0f, 0.92f};
        auto* rv = offer->AddComponent<Marlow::Trellis::Ads::GrayscaleRvButton>();
        // The offer has a button of its own, separate from the one on the root, so watching and
        // choosing are two different presses.
        rv->Didov = Tappable(offer, mark);
        button->BaseRvButton = rv;
        button->RvImage = mark;
        return root;
    });
}

// The wall's renderer goes back through the reference because the scene's controller needs it; the
// camera is the return value.
Engine::Camera* BuildRoom(Engine::Scene& scene, Engine::SpriteRenderer*& wall) {
    Entity* cameraEntity = Entity::Create("Camera", &scene);
    cameraEntity->SetTag("MainCamera");
    cameraEntity->GetTransform()->localPosition = Home;
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = {0.62f, 0.41f, 0.26f, 1.0f};
    // Order 0 and a place behind the models keep the room under them, as they use orders 2 to 4.
    wall = Model("Room", nullptr, "art/shop/Room.svg", {0.0f, 3.2f, 1.0f}, 1.0f, 0)->GetComponent<Engine::SpriteRenderer>();
    return camera;
}

// The models of the shop items and how each one is shown.
Marlow::Trellis::Shop::ShopItemSceneSettings* BuildModels(Entity* holder) {
    Transform* t = holder->GetTransform();
    Entity* table = Model("Vanity Table", t, "art/shop/VanityTable.svg", {-1.2f, 1.02f, 0.0f}, 0.6f, 2);
    Entity* mirror = Model("Mirror", t, "art/shop/Mirror.svg", {-1.2f, 2.15f, 0.0f}, 0.42f, 3);
    // Hangs almost where the plain mirror does, 2.35 against 2.15 high and with the same order, so
    // the two are not meant to be seen together.
    Entity* litMirror = Model("Lit Mirror", t, "art/shop/LitMirror.svg", {-1.2f, 2.35f, 0.0f}, 0.42f, 3);
    Entity* fern = Model("Fern", t, "art/shop/Fern.svg", {1.0f, 0.92f, -0.1f}, 0.5f, 4);
    Entity* orchid = Model("Orchid", t, "art/shop/Orchid.svg", {2.1f, 0.95f, -0.1f}, 0.5f, 4);

    auto* settings = holder->AddComponent<Marlow::Trellis::Shop::ShopItemSceneSettings>();
    // Steps back from the point looked at by the given distance along z, with no turn and the room
    // camera's 60 degrees: {-1.2, 1.2, 0} at 4.5 puts the camera at {-1.2, 1.2, -4.5}.
    const auto pose = [](glm::vec3 at, float distance) { return ZoomData(at + glm::vec3(0.0f, 0.0f, -distance), {0, 0, 0}, 60.0f); };
    settings->Set(Item("Data/Shop/Vanity/VanityTable"), {pose({-1.2f, 1.2f, 0.0f}, 4.5f), table, {}});
    settings->Set(Item("Data/Shop/Vanity/Mirror"), {pose({-1.2f, 1.8f, 0.0f}, 4.0f), mirror, {}});
    // The one entry whose last list is not empty: it names the plain mirror, whose place this
    // model takes.
    settings->Set(Item("Data/Shop/Vanity/LitMirror"), {pose({-1.2f, 1.9f, 0.0f}, 4.0f), litMirror, {mirror}});
    settings->Set(Item("Data/Shop/Plants/Fern"), {pose({1.0f, 1.2f, 0.0f}, 4.0f), fern, {}});
    // Aimed at x = 1.6 while the orchid stands at 2.1, so it appears right of the middle.
    settings->Set(Item("Data/Shop/Plants/Orchid"), {pose({1.6f, 1.2f, 0.0f}, 4.5f), orchid, {}});
    return settings;
}

// Built silent: it neither plays on awake nor loops, and waits for the shop controller to start
// it.
Engine::ParticleSystem* BuildSparkles() {
    Entity* entity = Entity::Create("Sparkles");
    // Half a unit nearer to the camera than the models, and with an order above theirs, so the
    // stars appear in front.
    entity->GetTransform()->localPosition = {0.0f, 1.4f, -0.5f};
    auto* particles = entity->AddComponent<Engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.6f;
    // No steady stream; all 40 stars come from the one burst at time 0.
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 40}};
    particles->shape = Engine::ParticleShape::Sphere;
    particles->shapeRadius = 2.0f;
    particles->startSpeed = 0.8f;
    particles->startSize = 0.22f;
    // Longer than the 0.6 second duration, so the stars outlive the emission and are gone 0.9
    // seconds after the start.
    particles->startLifetime = 0.9f;
    particles->startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    particles->colorOverLifetime = true;
    particles->sprite = Art("art/ui/Star.svg");
    particles->sortingOrder = 20;
    return particles;
}

// The x is the centre's distance from the middle of the screen. At -128 and 128, two buttons 236
// wide leave a gap of 20 between them.
EconomyShopCategoryUI* CategoryButton(Transform* parent, const std::string& title, const std::string& category, float x) {
    Entity* entity = UI(title + " Button", parent, {0.5f, 0.0f}, {0.5f, 0.0f}, {236, 96}, {x, 330.0f});
    Engine::UI::Image* face = Picture(entity, "art/ui/Button.svg", true);
    face->preserveAspect = false;
    Marlow::Plinth::UI::Didov* didov = Tappable(entity, face);
    // One entity carries both the plain Button and the video button, over the same face and Didov,
    // so buying with coins and with a video share one place on the screen.
    auto* rv = entity->AddComponent<Marlow::Trellis::Ads::GrayscaleRvButton>();
    rv->Didov = didov;
    rv->RvLocation = "Shop " + title;
    auto* ui = entity->AddComponent<EconomyShopCategoryUI>();
    ui->Title = title;
    ui->BuyButton = entity->GetComponent<Engine::UI::Button>();
    ui->RvButton = rv;
    ui->ShopCategory = Engine::Resources::Load<Marlow::Trellis::Shop::ShopCategory>(category);
    ui->Background = face;
    // Both price icons are loaded here, while the item and price images start blank for the
    // category component to fill.
    ui->CoinSprite = Art("art/shop/Coin.svg");
    ui->VideoSprite = Art("art/shop/Video.svg");
    ui->ItemImage = Picture(UI("Item", entity->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {76, 76}, {52.0f, 2.0f}), "");
    ui->PriceIcon = Picture(UI("Price Icon", entity->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {36, 36}, {112.0f, 4.0f}), "");
    // Stretched over the button but 136 narrower, so 100 wide; shifted by 64 it runs from 132 to
    // 232, just right of the price icon, which ends at 130.
    Entity* price = UI("Price", entity->GetTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {-136.0f, 0.0f}, {64.0f, 4.0f});
    ui->PriceText = Label(price->GetTransform(), "", 28, White, Engine::UI::TextAnchor::MiddleLeft);
    // Anchored to the button's top edge and raised by 24, so the title stands above the face, from
    // 6 to 42 over it.
    Entity* heading = UI("Title", entity->GetTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {236, 36}, {0.0f, 24.0f});
    ui->TitleText = Label(heading->GetTransform(), title, 22);
    return ui;
}

// "+50" for a watched video, beside the balance.
Marlow::Trellis::Ads::ColorTintRvButton* CoinsOffer(Transform* parent) {
    // The centre at 90 and a width of 150 leave 15 at the screen's left, the same margin the money
    // panel has at the right.
    Entity* entity = UI("Coins Offer", parent, {0.0f, 1.0f}, {0.0f, 1.0f}, {150, 64}, {90.0f, -52.0f});
    Engine::UI::Image* face = Picture(entity, "art/ui/Button.svg", true);
    face->preserveAspect = false;
    auto* rv = entity->AddComponent<Marlow::Trellis::Ads::ColorTintRvButton>();
    rv->Didov = Tappable(entity, face);
    rv->Image = face;
    rv->RvLocation = "Coins";
    Picture(UI("Video", entity->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {40, 40}, {32.0f, 2.0f}), "art/shop/Video.svg");
    Entity* amount = UI("Amount", entity->GetTransform(), {0, 0}, {1, 1}, {-60.0f, 0.0f}, {26.0f, 2.0f});
    // Built from the controller's constant, so a change of the amount there changes the label too.
    Label(amount->GetTransform(), "+" + std::to_string(EconomySceneController::CoinsPerVideo), 28, White);
    return rv;
}

// Shows the day in three ways, as a text, a row of icons and a bar, and stores each of them in the
// controller along with the step button.
void BuildDayProgress(Transform* parent, EconomySceneController* controller) {
    // Hangs from the top of the screen, from 90 to 210 below it, just clear of the title, which
    // ends at 87.
    Entity* panel = UI("Day Progress", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {500, 120}, {0.0f, -150.0f});
    Engine::UI::Image* back = Picture(panel, "art/ui/Panel.svg");
    back->preserveAspect = false;
    back->color = {1.0f, 1.0f, 1.0f, 0.85f};
    Entity* heading = UI("Day", panel->GetTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {220, 36}, {130.0f, -28.0f});
    controller->DayText = Label(heading->GetTransform(), "DAY", 24, Ink, Engine::UI::TextAnchor::MiddleLeft);

    // The row runs from 22 to 322 across the panel, the same span as the bar below, and leaves the
    // right side to the step button, which begins at 364.
    Entity* row = UI("Icons", panel->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {300, 44}, {172.0f, -8.0f});
    auto* layout = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->spacing = 6.0f;
    // With the expansion off, the icons keep their spacing of 6 and gather at the left instead of
    // spreading over the row.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::UI::TextAnchor::MiddleLeft;
    auto* icons = panel->AddComponent<Marlow::Trellis::UI::IconDayProgressUI>();
    icons->LayoutGroup = layout;
    icons->IconTemplate = Engine::Resources::Load<Engine::Template>(DayIconTemplatePath);
    controller->DayIcons = icons;

    Entity* track = UI("Bar", panel->GetTransform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {300, 14}, {172.0f, 20.0f});
    Engine::UI::Image* trackImage = Picture(track, "art/ui/White.svg");
    trackImage->preserveAspect = false;
    trackImage->color = {0.93f, 0.80f, 0.86f, 1.0f};
    // Covers the whole track and is a Filled image, so progress is shown by how much of it is
    // drawn while its rectangle stays the same.
    Entity* fillEntity = UI("Fill", track->GetTransform(), {0, 0}, {1, 1}, {0, 0});
    Engine::UI::Image* fill = Picture(fillEntity, "art/ui/White.svg");
    fill->preserveAspect = false;
    fill->color = {0.94f, 0.35f, 0.57f, 1.0f};
    fill->type = Engine::UI::Image::Type::Filled;
    fill->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
    auto* bar = track->AddComponent<Marlow::Trellis::UI::ProgressBar>();
    bar->ProgressHolder = track;
    bar->ProgressFill = fill;
    auto* barUI = panel->AddComponent<Marlow::Trellis::UI::ProgressBarDayProgressUI>();
    barUI->ProgressBar = bar;
    controller->DayBar = barUI;

    controller->StepButton = PlainButton("Step", panel->GetTransform(), "art/ui/Button.svg", {1.0f, 0.5f}, {120, 56},
                                         {-76.0f, 0.0f}, "STEP");
}

// Builds the strip of samples and the reset and confirm buttons above it, and links them to the
// selector and the controller.
void BuildWallpapers(Transform* parent, EconomySceneController* controller) {
    Entity* entity = UI("Wallpapers", parent, {0.5f, 0.0f}, {0.5f, 0.0f}, {520, 120}, {0.0f, 80.0f});
    Engine::UI::Image* back = Picture(entity, "art/ui/Panel.svg");
    back->preserveAspect = false;
    back->color = {1.0f, 1.0f, 1.0f, 0.85f};
    // Wide enough for exactly five samples: 5 * 90 + 4 * 14 = 506.
    Entity* strip = UI("Strip", entity->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {506, 100});
    auto* row = strip->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 14.0f;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    auto* selector = entity->AddComponent<WallpaperSelector>();
    // The holder is the strip, not the panel, so that the samples come under the layout group that
    // spaces them.
    selector->Holder = strip->GetRectTransform();
    selector->ButtonTemplate = Engine::Resources::Load<Engine::Template>(WallpaperTemplatePath);
    controller->Selector = selector;

    // Between the strip and the buy buttons; they slide in from the sides.
    Entity* controlsEntity = UI("Choice", parent, {0.5f, 0.0f}, {0.5f, 0.0f}, {520, 90}, {0.0f, 200.0f});
    Engine::UI::Button* reset = PlainButton("Reset", controlsEntity->GetTransform(), "art/shop/Reset.svg", {0.5f, 0.5f},
                                            {84, 84}, {-200.0f, 0.0f});
    Engine::UI::Button* confirm = PlainButton("Confirm", controlsEntity->GetTransform(), "art/shop/Confirm.svg",
                                              {0.5f, 0.5f}, {84, 84}, {200.0f, 0.0f});
    auto* controls = controlsEntity->AddComponent<Marlow::Trellis::UI::ConfirmCancelControls>();
    controls->resetButton = reset;
    controls->confirmButton = confirm;
    // Selector and controller are given the same controls, so both deal with one pair of buttons.
    selector->Controls = controls;
    controller->Controls = controls;
    // The hint reaches 150 to each side and the buttons begin at 158, so they do not touch.
    Entity* hint = UI("Hint", controlsEntity->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40});
    Label(hint->GetTransform(), "WALLPAPER", 22);
}

// A full-screen panel with a caption, a progress bar and a skip button, all handed to
// EconomySceneAds.
EconomySceneAds* BuildSampleVideo() {
    Entity* root = Entity::CreateUI("Sample Video");
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    // Above the shop's canvas at 0 and below the messages at 60, so a message can still be read
    // over the video.
    canvas->sortingOrder = 50;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    // Halfway between fitting the width and fitting the height, as on the other canvases, so their
    // layouts scale alike.
    scaler->matchWidthOrHeight = 0.5f;
    Entity* shade = UI("Shade", root->GetTransform(), {0, 0}, {1, 1}, {0, 0});
    // Covers the screen with raycasts on, so the shop behind cannot be tapped while the panel is
    // up.
    Engine::UI::Image* dark = Picture(shade, "art/ui/White.svg", true);
    dark->preserveAspect = false;
    dark->color = {0.12f, 0.08f, 0.16f, 0.94f};
    Entity* heading = UI("Heading", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 50}, {0.0f, 110.0f});
    Label(heading->GetTransform(), "SAMPLE VIDEO", 36, White);
    Entity* caption = UI("Caption", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 40}, {0.0f, 60.0f});
    Engine::UI::Text* text = Label(caption->GetTransform(), "", 24, {0.85f, 0.80f, 0.95f, 1.0f});
    Entity* track = UI("Track", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 18}, {0.0f, -10.0f});
    Picture(track, "art/ui/White.svg")->color = {1.0f, 1.0f, 1.0f, 0.25f};
    track->GetComponent<Engine::UI::Image>()->preserveAspect = false;
    Entity* fillEntity = UI("Fill", track->GetTransform(), {0, 0}, {1, 1}, {0, 0});
    Engine::UI::Image* fill = Picture(fillEntity, "art/ui/White.svg");
    fill->preserveAspect = false;
    fill->color = {0.55f, 0.40f, 0.90f, 1.0f};
    fill->type = Engine::UI::Image::Type::Filled;
    fill->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
    Engine::UI::Button* skip = PlainButton("Skip", root->GetTransform(), "art/ui/Button.svg", {0.5f, 0.5f}, {180, 64},
                                           {0.0f, -110.0f}, "SKIP");

    // Placed on an entity of its own, so switching off the panel's entity would not switch off the
    // component that runs it.
    auto* ads = Entity::Create("Ads")->AddComponent<EconomySceneAds>();
    ads->Panel = canvas;
    ads->Bar = fill;
    ads->Caption = text;
    ads->Skip = skip;
    return ads;
}

// One text on the topmost canvas. It starts empty, and AutoDisposeMessage holds the text, canvas
// and group it needs to show a message.
void BuildMessage() {
    Entity* root = Entity::CreateUI("Message");
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = 60;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
    // Lets taps through to the screens underneath, so a message never gets in the way of a button.
    group->blocksRaycasts = false;
    Entity* textEntity = UI("Text", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 60}, {0.0f, 60.0f});
    Engine::UI::Text* text = Label(textEntity->GetTransform(), "", 34, Ink);
    auto* message = root->AddComponent<Marlow::Plinth::UI::AutoDisposeMessage>();
    message->messageText = text;
    message->canvas = canvas;
    message->canvasGroup = group;
}

}  // namespace

void BuildEconomyScene(Engine::Scene& scene) {
    Marlow::Trellis::Shop::RegisterShopItemType();
    RegisterGiftDayCondition();
    // The day icon and wallpaper templates are loaded by path further down, so they have to be
    // registered by then.
    RegisterTemplates();
    // Until this scope ends at the close of the function the new components do not wake, so their
    // fields can be set after AddComponent and in any order.
    Engine::ConstructionScope scope;

    Engine::SpriteRenderer* wall = nullptr;
    BuildRoom(scene, wall);
    Entity* models = Entity::Create("Shop Models", &scene);
    Marlow::Trellis::Shop::ShopItemSceneSettings* sceneSettings = BuildModels(models);

    Entity* root = Entity::CreateUI("Shop UI");
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = 0;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* screen = root->AddComponent<EconomyShopScreen>();
    screen->Canvas = canvas;

    // Created before the widgets because the builders below write what they make straight into its
    // fields.
    auto* controller = Entity::Create("Economy", &scene)->AddComponent<EconomySceneController>();
    controller->ShopUI = screen;
    controller->Wall = wall;

    Entity* title = UI("Title", root->GetTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {200.0f, 70.0f}, {0.0f, -52.0f});
    Label(title->GetTransform(), "SHOP", 44);
    Entity* money = UI("Money", root->GetTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {170, 64}, {-100.0f, -52.0f});
    Engine::UI::Image* pill = Picture(money, "art/ui/Panel.svg");
    pill->preserveAspect = false;
    Picture(UI("Coin", money->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {44, 44}, {32.0f, 0.0f}), "art/shop/Coin.svg");
    // 64 narrower than the panel and shifted by 26, so the number starts at 58, just after the
    // coin, which ends at 54.
    Entity* amount = UI("Amount", money->GetTransform(), {0, 0}, {1, 1}, {-64.0f, 0.0f}, {26.0f, 0.0f});
    controller->MoneyText = Label(amount->GetTransform(), "0", 30, Ink, Engine::UI::TextAnchor::MiddleLeft);
    controller->CoinsOffer = CoinsOffer(root->GetTransform());

    BuildDayProgress(root->GetTransform(), controller);
    CategoryButton(root->GetTransform(), "VANITY", "Data/Shop/Vanity", -128.0f);
    CategoryButton(root->GetTransform(), "PLANTS", "Data/Shop/Plants", 128.0f);
    BuildWallpapers(root->GetTransform(), controller);

    // Sits on the models' entity beside their scene settings, and shares the one shop screen with
    // the economy controller.
    auto* shop = models->AddComponent<GleamShopSceneController>();
    shop->ShopItemSceneSettings = sceneSettings;
    shop->ShopUI = screen;
    shop->ItemBoughtParticleSystem = BuildSparkles();

    BuildSampleVideo();
    BuildMessage();
}
