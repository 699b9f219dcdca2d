// Transition lists read from content files: every kind by its type name with its fields, and the
// errors that name the file and the field when a list is wrong.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TempContent.h"
#include "Trellis/Transitions/FlashEffectTransition.h"
#include "Trellis/Transitions/TransitionDriverAsset.h"
#include "Trellis/Transitions/TransitionKinds.h"
#include "Trellis/Transitions/VirtualCameraBlendTransition.h"
#include "Trellis/Transitions/VirtualCameraTransition.h"
#include "Trellis/Transitions/ZoomableTransition.h"

using namespace Marlow::Trellis::Transitions;

namespace {

// Gives each test an empty content folder as the content root. An asset written as "Phases/Intro"
// lands in Resources/Phases/Intro.json and is loaded by that same short path.
class TransitionContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Comes before any load, because the lists pick their transitions by registered type name.
        RegisterTransitionKinds();
        Engine::Resources::SetContentRoot(content.Root());
    }
    // Declared first and so destroyed last: the folder is still there while the application shuts
    // down.
    TempContent content;
    Engine::Application app;
    Engine::LogCapture log;
};

TEST_F(TransitionContentTest, AListNamesEachKindByItsTypeAndGivesItsFields) {
    // This file and the next are what the list refers to by path, so they have to be in place
    // before the list is loaded.
    content.WriteAsset("Data/Cameras/Close", R"({"type": "ResourceableAddressObject"})");
    content.WriteAsset("Data/Transitions/Quick", R"({"type": "FlashEffectSettings", "inDuration": 0.1})");
    content.WriteAsset("Phases/Intro", R"({
        "type": "TransitionDriverAsset",
        "ExecuteSequential": true,
        "Transitions": [
            {"type": "VirtualCameraTransition", "Camera": {"CameraAddress": "Data/Cameras/Close"}},
            {"type": "VirtualCameraBlendTransition", "Blends": [
                {"To": "Tally", "Blend": {"Style": "EaseOut", "Time": 0.3}},
                {"To": "Default", "Blend": {"Style": "Custom", "Time": 1, "CustomCurve": [[0, 0], [0.5, 0.9], [1, 1]]}}]},
            {"type": "FlashEffectTransition", "OverrideDefaults": true, "Settings": "Data/Transitions/Quick"},
            {"type": "ZoomableTransition", "HasCustomZoom": true, "Duration": 2,
             "ZoomData": {"Position": [1, 2, -8], "Rotation": [10, 0, 0], "FieldOfView": 40}}
        ]})");
    auto asset = Engine::Resources::Load<TransitionDriverAsset>("Phases/Intro");
    ASSERT_TRUE(asset);
    const TransitionDriver& driver = asset->Driver;
    EXPECT_TRUE(driver.ExecuteSequential);
    ASSERT_EQ(driver.Transitions.size(), 4u);

    // The cast gives null for another kind, so it checks both that the type name made the right
    // class and that the list kept its order. The same holds for the three casts below.
    auto* camera = dynamic_cast<VirtualCameraTransition*>(driver.Transitions[0].get());
    ASSERT_NE(camera, nullptr);
    // Compares pointers, not contents: the reference in the list must resolve to the same shared
    // object that a direct load of that path returns.
    EXPECT_EQ(camera->Camera.CameraAddress.Get(),
              Engine::Resources::Load<Marlow::Plinth::ResourceableAssets::ResourceableAddressObject>("Data/Cameras/Close")
                  .Get());

    auto* blends = dynamic_cast<VirtualCameraBlendTransition*>(driver.Transitions[1].get());
    ASSERT_NE(blends, nullptr);
    ASSERT_EQ(blends->Blends.size(), 2u);
    EXPECT_EQ(blends->Blends[0].ToName, "Tally");
    EXPECT_EQ(blends->Blends[0].Blend.style, Engine::BlendStyle::EaseOut);
    EXPECT_FLOAT_EQ(blends->Blends[0].Blend.time, 0.3f);
    EXPECT_EQ(blends->Blends[1].Blend.style, Engine::BlendStyle::Custom);
    ASSERT_EQ(blends->Blends[1].Blend.customCurve.size(), 3u);
    // Curve points are [x, y] pairs, so the middle one, [0.5, 0.9], has y 0.9.
    EXPECT_FLOAT_EQ(blends->Blends[1].Blend.customCurve[1].y, 0.9f);
    // The target is kept as a name and looked up on request. Nothing is booted here, so the list
    // loads without error although the camera cannot be found.
    EXPECT_EQ(blends->Blends[1].Target(), nullptr) << "no such camera in any loaded scene";

    auto* flash = dynamic_cast<FlashEffectTransition*>(driver.Transitions[2].get());
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->OverrideDefaults);
    ASSERT_TRUE(flash->Settings);
    // 0.1 stands only in the Quick file, so reading it here shows that the settings path was
    // followed.
    EXPECT_FLOAT_EQ(flash->Settings->InDuration(), 0.1f);

    auto* zoom = dynamic_cast<ZoomableTransition*>(driver.Transitions[3].get());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->HasCustomZoom);
    EXPECT_FLOAT_EQ(zoom->Duration, 2.0f);
    // Exact comparison is fine because small whole numbers have no rounding in a float.
    EXPECT_EQ(zoom->ZoomData.Position, glm::vec3(1, 2, -8));
    EXPECT_FLOAT_EQ(zoom->ZoomData.FieldOfView, 40.0f);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

