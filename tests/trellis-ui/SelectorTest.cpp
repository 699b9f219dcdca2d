// Selectors through taps on the engine's input path: sliding in with the first point preselected, locked
// points, reselection, a point unlocked by a watched video, scrolling to the chosen button, and clearing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Plinth/UI/Buttons/ButtonSettings.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Ads/GrayscaleRvButton.h"
#include "Trellis/UI/Controls/ConfirmCancelControls.h"
#include "Trellis/UI/Selectors/BaseSelector.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/TestAdsManager.h"

namespace {

using namespace Marlow::Trellis::UI;
using Marlow::Plinth::UI::Didov;

struct Outfit {
    std::string name;
    SelectorLockType lock = SelectorLockType::None;
    // Equality below and the hash specialisation both look at the name alone, so two outfits with
    // the same name are the same point even when their lock or x differs.
    float x = 0.0f;  // where its button sits in the strip
    std::string Name() const { return name; }
    SelectorLockType LockType() const { return lock; }
    bool operator==(const Outfit& other) const { return name == other.name; }
};

}  // namespace

template <>
struct std::hash<Outfit> {
    // Has to agree with operator==: outfits that compare equal must hash equal, so any field added
    // to one has to be added to the other.
    std::size_t operator()(const Outfit& outfit) const { return std::hash<std::string>{}(outfit.name); }
};

namespace {

// One settings object serves each Didov made here. It has static storage because the components
// keep its address beyond the call that made them.
Marlow::Plinth::UI::ButtonSettings buttonSettings;

// Adds the Image and the Button to the entity before the Didov, then points the Didov at the local
// settings in place of global ones. Called twice per outfit button: for the button itself and for
// its video offer.
Didov* MakeDidov(Engine::Entity* entity) {
    entity->AddComponent<Engine::UI::Image>();
    entity->AddComponent<Engine::UI::Button>();
    Didov* didov = entity->AddComponent<Didov>();
    didov->OverrideGlobalSettings = true;
    didov->CustomSettings = &buttonSettings;
    return didov;
}

// A 60 x 60 button at its outfit's x along the bottom of the strip, with a selection mark and, at its
// top half, a video offer of its own (the RV button).
class OutfitButton : public BaseSelectorButton<Outfit> {
public:
    std::string drawn;

protected:
    // Keeps the name so a test can see which outfit this button was set up with, then places it.
    // With y at 30 and a height of 60, a button centred there covers 0 to 60 above the strip's
    // bottom edge.
    void Setup(const Outfit& outfit) override {
        drawn = outfit.name;
        GetEntity()->GetRectTransform()->anchoredPosition = {outfit.x, 30.0f};
    }
};

// Visible width of the selector. A strip of this width leaves nothing to scroll, so tap positions
// match the outfits' x values directly.
constexpr float SelectorWidth = 400.0f;

class OutfitSelector : public BaseSelector<Outfit, OutfitButton> {
public:
    // The overrides below return this and preselect at the moment they are called, so a test sets
    // both after Build and before it runs SetupDataRoutine.
    std::vector<Outfit> data;
    bool preselect = true;
    // Hook calls in the order they came. The fixture's events list records the public listeners
    // separately, so the two paths can be checked apart.
    std::vector<std::string> calls;

protected:
    std::vector<Outfit> GetAvailableData() override { return data; }
    bool ShouldPreselectFirstAvailableData() override { return preselect; }
    void OnClear() override { calls.push_back("clear"); }
    void OnDataSelected(const Outfit& o) override { calls.push_back("selected " + o.name); }
    void OnLockedDataSelected(const Outfit& o) override { calls.push_back("locked " + o.name); }
};

class SelectorTest : public ::testing::Test {
protected:
    // Builds what the tests share before any selector exists: a fixed screen size for the injected
    // tap positions, an ads manager whose videos the tests finish by hand, and the button template
    // that Build later loads by name.
    SelectorTest() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(800, 600);
        ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
        Engine::Templates::Register("Test/OutfitButton", [](Engine::Transform* parent) {
            Engine::Entity* entity = Engine::Entity::CreateUI("Outfit", parent);
            Engine::RectTransform* rect = entity->GetRectTransform();
            // Anchored to the strip's lower left corner, so the outfit's x is measured straight
            // from the strip's left edge.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->sizeDelta = {60, 60};
            auto* button = entity->AddComponent<OutfitButton>();
            button->Didov = MakeDidov(entity);
            Engine::Entity* mark = Engine::Entity::CreateUI("Selected", entity->GetTransform());
            button->SelectorImage = mark->AddComponent<Engine::UI::Image>();
            // The mark lies over the button, so it must not be a pointer target; otherwise it
            // could be hit in place of the button beneath it. The badge below is treated the same
            // way.
            button->SelectorImage->raycastTarget = false;
            Engine::Entity* offer = Engine::Entity::CreateUI("Watch", entity->GetTransform());
            // Stretches the offer over the upper half of the button, from 30 to 60 of its 60
            // units. A tap at height 10 therefore misses it and a tap at height 50 lands on it.
            offer->GetRectTransform()->anchorMin = {0.0f, 0.5f};
            offer->GetRectTransform()->anchorMax = {1.0f, 1.0f};
            offer->GetRectTransform()->sizeDelta = {0, 0};
            auto* rv = offer->AddComponent<Marlow::Trellis::Ads::GrayscaleRvButton>();
            rv->Didov = MakeDidov(offer);
            button->BaseRvButton = rv;
            Engine::Entity* badge = Engine::Entity::CreateUI("RV Badge", entity->GetTransform());
            button->RvImage = badge->AddComponent<Engine::UI::Image>();
            button->RvImage->raycastTarget = false;
            return entity;
        });
    }

