// The tally's pictures are asked for during the level at the size they have once it is fully shown, so
// its opening frames (scaling in from smaller) find them made and the shown screen draws them sharp.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Image.h"
#include "tests/game/GameFixture.h"

namespace {

// Draws nothing, like the headless one, but counts as a window: the game asks it for rasters ahead.
class AskedAheadBackend : public Engine::HeadlessRenderBackend {
public:
    explicit AskedAheadBackend(std::map<const Engine::Texture*, glm::vec2>& asked) : asked(asked) {}
    bool IsHeadless() const override { return false; }
    void RasterAhead(const Engine::Texture& texture, glm::vec2 scale) override { asked[&texture] = scale; }

private:
    std::map<const Engine::Texture*, glm::vec2>& asked;
};

TEST_F(GameFixture, TheTallysPicturesAreAskedForDuringTheLevelAtTheSizeTheyAreShownAt) {
    std::map<const Engine::Texture*, glm::vec2> asked;
    Engine::RenderService::Of().UseBackend(std::make_unique<AskedAheadBackend>(asked));
    // The first level was set up before the backend came: the second is set up with it.
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(60);
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    std::set<const Engine::Texture*> tallyPictures;
    for (const Engine::UI::Image* image : Tally().GetEntity()->GetComponentsInChildren<Engine::UI::Image>(true))
        if (image->activeSprite()) tallyPictures.insert(image->activeSprite()->texture());
    ASSERT_GE(tallyPictures.size(), 4u);  // panel, rays, star, button at least
    for (const Engine::Texture* picture : tallyPictures)
        EXPECT_TRUE(asked.count(picture)) << picture->path() << " was not asked for at the level's set-up";

    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(60);  // fully shown
    // The next girl's head is her own picture too (drawn, when she is shown, at her scale): left out.
    tallyPictures.erase(Tally().UnlockProgress->ItemImage->activeSprite()->texture());
    int checked = 0;
    for (const Engine::DrawCommand& command : Engine::RenderService::Of().LastFrame().commands) {
        const Engine::Texture* texture = command.texture;
        if (command.kind != Engine::DrawCommand::Geometry || !tallyPictures.count(texture) || texture->width() <= 0) continue;
        ASSERT_TRUE(asked.count(texture)) << texture->path();
        const float drawn = std::max(command.drawnTextureSize.x / static_cast<float>(texture->width()),
                                     command.drawnTextureSize.y / static_cast<float>(texture->height()));
        EXPECT_NEAR(asked[texture].x / drawn, 1.0f, 0.02f) << texture->path() << " drawn at " << drawn;
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
