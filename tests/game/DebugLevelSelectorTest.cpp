// The debug level menu of the main scene, driven through the input path: F2 opens it, a press on a
// level's entry starts that level, and a choice made while a change of phase runs is refused.
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/ConstructionScope.h"

#include "engine/input/Key.h"
#include "Game/Debug/GleamDebugLevelSelector.h"
#include "Game/Levels/GleamLevel.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/Levels/IPhaseComponentController.h"
#include "Trellis/Levels/PhaseComponent.h"

namespace {

class DebugLevelSelectorTest : public GameFixture {
protected:
    GleamDebugLevelSelector& Selector() const { return *Engine::FindObjectOfType<GleamDebugLevelSelector>(); }
    bool MenuOpen() const { return Selector().DevMenu->activeInHierarchy(); }

    GleamLevel* SeriesLevel(int index) const {
        auto* series = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries();
        return dynamic_cast<GleamLevel*>(series->GetLevels().at(static_cast<std::size_t>(index)).Get());
    }

    void PressF2() {
        Engine::Input::InjectKey(Engine::Key::F2, true);
        app->Step();
        Engine::Input::InjectKey(Engine::Key::F2, false);
        app->Step();
    }

    // The middle of the menu's entry labelled with this level's name, on screen.
    glm::vec2 EntryOnScreen(const Marlow::Trellis::Levels::Level& level) const {
        for (const auto& button : Selector().Buttons()) {
            auto* text = button->GetEntity()->GetComponentInChildren<Engine::UI::Text>(true);
            if (text && text->text == level.GetName()) return ScreenRect(button->GetEntity()->GetRectTransform()).center();
        }
        ADD_FAILURE() << "no entry for " << level.GetName();
        return {-1.0f, -1.0f};
    }

    // The board's columns, bottom tile first.
    std::vector<std::vector<TileType>> BoardColumns() const {
        std::vector<std::vector<TileType>> columns;
        for (const auto& column : Board().Tiles()) {
            columns.emplace_back();
            for (const auto& tile : column) columns.back().push_back(tile->Type);
        }
        return columns;
    }

    // The columns a layout makes: built from the bottom row up, Empty cells closed up.
    static std::vector<std::vector<TileType>> ExpectedColumns(const TilesData& data) {
        const glm::ivec2 size = data.GridSize();
        std::vector<std::vector<TileType>> columns(static_cast<std::size_t>(size.x));
        for (int x = 0; x < size.x; ++x)
            for (int y = size.y - 1; y >= 0; --y)
                if (data.GetCell(x, y) != TileType::Empty) columns[static_cast<std::size_t>(x)].push_back(data.GetCell(x, y));
        return columns;
    }

    // Taps (column numbers, in order) that take `count` tiles off the board, all of one type when `same`,
    // not all of one type otherwise; empty when the board has no such taps.
    std::vector<int> TapsTaking(std::size_t count, bool same) const {
        std::vector<std::vector<TileType>> columns = BoardColumns();
        std::vector<int> taps;
        std::vector<TileType> taken;
        std::function<bool()> search = [&] {
            if (taken.size() == count) {
                const bool allSame = std::all_of(taken.begin(), taken.end(), [&](TileType t) { return t == taken[0]; });
                return allSame == same;
            }
            for (std::size_t x = 0; x < columns.size(); ++x) {
                if (columns[x].empty()) continue;
                taken.push_back(columns[x].back());
                columns[x].pop_back();
                taps.push_back(static_cast<int>(x));
                if (search()) return true;
                taps.pop_back();
                columns[x].push_back(taken.back());
                taken.pop_back();
            }
            return false;
        };
        return search() ? taps : std::vector<int>{};
    }

    // The tiles shown under the board: neither parked in the pool nor hidden.
    std::size_t TilesShownOnTheBoard() const {
        std::size_t shown = 0;
        Engine::Transform* board = Board().GetTransform();
        for (int i = 0; i < board->childCount(); ++i) {
            Engine::Entity* child = board->GetChild(i)->GetEntity();
            if (child->activeInHierarchy() && child->GetComponent<GameTile>()) ++shown;
        }
        return shown;
    }

