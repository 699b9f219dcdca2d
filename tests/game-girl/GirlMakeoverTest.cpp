// Every tool's makeover on the real content: it shows its tool working on her, plays its sounds, ends with
// AnimationEnded in a bounded time and leaves its visible result, and it can be played again.
#include <string>
#include <vector>

#include "tests/game-girl/GirlFixture.h"

namespace {

const std::string Face = "Rig/HeadPivot/";

struct Makeover {
    TileType type;
    std::string tool;                  // the prop under Rig/HeadPivot/Tools
    std::vector<std::string> appears;  // layers hidden before, shown after
    std::vector<std::string> clears;   // layers shown before, hidden after
    std::string sound;                 // one of the sounds it plays
};

const std::vector<Makeover> Makeovers = {
    {TileType::Wax, "Wax", {}, {Face + "Moustache"}, "SFX/MakeoverWax"},
    {TileType::Tweezers, "Tweezers", {}, {Face + "Dirty_Eyebrows_L", Face + "Dirty_Eyebrows_R"}, "SFX/MakeoverTweezers"},
    {TileType::Cotton, "Cotton", {},
     {Face + "Dirty_Cheeks_L", Face + "Dirty_Cheeks_R", Face + "Dirty_Eyes_L", Face + "Dirty_Eyes_R", Face + "Dirty_Lipstick"},
     "SFX/MakeoverBrush"},
    {TileType::Lipstick, "Lipstick", {Face + "Lipstick"}, {}, "SFX/MakeoverBrush"},
    {TileType::Eyeshadow, "Eyeshadow", {Face + "Eyeshadow_L", Face + "Eyeshadow_R"}, {}, "SFX/MakeoverBrush"},
    {TileType::Blush, "Blush", {Face + "Blush_L", Face + "Blush_R"}, {}, "SFX/MakeoverBrush"},
    {TileType::Hairstyle, "Hairstyle", {Face + "HairStyled"}, {Face + "HairFront"}, "SFX/MakeoverSpray"},
    {TileType::Necklace, "Sparkle", {"Rig/Necklace"}, {}, "SFX/Sparkle"},
    {TileType::Earrings, "Sparkle", {Face + "Earrings"}, {}, "SFX/Sparkle"},
    {TileType::Tiara, "Sparkle", {Face + "Tiara"}, {}, "SFX/Sparkle"},
};

class GirlMakeoverTest : public GirlFixture {
protected:
    // Plays the makeover to its end; returns the frames it took (or the limit when it never ended).
    int Play(GirlController* girl, TileType type, bool* toolSeen = nullptr, const std::string& tool = {}) {
        girl->PlayMatchAnimation(type);
        return RunUntil(
            [&] {
                if (toolSeen && Shows(girl, Face + "Tools/" + tool)) *toolSeen = true;
                return !girl->AnimationPlaying;
            },
            MaxFrames);
    }

    static constexpr int MaxFrames = 240;  // 4 s
};

TEST_F(GirlMakeoverTest, EachMakeoverShowsItsToolEndsInTimeAndLeavesOnlyItsResult) {
    for (const Makeover& m : Makeovers) {
        SCOPED_TRACE(TileTypeName(m.type));
        GirlController* girl = Spawn();
        ASSERT_NE(girl, nullptr);
        auto* spy = girl->GetEntity()->AddComponent<SoundSpy>();
        int done = 0;
        girl->OnAnimationDone.AddListener([&] { ++done; });
        for (const auto& layer : m.appears) EXPECT_FALSE(Shows(girl, layer)) << layer << " before";
        for (const auto& layer : m.clears) EXPECT_TRUE(Shows(girl, layer)) << layer << " before";

        bool toolSeen = false;
        const int frames = Play(girl, m.type, &toolSeen, m.tool);

        EXPECT_FALSE(girl->AnimationPlaying) << "never reported its end";
        EXPECT_EQ(done, 1);
        EXPECT_GE(frames, 72) << "shorter than 1.2 s";
        EXPECT_LE(frames, 126) << "longer than 2.1 s";
        EXPECT_TRUE(toolSeen) << m.tool << " never shown";
        for (const auto& layer : m.appears) EXPECT_TRUE(Shows(girl, layer)) << layer << " after";
        for (const auto& layer : m.clears) EXPECT_FALSE(Shows(girl, layer)) << layer << " after";
        for (const Makeover& other : Makeovers) {
            if (other.type == m.type) continue;
            for (const auto& layer : other.appears) EXPECT_FALSE(Shows(girl, layer)) << layer << " changed too";
            for (const auto& layer : other.clears) EXPECT_TRUE(Shows(girl, layer)) << layer << " changed too";
        }

        bool soundPlayed = false;
        for (const auto& s : spy->sounds) {
            EXPECT_TRUE(s.playing) << s.asset << " did not reach the sound-effect manager";
            soundPlayed = soundPlayed || s.asset == m.sound;
        }
        EXPECT_TRUE(soundPlayed) << m.sound;

        // The tool has gone once she is done.
        RunUntil([] { return false; }, 10);
        EXPECT_FALSE(Shows(girl, Face + "Tools/" + m.tool)) << m.tool << " left on screen";
        Engine::Object::Destroy(girl->GetEntity());
        app->Step();
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0);
}

TEST_F(GirlMakeoverTest, AllMakeoversInARowKeepEveryResultAndARepeatedOneStillEnds) {
    GirlController* girl = Spawn("Zoe");
    ASSERT_NE(girl, nullptr);
    for (const Makeover& m : Makeovers) ASSERT_LT(Play(girl, m.type), MaxFrames) << TileTypeName(m.type);
    // A level may hold the same tool twice: the second match ends too and undoes nothing.
    ASSERT_LT(Play(girl, TileType::Wax), MaxFrames);
    ASSERT_LT(Play(girl, TileType::Lipstick), MaxFrames);
    RunUntil([] { return false; }, 10);
    for (const Makeover& m : Makeovers) {
        for (const auto& layer : m.appears) EXPECT_TRUE(Shows(girl, layer)) << layer;
        for (const auto& layer : m.clears) EXPECT_FALSE(Shows(girl, layer)) << layer;
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
