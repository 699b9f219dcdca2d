/*
 * Checks tweens that count a number in a text and tweens that move the edges of a UI rectangle.
 * Each test starts a tween, steps the application by whole frames and reads the text or the
 * offsets while it runs or after it ends. The frame counts are chosen to land midway or well past
 * the end, so they depend on the durations passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "Plinth/TweenExtensions.h"

using namespace Marlow::Plinth::TweenExtensions;

namespace {

class TweenExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    Engine::Application app;
};

TEST_F(TweenExtensionsTest, TweenCountShowsTheStartAtOnceAndRoundsHalvesToEven) {
    auto* text = Engine::Entity::CreateUI("Counter")->AddComponent<Engine::UI::Text>();
    Engine::Tween tween = TweenCount(text, 0, 10, 1.0f, "{0} coins");
    EXPECT_EQ(text->text, "0 coins");
    // Steps through 2.5 and 3.5 exactly, then ends at 10.
    tween.SetEase([](float t) { return t < 0.5f ? 0.25f : (t < 1.0f ? 0.35f : 1.0f); });
    std::vector<std::string> shown;
    for (int frame = 0; frame < 70; ++frame) {
        app.Step();
        // Keeps a text only when it differs from the last one, so the list holds the changes and
        // not 70 entries.
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2 coins", "4 coins", "10 coins"}));
}

TEST_F(TweenExtensionsTest, TweenCountCountsDownAndStopsWithItsText) {
    Engine::Entity* entity = Engine::Entity::CreateUI("Counter");
    auto* text = entity->AddComponent<Engine::UI::Text>();
    Engine::Tween tween = TweenCount(text, 50, 20, 0.5f);
    EXPECT_EQ(text->text, "50");
    app.RunFrames(40);
    EXPECT_EQ(text->text, "20");

    EXPECT_FALSE(tween.IsActive()) << "a finished count is gone";

    Engine::Tween counting = TweenCount(text, 0, 100, 1.0f);
    app.RunFrames(10);
    ASSERT_TRUE(counting.IsPlaying());
    // Destroyed while the count is still running, which the assertion above makes sure of;
    // otherwise the last check would pass for a finished tween.
    Engine::Object::Destroy(entity);
    app.RunFrames(10);
    EXPECT_FALSE(counting.IsActive()) << "the count dies with its text and writes nothing more";
}

TEST_F(TweenExtensionsTest, InsetTweensMoveOneEdgeEach) {
    Engine::RectTransform* rt = Engine::Entity::CreateUI("Panel")->GetRectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // The y values are set to 7 and -9 so that a tween writing the whole offset, and not just x,
    // would be caught at the end.
    rt->SetOffsetMin({0, 7});
    rt->SetOffsetMax({0, -9});
    TweenOffsetMinX(rt, 40.0f, 0.5f);
    TweenOffsetMaxX(rt, 25.0f, 0.5f);
    app.RunFrames(15);
    const float midLeft = rt->offsetMin().x;
    EXPECT_GT(midLeft, 0.0f);
    EXPECT_LT(midLeft, 40.0f);
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 40.0f);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -25.0f) << "the right inset is the negated upper-right offset";
    EXPECT_FLOAT_EQ(rt->offsetMin().y, 7.0f);
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -9.0f);
}

TEST_F(TweenExtensionsTest, SnappingInsetsTakeWholeValues) {
    Engine::RectTransform* rt = Engine::Entity::CreateUI("Panel")->GetRectTransform();
    rt->SetOffsetMin({0, 0});
    TweenOffsetMinX(rt, 10.0f, 1.0f, true);
    for (int frame = 0; frame < 70; ++frame) {
        app.Step();
        const float x = rt->offsetMin().x;
        // The cast drops any fraction, so the two sides are equal only for a whole number.
        EXPECT_EQ(x, static_cast<float>(static_cast<int>(x))) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 10.0f);
}

}  // namespace