// Each case: a list element that is wrong, and what the error must say besides the file.
struct BadElement {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits
    // (GoogleTest refuses spaces and dashes).
    const char* name;
    const char* element;
    // A fragment to be found anywhere in the message, so the wording around it may change.
    const char* complaint;
};

// Only TransitionContentTest brings in ::testing::Test; WithParamInterface adds just the
// parameter, so there is a single test base and the fixture's SetUp is reused as it is.
class BadTransitionContentTest : public TransitionContentTest, public ::testing::WithParamInterface<BadElement> {};

TEST_P(BadTransitionContentTest, IsRefusedWithAnErrorNamingTheFileAndTheProblem) {
    // The first piece is wrapped in std::string because two character pointers cannot be added.
    // The element becomes the only entry of an otherwise valid list, so any error must come from
    // it.
    content.WriteAsset("Phases/Broken", std::string(R"({"type": "TransitionDriverAsset", "Transitions": [)") +
                                            GetParam().element + "]}");
    // One bad element refuses the whole asset; the list is not loaded with that element left out.
    EXPECT_FALSE(Engine::Resources::Load<TransitionDriverAsset>("Phases/Broken"));
    // Exactly one error, so a single mistake is not reported again at each level of loading.
    // Stopping here also keeps back() below from being called on an empty log.
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find("Phases/Broken"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().complaint), std::string::npos) << message;
}

// Each element breaks one rule: 600 and -1 fall outside 0 to 60 seconds, the curve point [2, 1]
// has an x above 1, 400 is not below 180, and "To" is a number where a name belongs. For an
// unknown kind or style the message must repeat the offending word. The lambda at the end names
// each test after its case, so a failure shows which element it was.
INSTANTIATE_TEST_SUITE_P(
    Elements, BadTransitionContentTest,
    ::testing::Values(
        BadElement{"UnknownKind", R"({"type": "FadeTransition"})", "FadeTransition"},
        BadElement{"BlendTooLong", R"({"type": "VirtualCameraBlendTransition", "Blends": [{"To": "A", "Blend": {"Time": 600}}]})",
                   "0 to 60 seconds"},
        BadElement{"UnknownStyle", R"({"type": "VirtualCameraBlendTransition", "Blends": [{"To": "A", "Blend": {"Style": "Wobble"}}]})",
                   "Wobble"},
        BadElement{"CameraNotNamed", R"({"type": "VirtualCameraBlendTransition", "Blends": [{"To": 3}]})",
                   "the name of a virtual camera's entity"},
        BadElement{"CurveOutOfRange", R"({"type": "VirtualCameraBlendTransition", "Blends": [{"To": "A", "Blend": {"Style": "Custom", "CustomCurve": [[0, 0], [2, 1]]}}]})",
                   "each 0 to 1"},
        BadElement{"NegativeZoom", R"({"type": "ZoomableTransition", "Duration": -1})", "0 to 60 seconds"},
        BadElement{"WideLens", R"({"type": "ZoomableTransition", "ZoomData": {"FieldOfView": 400}})", "below 180"}),
    [](const ::testing::TestParamInfo<BadElement>& info) { return std::string(info.param.name); });

}  // namespace