    static std::size_t TileCount(const std::vector<std::vector<TileType>>& columns) {
        std::size_t n = 0;
        for (const auto& column : columns) n += column.size();
        return n;
    }
};

// A level chosen while the tray holds tiles or judges them: the judgement is dropped with the old level,
// the tray starts empty and the tiles it held go back to the pool, so the new board is exactly the chosen
// layout and can be cleared.
TEST_F(DebugLevelSelectorTest, ALevelChosenWhileTheTrayIsBusyStartsWithAnEmptyTrayAndAClearableBoard) {
    enum class Moment { Filling, Landed, Returned };
    struct Case {
        const char* name;
        bool match;
        Moment moment;
    };
    const Case cases[] = {
        {"two tiles in the tray", false, Moment::Filling},
        {"in the pause before a match", true, Moment::Landed},
        {"in the pause before a rejection", false, Moment::Landed},
        {"while the rejected tiles jump back", false, Moment::Returned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        Engine::LogCapture log;
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
        const std::size_t slots = Tray().TilePositions.size();
        const std::vector<int> taps = TapsTaking(c.moment == Moment::Filling ? slots - 1 : slots, c.match);
        ASSERT_FALSE(taps.empty());
        int returned = 0;
        Tray().OnTileReturned.AddListener([&](GameTile*) { ++returned; });
        for (int column : taps) {
            TapAt(probe->ColumnScreenPosition(column));
            app->RunFrames(2);
        }
        ASSERT_EQ(Tray().ResultTiles().size(), taps.size());
        Engine::Transform* lastTile = Tray().ResultTiles().back()->GetTransform();
        const glm::vec3 lastSlot = Tray().TilePositions[taps.size() - 1]->position();
        ASSERT_TRUE(RunUntil([&] { return glm::distance(lastTile->position(), lastSlot) < 1e-3f; }))
            << "the last tile lands in its slot";
        if (c.moment == Moment::Returned) {
            ASSERT_TRUE(RunUntil([&] { return returned > 0; }));
        }
        EXPECT_EQ(Tray().ResultTiles().size(), taps.size()) << "the tray is still busy when the level is chosen";

        PressF2();
        TapAt(EntryOnScreen(*SeriesLevel(4)));
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
        app->RunFrames(90);  // longer than any of the old tray's waits
        ASSERT_EQ(Controller().CurrentLevel(), SeriesLevel(4));
        EXPECT_TRUE(Tray().ResultTiles().empty());
        const auto expected = ExpectedColumns(SeriesLevel(4)->TilesData);
        EXPECT_EQ(BoardColumns(), expected) << "no tile of the old level on the new board";
        EXPECT_EQ(TilesShownOnTheBoard(), TileCount(expected)) << "the old tray's tiles are gone";
        ASSERT_NE(Girl(), nullptr);
        EXPECT_FALSE(Girl()->AnimationPlaying) << "the old level's match was not made in the new one";
        ASSERT_TRUE(ClearBoard());
        ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
}


TEST_F(DebugLevelSelectorTest, F2OpensTheMenuAndAPressOnAnEntryStartsThatLevel) {
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
    ASSERT_FALSE(MenuOpen());
    auto* series = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries();
    ASSERT_GE(Selector().Buttons().size(), static_cast<std::size_t>(series->LevelCount()))
        << "an entry for every level of the series";

    PressF2();
    ASSERT_TRUE(MenuOpen());
    GleamLevel* chosen = SeriesLevel(4);
    ASSERT_NE(chosen, nullptr);
    const glm::vec2 entry = EntryOnScreen(*chosen);
    EXPECT_TRUE(Engine::Rect({0.0f, 0.0f, 540.0f, 960.0f}).Contains(entry)) << entry.x << ", " << entry.y;
    TapAt(entry);
    EXPECT_FALSE(MenuOpen()) << "a choice closes the menu";
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
    EXPECT_EQ(Controller().CurrentLevel(), chosen);
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 4);
    EXPECT_EQ(BoardColumns(), ExpectedColumns(chosen->TilesData)) << "the chosen level's layout is on the board";
    // The label is the player's level number, which a debug choice does not change.
    EXPECT_EQ(Label(), "LEVEL 1");
    ASSERT_NE(Girl(), nullptr);

    // The chosen level is played like any other.
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);

    // F2 again hides an open menu.
    PressF2();
    ASSERT_TRUE(MenuOpen());
    PressF2();
    EXPECT_FALSE(MenuOpen());
}

// The game's phase changes run within one frame, so a press, read at the start of a frame, never falls
// inside one. A choice can come inside one from something the change itself calls: here a follower of the
// tally phase makes the menu's choice as the tally is entered.
class ChooseOnEnable : public Engine::Component, public Marlow::Trellis::Levels::IPhaseComponentController {
public:
    std::function<void()> choose;
    void Enable() override {
        if (choose) choose();
        choose = nullptr;
    }
    void Disable() override {}
};

TEST_F(DebugLevelSelectorTest, AChoiceWhileThePhaseChangesIsRefusedWithAWarning) {
    Engine::LogCapture log;
    GleamLevel* first = SeriesLevel(0);
    ASSERT_EQ(Controller().CurrentLevel(), first);
    bool wasChanging = false;
    {
        Engine::ConstructionScope scope;
        Engine::Entity* entity = Engine::Entity::Create("Chooser");
        entity->AddComponent<ChooseOnEnable>()->choose = [&] {
            wasChanging = Controller().IsChangingPhase();
            Selector().ChangeLevel(SeriesLevel(6), false);
        };
        auto* follower = entity->AddComponent<Marlow::Trellis::Levels::PhaseComponent>();
        follower->enableOn = Marlow::Trellis::Levels::EnableOn::BeforeEnter;
        follower->levelPhases = {Marlow::Trellis::Levels::PhaseType::Of<TallyPhase>()};
    }
    PressF2();
    ASSERT_TRUE(MenuOpen());
    PressF2();  // closed again, so the board can be played
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>() && !Controller().IsChangingPhase(); }));
    ASSERT_TRUE(wasChanging) << "the choice was made inside the change to the tally";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "A change of phase is running; choose the level again in a moment."), 1);
    app->RunFrames(30);
    EXPECT_EQ(Controller().CurrentLevel(), first) << "the refused choice changed nothing";
    EXPECT_TRUE(InPhase<TallyPhase>()) << "the level's own flow goes on";

    // Once the change is over, the same choice through the menu is taken.
    PressF2();
    TapAt(EntryOnScreen(*SeriesLevel(6)));
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
    EXPECT_EQ(Controller().CurrentLevel(), SeriesLevel(6));
    EXPECT_EQ(BoardColumns(), ExpectedColumns(SeriesLevel(6)->TilesData));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "A change of phase is running; choose the level again in a moment."), 1);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
}

}  // namespace
