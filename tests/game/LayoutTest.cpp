// The main scene's layout on small and large portrait screens and in a landscape window: what the player
// must see and tap is on screen, inside the board's picture, and clear of the HUD; a whole level is
// played through taps on screen at each size.
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Debug/GleamDebugLevelSelector.h"
#include "Game/Girl/GirlController.h"
#include "Game/Girl/GirlTemplates.h"
#include "Game/Levels/GleamLevel.h"
#include "Game/Levels/TapTargets.h"
#include "Game/Tiles/TilesSettings.h"
#include "Game/Scenes/MainScene.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"

namespace {

// A tap area smaller than this (in screen points, either way) is hard to hit with a finger.
constexpr float SmallestTapArea = TapTargets::MinPoints;

std::string Show(const Engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << " x " << r.height << "]";
    return out.str();
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LayoutTest : public GameFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        screenSize = GetParam();
        GameFixture::SetUp();
    }

    Engine::Rect Screen() const {
        return {0.0f, 0.0f, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y)};
    }

    Engine::Rect UIRect(const std::string& entity) const {
        Engine::Entity* found = Engine::FindEntity(entity);
        EXPECT_NE(found, nullptr) << entity;
        return found ? ScreenRect(found->GetRectTransform()) : Engine::Rect{};
    }

    // The HUD's pieces that stay up through play, by name, where they are on screen.
    std::vector<std::pair<std::string, Engine::Rect>> HUD() const {
        std::vector<std::pair<std::string, Engine::Rect>> hud;
        for (const char* name : {"Level Label", "Sound", "Music", "Haptics", "Phase Progress"})
            hud.emplace_back(name, UIRect(name));
        return hud;
    }

    // Column c's tap area on screen, as the board camera shows it.
    Engine::Rect ColumnTapArea(int column) const {
        auto* box = Board().ColumnColliders()[column]->GetEntity()->GetComponent<Engine::BoxCollider>();
        const Engine::Bounds bounds = box->bounds();
        const glm::vec2 a(probe->boardCamera->WorldToScreenPoint({bounds.min().x, bounds.min().y, bounds.center.z}));
        const glm::vec2 b(probe->boardCamera->WorldToScreenPoint({bounds.max().x, bounds.max().y, bounds.center.z}));
        const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The board's mat on screen, as the board camera shows it.
    Engine::Rect MatOnScreen() const {
        Engine::Entity* entity = Engine::FindEntity("Board Mat");
        EXPECT_NE(entity, nullptr);
        if (!entity) return {};
        auto* mat = entity->GetComponent<Engine::SpriteRenderer>();
        glm::vec3 local[4];
        mat->LocalCorners(local);
        const glm::vec2 a(probe->boardCamera->WorldToScreenPoint(mat->GetTransform()->TransformPoint(local[0])));
        const glm::vec2 b(probe->boardCamera->WorldToScreenPoint(mat->GetTransform()->TransformPoint(local[2])));
        const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Every column's tap area and the tray's slots lie in the board's picture, large enough, and clear of
    // the HUD; the columns stand on the mat, and the mat is whole in the board's picture.
    void ExpectBoardUsable(const std::string& what) {
        const Engine::Rect view = probe->boardCamera->pixelRect();
        ASSERT_TRUE(Inside(view, Screen())) << what << ": board view " << Show(view);
        const Engine::Rect mat = MatOnScreen();
        EXPECT_TRUE(Inside(mat, view)) << what << ": the mat " << Show(mat) << " not in " << Show(view);
        const auto hud = HUD();
        // The level checker's measure of a tile's tap area is what the board's camera shows.
        const glm::ivec2 grid = Controller().CurrentLevel()->TilesData.GridSize();
        const TapArea tile = TapTargets::TileTapArea(*Board().tilesSettings, grid, screenSize);
        for (int c = 0; c < static_cast<int>(Board().ColumnColliders().size()); ++c) {
            const Engine::Rect area = ColumnTapArea(c);
            const float tiles = static_cast<float>(Board().Tiles()[static_cast<std::size_t>(c)].size());
            EXPECT_NEAR(area.width, tile.width, 0.5f) << what << ": column " << c;
            EXPECT_NEAR(area.height, tiles * tile.height, 0.5f * tiles) << what << ": column " << c;
            EXPECT_TRUE(Inside(area, view)) << what << ": column " << c << " " << Show(area) << " not in " << Show(view);
            EXPECT_TRUE(Inside(area, mat)) << what << ": column " << c << " " << Show(area) << " off the mat " << Show(mat);
            EXPECT_GE(std::min(area.width, area.height), SmallestTapArea) << what << ": column " << c << " " << Show(area);
            for (const auto& [name, rect] : hud)
                EXPECT_FALSE(Overlap(area, rect))
                    << what << ": column " << c << " " << Show(area) << " under " << name << " " << Show(rect);
        }
        for (std::size_t i = 0; i < Tray().TilePositions.size(); ++i) {
            const glm::vec2 slot(probe->boardCamera->WorldToScreenPoint(Tray().TilePositions[i]->position()));
            EXPECT_TRUE(view.Contains(slot)) << what << ": tray slot " << i << " at " << slot.x << ", " << slot.y;
            for (const auto& [name, rect] : hud)
                EXPECT_FALSE(rect.Contains(slot)) << what << ": tray slot " << i << " under " << name;
        }
    }

    // The girl's face (ear to ear, tiara to chin) on screen, as her camera shows it now.
    Engine::Rect FaceOnScreen() const {
        const Engine::Camera* camera = Engine::FindEntity(GirlCameraName)->GetComponent<Engine::Camera>();
        const Engine::Transform* girl = Girl()->GetTransform();
        const Engine::Rect face = GirlFaceRect();
        const glm::vec2 a(camera->WorldToScreenPoint(girl->TransformPoint({face.x, face.y, 0.0f})));
        const glm::vec2 b(camera->WorldToScreenPoint(girl->TransformPoint({face.x + face.width, face.y + face.height, 0.0f})));
        const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The whole face is in the girl's picture and no piece of the HUD lies on it.
    void ExpectFaceClear(const std::string& what) {
        ASSERT_NE(Girl(), nullptr) << what;
        const Engine::Rect face = FaceOnScreen();
        const Engine::Camera* camera = Engine::FindEntity(GirlCameraName)->GetComponent<Engine::Camera>();
        EXPECT_TRUE(Inside(face, camera->pixelRect())) << what << ": face " << Show(face) << " not in the girl's view "
                                                       << Show(camera->pixelRect());
        for (const auto& [name, rect] : HUD())
            EXPECT_FALSE(Overlap(face, rect)) << what << ": " << name << " " << Show(rect) << " covers the face " << Show(face);
    }

    // Loads this level of the series and waits for its play phase.
    bool Load(Marlow::Trellis::Levels::Level* level) {
        if (!RunUntil([&] { return !Controller().IsChangingPhase(); })) return false;
        Controller().LoadLevel(level, false);
        if (!RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); })) return false;
        app->RunFrames(30);  // the cameras settle on the new board
        return true;
    }
};