    // The selector along the bottom of the screen; its strip holder `stripWidth` wide.
    void Build(float stripWidth) {
        Engine::ConstructionScope scope;
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* entity = Engine::Entity::CreateUI("Selector", canvas->GetTransform());
        Engine::RectTransform* rect = entity->GetRectTransform();
        // With anchors and pivot in the corner, anchoredPosition is the selector's lower left
        // corner. Y() is thus its bottom edge, and TapOutfit can add its offsets to that value.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {SelectorWidth, 100};
        rect->anchoredPosition = {0, 20};
        Engine::Entity* content = Engine::Entity::CreateUI("Strip", entity->GetTransform());
        Engine::RectTransform* strip = content->GetRectTransform();
        strip->anchorMin = strip->anchorMax = strip->pivot = {0, 0};
        // The scroll range is this width minus SelectorWidth: none at 400, and 600 units for a
        // strip of 1000.
        strip->sizeDelta = {stripWidth, 100};
        auto* scroll = entity->AddComponent<Engine::UI::ScrollRect>();
        scroll->content = strip;
        scroll->vertical = false;
        selector = entity->AddComponent<OutfitSelector>();
        selector->OverrideGlobalSettings = true;
        selector->CustomSettings = &settings;
        selector->Holder = strip;
        selector->ScrollRect = scroll;
        selector->ButtonTemplate = Engine::Resources::Load<Engine::Template>("Test/OutfitButton");
        // Both listeners append to one list, so a test can compare the kind, the outfit and the
        // order of the events in a single check.
        selector->ItemSelected.AddListener([this](Outfit o) { events.push_back("ItemSelected " + o.name); });
        selector->LockedItemSelected.AddListener([this](Outfit o) { events.push_back("LockedItemSelected " + o.name); });
    }

    // Drives a routine to its end by wrapping it in another that sets a flag afterwards. The
    // routine and the flag are passed as parameters, not captured, because a coroutine keeps its
    // parameters in its own frame while captures would die with the temporary lambda.
    void Run(Engine::Routine routine) {
        bool done = false;
        selector->StartCoroutine([](Engine::Routine inner, bool& flag) -> Engine::Routine {
            co_await std::move(inner);
            flag = true;
        }(std::move(routine), done));
        // The limit of 120 steps makes a routine that never ends fail the assertion below instead
        // of hanging the test run.
        for (int i = 0; i < 120 && !done; ++i) app.Step();
        ASSERT_TRUE(done);
    }

    // A tap on the lower half of the outfit's button (the upper half is its video offer).
    void TapOutfit(const Outfit& outfit, bool onOffer = false) {
        // With the selector at its shown place, y is 20 + 10 = 30 on the button or 20 + 50 = 70 on
        // the offer. The x holds only while the selector is at the left edge and the strip is not
        // scrolled.
        const glm::vec2 at{outfit.x, selector->GetEntity()->GetRectTransform()->anchoredPosition.y + (onOffer ? 50.0f : 10.0f)};
        Engine::Input::InjectPointerDown(at);
        Engine::Input::InjectPointerUp(at);
        app.Step();
    }

