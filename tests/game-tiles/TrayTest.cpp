/*
 * Plays the tray through taps on the board: tapped tiles fly to slots, and a full tray is judged a
 * moment after the last landing. Three of a kind vanish, while a mixed tray goes back to its
 * columns. The tests follow this through the lists selected, matched and returned. The later tests
 * cover the hints, which move on to the next entry when the makeover after a match ends. Waits are
 * in seconds, often with a frame or two of 1/60 to spare.
 */
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Game/Tiles/HapticSettings.h"

namespace TilesTesting {
namespace {

// Adds shorthands for the tray's slots and hints. A hint counts as hidden at alpha 0 and as fully
// shown at HintFadeInAlpha, so the tests judge visibility by alpha alone.
class Tray : public BoardFixture {
protected:
    glm::vec3 SlotPosition(int slot) const { return tray->TilePositions[static_cast<std::size_t>(slot)]->position(); }
    float HintAlpha(int i = 0) const { return tray->hintSprites[static_cast<std::size_t>(i)]->color.a; }
    Engine::Ref<Engine::Sprite> HintSprite(int i = 0) const { return tray->hintSprites[static_cast<std::size_t>(i)]->sprite; }
    // The girl's makeover ends (as her animation's last event does).
    void EndMakeover() {
        girl->AnimationEnded();
        app->Step();
    }
};

TEST_F(Tray, ThreeOfAKindMatchAndVanish) {
    StartLevel({{T::Wax, T::Wax, T::Wax, T::Lipstick}});
    // Taken before the taps so that the later check measures only the increase caused by this
    // match.
    const int poofsBefore = Haptics().PlayCount(HapticSettings::PoofHaptic().hapticType);
    std::vector<Engine::Ref<GameTile>> taken;
    for (int k = 0; k < 3; ++k) {
        // The tile is held before the tap, because afterwards it is no longer its column's top.
        taken.emplace_back(Top(k));
        Tap(k);
    }
    // A slot is taken at the tap, not at the landing: the tray is already full while tiles are
    // still in flight.
    EXPECT_TRUE(tray->IsFull());
    WaitForLanding();
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(taken[static_cast<std::size_t>(slot)]->GetTransform()->position(), SlotPosition(slot));
    EXPECT_TRUE(matched.empty()) << "the judgement waits a moment after the last landing";

    // The pause before a match is 0.15 seconds, nine frames at 60 a second, plus one frame to
    // spare.
    Wait(0.15f + 1.0f / 60.0f);
    EXPECT_EQ(matched, std::vector<TileType>{T::Wax});
    EXPECT_TRUE(tray->ResultTiles().empty());
    EXPECT_EQ(SoundsPlaying("Merge.wav"), 1);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(Haptics().PlayCount(HapticSettings::PoofHaptic().hapticType), poofsBefore + 1);
    EXPECT_TRUE(returned.empty());

    Wait(Settings().PoofAnimationDuration() + 2.0f / 60.0f);
    for (const auto& tile : taken) {
        EXPECT_EQ(tile->GetTransform()->localScale, glm::vec3(0.0f));
        EXPECT_FALSE(tile->GetEntity()->activeInHierarchy()) << "given back to the pool";
    }
    EXPECT_EQ(ColumnCount(3), 1u) << "the board is unchanged";
}

TEST_F(Tray, AMixedTrayIsRejectedWholeAndReturnsLastArrivalFirst) {
    // Column 0 holds two Wax, column 1 a Lipstick.
    StartLevel({{T::Wax, T::Cotton},
                {T::Wax, T::Lipstick}});
    Engine::Ref<GameTile> upperWax = Top(0);
    Tap(0);
    Engine::Ref<GameTile> lowerWax = Top(0);
    Tap(0);
    Engine::Ref<GameTile> lipstick = Top(1);
    // Column 1 holds no Wax, so whichever of its tiles is on top makes the tray a mixed one.
    Tap(1);
    WaitForLanding();
    // A rejection has a longer pause than a match, 0.25 seconds against 0.15, and a second 0.25
    // runs between the error sound and the return.
    Wait(0.25f + 1.0f / 60.0f);
    EXPECT_EQ(SoundsPlaying("Error.wav"), 1);
    EXPECT_TRUE(returned.empty()) << "a pause follows the error sound";
    Wait(0.25f);
    // Returning in reverse order is what restores a column: lowerWax goes back first, so upperWax
    // lands on top of it, as before. Tiles() lists a column from the bottom up.
    const std::vector<Engine::Ref<GameTile>> expectedOrder{lipstick, lowerWax, upperWax};
    EXPECT_EQ(returned, expectedOrder) << "no partial match: all three go back, the last arrival first";
    EXPECT_TRUE(matched.empty());
    EXPECT_EQ(board->Tiles()[0], (std::vector<Engine::Ref<GameTile>>{lowerWax, upperWax})) << "in their former order";
    EXPECT_EQ(Top(1), lipstick.Get());

    // The tray stays full, and taps are refused, until the tiles are home.
    Tap(0);
    EXPECT_EQ(selected.size(), 3u);
    const TilesSettings& s = Settings();
    // Long enough for three staggered starts, one delay each, and then the full flight of the last
    // tile.
    Wait(s.ReturnAnimationDelay() * 3 + s.ReturnAnimationDuration());
    EXPECT_TRUE(tray->ResultTiles().empty());
    for (const auto& tile : expectedOrder)
        EXPECT_EQ(tile->GetTransform()->localPosition, tile->LocalBasePosition()) << tile->GetEntity()->GetName();

    Tap(0, Settings().DistanceBetweenTiles());
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_EQ(selected.back(), upperWax) << "a returned tile is its column's top again";
}

// A rejection shows itself in the pause after its sound: the tray shakes sideways with its tiles in their
// slots and the tiles are tinted; the shake is over when they jump back, at the moment they always did,
// and they come home untinted.
TEST_F(Tray, ARejectedTrayShakesAndTintsItsTilesBeforeTheyJumpBack) {
    StartLevel({{T::Wax, T::Cotton},
                {T::Wax, T::Lipstick}});
    std::vector<Engine::Ref<GameTile>> taken;  // in arrival order, so tile j sits in slot j
    for (int column : {0, 0, 1}) {
        taken.emplace_back(Top(column));
        Tap(column);
    }
    WaitForLanding();
    Engine::Transform* trayTransform = tray->GetTransform();
    const glm::vec3 rest = trayTransform->position();
    const Engine::Color untinted = taken[0]->SpriteRenderer->color;
    // Stops three frames short of the 0.25 second pause, so the tray is seen at rest first and the
    // loop below catches the shake from its start.
    Wait(0.25f - 3.0f / 60.0f);
    ASSERT_EQ(SoundsPlaying("Error.wav"), 0);
    EXPECT_EQ(trayTransform->position(), rest) << "still until the error sound";

    float widest = 0.0f, farthestFromSlot = 0.0f, reddest = 0.0f;
    int frames = 0;
    // Measures frame by frame until the first tile is returned; the limit of 60 frames keeps a
    // tray that never returns its tiles from hanging the test.
    for (; returned.empty() && frames < 60; ++frames) {
        app->Step();
        // The frame that starts the return is not measured, since its tiles may already have left
        // their slots.
        if (!returned.empty()) break;
        widest = std::max(widest, std::abs(trayTransform->position().x - rest.x));
        EXPECT_FLOAT_EQ(trayTransform->position().y, rest.y) << "a sideways shake";
        for (std::size_t slot = 0; slot < taken.size(); ++slot) {
            const glm::vec3 at = tray->TilePositions[slot]->position();
            farthestFromSlot = std::max(farthestFromSlot, glm::distance(taken[slot]->GetTransform()->position(), at));
            const Engine::Color c = taken[slot]->SpriteRenderer->color;
            // Red minus green is 0 for white or grey and grows as the colour shifts to red, so the
            // peak shows how strong the tint became.
            reddest = std::max(reddest, c.r - c.g);
        }
    }
    ASSERT_EQ(returned.size(), 3u);
    EXPECT_GT(widest, 0.05f) << "the tray shakes";
    EXPECT_LT(farthestFromSlot, 1e-4f) << "the tiles shake with it, in their slots";
    EXPECT_GT(reddest, 0.4f) << "the rejected tiles are tinted";
    EXPECT_EQ(trayTransform->position(), rest) << "the shake is over before the tiles jump back";

    const TilesSettings& s = Settings();
    Wait(s.ReturnAnimationDelay() * 3 + s.ReturnAnimationDuration());
    EXPECT_TRUE(tray->ResultTiles().empty());
    for (const auto& tile : taken) {
        EXPECT_EQ(tile->SpriteRenderer->color, untinted) << "home, untinted";
        EXPECT_EQ(tile->GetTransform()->localPosition, tile->LocalBasePosition());
    }
}

TEST_F(Tray, OnlyTheLatestArrivalJudgesAndOnlyAFullTrayIsJudged) {
    StartLevel({{T::Lipstick, T::Lipstick, T::Lipstick}});
    Engine::Ref<GameTile> first = Top(0);
    Tap(0);
    Engine::Ref<GameTile> second = Top(1);
    // The second tap comes before the first landing, so the first tile lands when it is no longer
    // the latest arrival.
    Tap(1);  // the first is still in flight
    WaitForLanding();
    EXPECT_EQ(first->GetTransform()->position(), SlotPosition(0));
    EXPECT_EQ(second->GetTransform()->position(), SlotPosition(1));
    // Far longer than either judgement pause, so a judgement of two tiles would have shown by now.
    Wait(3.0f);
    EXPECT_TRUE(matched.empty());
    EXPECT_TRUE(returned.empty()) << "two tiles in three slots are not judged";
    EXPECT_EQ(tray->ResultTiles().size(), 2u);

    Tap(2);
    WaitForJudgement();
    EXPECT_EQ(matched, std::vector<TileType>{T::Lipstick}) << "the third tile completes the tray: one match";
}

TEST_F(Tray, HintsFollowTheListOneMatchAtATime) {
    const TilesSettings& s = Settings();
    // The first hint asks for Lipstick, which this board lacks, so the first match is bound to
    // differ from the hint.
    StartLevel({{T::Wax, T::Wax, T::Wax, T::Cotton, T::Cotton, T::Cotton}}, {T::Lipstick, T::Wax});
    app->Step();
    EXPECT_EQ(tray->MatchesMade(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(HintSprite(i), s.GetTileSprite(T::Lipstick));
        EXPECT_FLOAT_EQ(HintAlpha(i), s.HintFadeInAlpha()) << "the first hint shows at once";
    }
    // The hints copy the layout of the picture inside the tile template, at their own height.
    const Engine::Transform* picture = tray->GetTileTemplateSpriteRenderer(T::Lipstick)->GetTransform();
    EXPECT_EQ(tray->hintSprites[0]->GetTransform()->localScale, picture->localScale);
    EXPECT_EQ(tray->hintSprites[0]->GetTransform()->localPosition,
              glm::vec3(picture->localPosition.x, 0.0f, picture->localPosition.z));

    // A Wax match advances the list whatever the hint was; the hint hides until the makeover ends.
    for (int k = 0; k < 3; ++k) Tap(k);
    WaitForJudgement();
    ASSERT_EQ(matched.size(), 1u);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
    Tap(3);
    EXPECT_TRUE(selected.size() == 3u) << "no taps while the girl animates";
    EndMakeover();
    // The count goes up once the makeover has ended and the next hint is set up.
    EXPECT_EQ(tray->MatchesMade(), 1);
    EXPECT_EQ(HintSprite(), s.GetTileSprite(T::Wax));
    // Halfway through the fade the alpha must lie strictly between hidden and full; the second
    // half and a spare frame complete it.
    Wait(s.HintFadeInDuration() / 2.0f);
    EXPECT_GT(HintAlpha(), 0.0f);
    EXPECT_LT(HintAlpha(), s.HintFadeInAlpha()) << "later hints fade in";
    Wait(s.HintFadeInDuration() / 2.0f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(HintAlpha(), s.HintFadeInAlpha());

    // A match during a fade-in hides the hint for good: the fade does not bring it back.
    for (int k = 3; k < 6; ++k) Tap(k);
    WaitForJudgement();
    ASSERT_EQ(matched.size(), 2u);
    EndMakeover();  // the list is used up
    EXPECT_EQ(tray->MatchesMade(), 2);
    // Gives a stray fade time to show itself before the alphas are read.
    Wait(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HintAlpha(i), 0.0f) << "no hint after the last one";
}

TEST_F(Tray, AFadeStartedLaterWinsOverOneStillRunning) {
    StartLevel({{T::Wax}}, {T::Wax, T::Cotton});
    app->Step();
    tray->FadeHints(0.0f, 0.0f);
    tray->SetupNextHint(1.0f);  // fading in over a second
    Wait(0.2f);
    tray->FadeHints(0.0f, 0.0f);  // a match hides it at once
    // With the 0.2 seconds before, this runs past the end of the one second fade, so an older fade
    // still writing the alpha would have left the hint visible.
    Wait(1.0f);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

TEST_F(Tray, WithHintsOffNoHintIsShownAndTheListStays) {
    // Set before the level starts, because the first hint is put up as part of the start.
    tray->ShowHints = false;
    const Engine::Ref<Engine::Sprite> before = HintSprite();
    StartLevel({{T::Tiara, T::Tiara, T::Tiara}}, {T::Tiara, T::Wax});
    for (int k = 0; k < 3; ++k) Tap(k);
    WaitForJudgement();
    EndMakeover();
    Wait(1.0f);
    EXPECT_EQ(matched.size(), 1u);
    // Still -1 after a match: with hints off the count does not move, while with hints on it
    // stands at 0 as soon as the level is running.
    EXPECT_EQ(tray->MatchesMade(), -1);
    EXPECT_EQ(HintSprite(), before);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

TEST_F(Tray, AnEmptyHintListShowsNone) {
    StartLevel({{T::Wax}}, {});
    Wait(1.0f);
    // An empty list still brings the count to 0, unlike hints switched off, but there is no entry
    // to show.
    EXPECT_EQ(tray->MatchesMade(), 0);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

}  // namespace
}  // namespace TilesTesting