TEST_P(LayoutTest, HudOnScreenWithoutOverlaps) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    const auto hud = HUD();
    for (std::size_t i = 0; i < hud.size(); ++i) {
        EXPECT_TRUE(Inside(hud[i].second, Screen())) << hud[i].first << " " << Show(hud[i].second);
        EXPECT_GT(hud[i].second.width, 0.0f) << hud[i].first;
        for (std::size_t j = i + 1; j < hud.size(); ++j)
            EXPECT_FALSE(Overlap(hud[i].second, hud[j].second))
                << hud[i].first << " " << Show(hud[i].second) << " overlaps " << hud[j].first << " " << Show(hud[j].second);
    }
    // Every entry of the debug level menu is on screen when it is open.
    auto* selector = Engine::FindObjectOfType<GleamDebugLevelSelector>();
    ASSERT_NE(selector, nullptr);
    selector->DevMenu->SetActive(true);
    ASSERT_FALSE(selector->Buttons().empty());
    for (const auto& button : selector->Buttons()) {
        const Engine::Rect entry = ScreenRect(button->GetEntity()->GetRectTransform());
        EXPECT_TRUE(Inside(entry, Screen())) << button->GetEntity()->GetName() << " " << Show(entry);
    }
    selector->DevMenu->SetActive(false);
    // The girl's picture and the board's share the screen without covering each other.
    const Engine::Camera* girlCamera = Engine::FindEntity(GirlCameraName)->GetComponent<Engine::Camera>();
    EXPECT_FALSE(Overlap(girlCamera->pixelRect(), probe->boardCamera->pixelRect()));
}

TEST_P(LayoutTest, AWholeLevelThroughTapsAndTheNextLevelButtonOnScreen) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->RunFrames(30);
    ExpectBoardUsable("level 1");
    ExpectFaceClear("level 1");
    ASSERT_TRUE(ClearBoard()) << "every tap at a column's place on screen takes its top tile";
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(40);  // the tally animates in
    ExpectFaceClear("the tally");

    const Engine::Rect next = ScreenRect(Tally().NextLevelButton->GetEntity()->GetRectTransform());
    EXPECT_TRUE(Inside(next, Screen())) << "next-level button " << Show(next);
    auto* panel = static_cast<Engine::RectTransform*>(Tally().NextLevelButton->GetTransform()->parent());
    EXPECT_TRUE(Inside(ScreenRect(panel), Screen())) << "the tally panel " << Show(ScreenRect(panel));
    for (const auto& [name, rect] : HUD())
        if (name != "Phase Progress" && name != "Level Label")  // under the panel's dim, not tappable anyway
            EXPECT_FALSE(Overlap(next, rect)) << "next-level button " << Show(next) << " over " << name << " " << Show(rect);
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1);
    EXPECT_EQ(Label(), "LEVEL 2");
}

// The series' widest board, its tallest, its largest (columns times rows) and its smallest fit as well
// as the first, each on a mat of its own size.
TEST_P(LayoutTest, TheLargestAndSmallestBoardsOfTheSeriesFitTheBoardsPictureAndTheirMat) {
    auto* series = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries();
    ASSERT_NE(series, nullptr);
    GleamLevel *widest = nullptr, *tallest = nullptr, *largest = nullptr, *smallest = nullptr;
    auto grid = [](GleamLevel* level) { return level->TilesData.GridSize(); };
    for (const auto& entry : series->GetLevels()) {
        auto* level = dynamic_cast<GleamLevel*>(entry.Get());
        if (!level) continue;
        if (!widest || grid(level).x > grid(widest).x) widest = level;
        if (!tallest || grid(level).y > grid(tallest).y) tallest = level;
        if (!largest || grid(level).x * grid(level).y > grid(largest).x * grid(largest).y) largest = level;
        if (!smallest || grid(level).x * grid(level).y < grid(smallest).x * grid(smallest).y) smallest = level;
    }
    ASSERT_NE(widest, nullptr);
    for (GleamLevel* level : {widest, tallest, largest, smallest}) {
        ASSERT_TRUE(Load(level)) << level->GetName();
        ASSERT_EQ(Controller().CurrentLevel(), level);
        const glm::ivec2 size = grid(level);
        ExpectBoardUsable(level->GetName() + " (" + std::to_string(size.x) + " x " + std::to_string(size.y) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(TapTargets::Screens),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