    bool Marked(const Outfit& outfit) const { return selector->ButtonFor(outfit)->SelectorImage->GetEntity()->activeSelf(); }
    float Y() const { return selector->GetEntity()->GetRectTransform()->anchoredPosition.y; }

    // Declared first, so it is built before the constructor body creates entities and is destroyed
    // after the other members.
    Engine::Application app;
    SelectorSettings settings;
    TestAdsManager* ads = nullptr;
    OutfitSelector* selector = nullptr;
    std::vector<std::string> events;
    // The four outfits sit 100 apart with buttons 60 wide, so none overlap: this one spans 20 to
    // 80 and the last one 320 to 380, all inside the 400 visible units.
    const Outfit dress{"Dress", SelectorLockType::None, 50.0f};
    const Outfit veil{"Veil", SelectorLockType::Progression, 150.0f};
    const Outfit gown{"Gown", SelectorLockType::None, 250.0f};
    const Outfit crown{"Crown", SelectorLockType::RV, 350.0f};
};

TEST_F(SelectorTest, SlidesUpWithTheFirstPointSelectedAndTapsSelectOnlyUnlockedPoints) {
    Build(SelectorWidth);
    selector->data = {dress, veil, gown};
    app.Step();
    EXPECT_EQ(Y(), 20.0f);
    Run(selector->SetupDataRoutine());
    EXPECT_EQ(Y(), 20.0f) << "back at its shown place";
    EXPECT_EQ(selector->ButtonFor(veil)->drawn, "Veil");
    EXPECT_EQ(selector->SelectedData()->name, "Dress");
    EXPECT_TRUE(Marked(dress));

    TapOutfit(veil);
    EXPECT_EQ(selector->SelectedData()->name, "Dress") << "a locked point keeps the selection";
    TapOutfit(gown);
    EXPECT_EQ(selector->SelectedData()->name, "Gown");
    EXPECT_FALSE(Marked(dress));
    EXPECT_TRUE(Marked(gown));
    // Tapping the point that is already selected raises ItemSelected again, which is why Gown
    // appears twice in the list below.
    TapOutfit(gown);
    EXPECT_EQ(events, (std::vector<std::string>{"ItemSelected Dress", "LockedItemSelected Veil", "ItemSelected Gown",
                                                "ItemSelected Gown"}));
    // Setting up clears first, so this hook comes before the one for the preselected outfit.
    EXPECT_EQ(selector->calls.front(), "clear");
}

TEST_F(SelectorTest, AnEmptyListShowsAnEmptyStripAndSelectsNothing) {
    Build(SelectorWidth);
    // The data is left empty while preselect stays true, so the setup has to cope with having no
    // first point to choose.
    Run(selector->SetupDataRoutine());
    EXPECT_EQ(selector->Holder->childCount(), 0);
    EXPECT_FALSE(selector->SelectedData());
    EXPECT_TRUE(events.empty());
}

TEST_F(SelectorTest, AWatchedVideoUnlocksAndSelectsThePointAndAnUnwatchedOneLeavesItLocked) {
    Build(SelectorWidth);
    selector->data = {dress, crown};
    Run(selector->SetupDataRoutine());
    OutfitButton* button = selector->ButtonFor(crown);
    EXPECT_TRUE(button->BaseRvButton->IsEnabled());
    EXPECT_FALSE(selector->ButtonFor(dress)->BaseRvButton->IsEnabled());
    EXPECT_EQ(button->BaseRvButton->RvLocation, "Selector Crown");
    EXPECT_TRUE(button->RvImage->GetEntity()->activeSelf());

    TapOutfit(crown);  // the button itself, not the offer
    EXPECT_EQ(selector->SelectedData()->name, "Dress");
    TapOutfit(crown, true);
    // The video ended without earning the reward, so the point stays locked and its offer must
    // still answer the next tap.
    ads->Finish(false);
    EXPECT_FALSE(button->IsUnlocked());
    TapOutfit(crown, true);
    ads->Finish(true);
    EXPECT_TRUE(button->IsUnlocked());
    // Earning the reward selects the point as well, with no further tap on its button.
    EXPECT_EQ(selector->SelectedData()->name, "Crown");
    EXPECT_FALSE(button->BaseRvButton->IsEnabled());
    EXPECT_FALSE(button->RvImage->GetEntity()->activeSelf());
    // Moves the selection away first, so the check below proves that Crown can be chosen by a tap
    // and is not just still selected.
    TapOutfit(dress);
    TapOutfit(crown);
    EXPECT_EQ(selector->SelectedData()->name, "Crown") << "now selectable by its own taps";
}

TEST_F(SelectorTest, SelectingScrollsTheStripToTheButtonWhenItIsWiderThanTheSelector) {
    struct Case {
        float stripWidth;
        float buttonX;
        float position;
    };
    // The expected position is (x - 200) / (strip width - 400), held within 0 to 1. For a strip of
    // 1000, x = 200 gives 0, x = 500 gives 300 / 600 = 0.5, and x = 2000 gives 3, cut to 1.
    const Case cases[] = {{300.0f, 250.0f, 0.0f},  // narrower: no scroll
                          {1000.0f, SelectorWidth / 2.0f, 0.0f},
                          {1000.0f, 500.0f, 0.5f},
                          {1000.0f, 2000.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("strip " + std::to_string(c.stripWidth) + ", button at " + std::to_string(c.buttonX));
        Build(c.stripWidth);
        const Outfit far{"Far", SelectorLockType::None, c.buttonX};
        selector->data = {far};
        // Without preselection, the SelectData call below is the one thing that can move the
        // strip.
        selector->preselect = false;
        Run(selector->SetupDataRoutine());
        selector->SelectData(far);
        for (int i = 0; i < 30; ++i) app.Step();
        EXPECT_NEAR(selector->ScrollRect->horizontalNormalizedPosition(), c.position, 1e-3f);
        // Removes the whole canvas at once, so the selector from this case is gone before the next
        // pass builds another.
        Engine::Object::DestroyImmediate(selector->GetEntity()->GetTransform()->parent()->GetEntity());
    }
}

TEST_F(SelectorTest, SelectingAPointWithoutAButtonFailsNamingIt) {
    Build(SelectorWidth);
    Run(selector->SetupDataRoutine());
    try {
        selector->SelectData(gown);
        FAIL() << "no error";
    } catch (const Engine::ArgumentError& error) {
        // Looks for the message inside the error text instead of comparing the whole, so text
        // added around it does not break the test.
        EXPECT_NE(std::string(error.what()).find(
                      "You are trying to select this data point (Gown) but there is no button for it in the selector."),
                  std::string::npos);
    }
}

TEST_F(SelectorTest, ClearingHidesTheControlsSlidesBelowAndEmptiesTheStrip) {
    Build(SelectorWidth);
    ConfirmCancelControlsSettings controlSettings;
    {
        Engine::ConstructionScope scope;
        Engine::Entity* holder = Engine::Entity::CreateUI("Controls", selector->GetTransform()->parent());
        auto* controls = holder->AddComponent<ConfirmCancelControls>();
        controls->OverrideGlobalSettings = true;
        controls->CustomSettings = &controlSettings;
        controls->resetButton = Engine::Entity::CreateUI("Reset", holder->GetTransform())->AddComponent<Engine::UI::Button>();
        controls->confirmButton = Engine::Entity::CreateUI("Confirm", holder->GetTransform())->AddComponent<Engine::UI::Button>();
        selector->Controls = controls;
    }
    selector->data = {dress, gown};
    Run(selector->SetupDataRoutine());
    // Puts the controls in their shown state first, so finding the reset button at -300 afterwards
    // means that clearing really hid them.
    selector->Controls->InstantShow();
    Run(selector->ClearDataRoutine());
    EXPECT_EQ(selector->Controls->ResetButton()->GetEntity()->GetRectTransform()->anchoredPosition.x, -300.0f);
    // The selector is 100 high with its pivot at the bottom, so at -100 its top edge just reaches
    // the bottom of the screen.
    EXPECT_EQ(Y(), -100.0f) << "just below its place";
    // One more frame passes before the count, so buttons whose removal waits for the end of a
    // frame are gone too.
    app.Step();
    EXPECT_EQ(selector->Holder->childCount(), 0);
    EXPECT_FALSE(selector->ButtonFor(dress));
}

}  // namespace
