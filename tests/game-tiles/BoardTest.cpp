/*
 * Exercises the board of tile columns: where tiles and tap areas stand, which taps take a tile and
 * which are refused, how a bad layout fails, and how tiles are pooled between levels. StartLevel
 * feeds in rows, top row first, and attaches the tray and the girl. Taps then travel through the
 * engine's input, and the fixture's listeners collect the results in selected and matched. Some
 * tests point the board at settings of their own, while the tray keeps the global ones.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Guard.h"

namespace TilesTesting {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is checked first, because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Settings of the board alone, read from JSON (the other classes read the global instance).
std::unique_ptr<TilesSettings> MakeSettings(const char* json) {
    auto settings = std::make_unique<TilesSettings>();
    const nlohmann::json parsed = nlohmann::json::parse(json);
    Engine::JsonReader(parsed, "test settings").Read(*settings);
    return settings;
}

class Board : public BoardFixture {};

TEST_F(Board, ColumnsStandCentredOnTheBoardsOrigin) {
    const auto settings = MakeSettings(R"({"distanceBetweenColumns": 2})");
    // The board gets a plain pointer, so the owner of these settings has to stay in scope for
    // every Init below.
    board->tilesSettings = settings.get();
    // With n columns a distance of 2 apart, the first stands at -(n - 1) / 2 * 2. Four columns
    // start at -3 and go on to -1, 1 and 3; a single one stands at 0.
    const std::vector<std::vector<float>> expected = {{-2, 0, 2}, {-3, -1, 1, 3}, {0}};
    for (const std::vector<float>& xs : expected) {
        const int n = static_cast<int>(xs.size());
        SCOPED_TRACE(n);
        board->Init(TilesData(glm::ivec2(n, 1)));  // all Empty: columns without tiles
        EXPECT_FLOAT_EQ(board->GetStartingColumnXPos(n), xs.front());
        ASSERT_EQ(board->ColumnColliders().size(), xs.size());
        for (int k = 0; k < n; ++k) {
            const Engine::Transform* area = board->ColumnColliders()[static_cast<std::size_t>(k)]->GetTransform();
            EXPECT_FLOAT_EQ(area->localPosition.x, xs[static_cast<std::size_t>(k)]);
            EXPECT_FLOAT_EQ(area->localScale.y, 0.0f) << "no tiles, no height";
        }
    }
}

TEST_F(Board, ColumnsStackFromTheBottomRowAndCloseUpHoles) {
    // Column 0 reads Lipstick, Empty, Wax top to bottom; column 1 is empty; column 2 is empty at the bottom.
    StartLevel({{T::Lipstick, T::Empty, T::Cotton},
                {T::Empty, T::Empty, T::Cotton},
                {T::Wax, T::Empty, T::Empty}});
    const TilesSettings& s = Settings();
    const float spacing = s.DistanceBetweenTiles();
    struct Expected {
        int column, stack;
        TileType type;
        const char* nameEnd;
    };
    // The stack index counts tiles, not rows. Lipstick is in the top row of three but has one tile
    // below it, so it gets index 1 and stands one spacing up. The Cotton tiles of column 2 drop to
    // 0 and 1.
    for (const Expected& e : std::vector<Expected>{{0, 0, T::Wax, "[0,0]"},
                                                   {0, 1, T::Lipstick, "[0,1]"},
                                                   {2, 0, T::Cotton, "[2,0]"},
                                                   {2, 1, T::Cotton, "[2,1]"}}) {
        SCOPED_TRACE(e.nameEnd);
        const GameTile* tile = board->Tiles()[static_cast<std::size_t>(e.column)][static_cast<std::size_t>(e.stack)].Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Type, e.type);
        EXPECT_EQ(tile->Index, glm::ivec2(e.column, e.stack));
        const glm::vec3 expectedPos{board->ColumnXPos(e.column, 3), spacing * static_cast<float>(e.stack), 0.0f};
        EXPECT_EQ(tile->GetTransform()->localPosition, expectedPos);
        EXPECT_EQ(tile->LocalBasePosition(), expectedPos);
        EXPECT_EQ(tile->GetTransform()->localScale, s.TileScale());
        EXPECT_EQ(tile->SpriteRenderer->sprite, s.GetTileSprite(e.type));
        EXPECT_TRUE(EndsWith(tile->GetEntity()->GetName(), e.nameEnd)) << tile->GetEntity()->GetName();
    }
    EXPECT_EQ(ColumnCount(1), 0u);

    // Tap areas: half a spacing below the bottom tile, one spacing a tile high; names end in " [k]".
    for (int k = 0; k < 3; ++k) {
        const ColumnCollider* area = board->ColumnColliders()[static_cast<std::size_t>(k)].Get();
        EXPECT_EQ(area->ColumnNumber(), k);
        EXPECT_FLOAT_EQ(area->GetTransform()->localPosition.y, -0.5f * spacing);
        // The area grows upwards from its position: with two tiles it covers -0.5 to 1.5 spacings,
        // one full spacing around each tile's centre.
        EXPECT_FLOAT_EQ(area->GetTransform()->localScale.y, spacing * static_cast<float>(ColumnCount(k)));
        EXPECT_TRUE(EndsWith(area->GetEntity()->GetName(), " [" + std::to_string(k) + "]"));
    }

    Tap(1);
    EXPECT_TRUE(selected.empty()) << "the empty column's tap area has no height and its taps are ignored";
    Tap(0, spacing);  // on the upper tile
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->Type, T::Lipstick) << "the first tap takes the top tile";

    StartLevel({{T::Wax, T::Tiara}});
    EXPECT_EQ(ColumnCount(0), 1u);
    EXPECT_EQ(ColumnCount(1), 1u) << "one row: one tile a column at most";
}

TEST_F(Board, TapsReachTheColumnsThroughTheEngineInputAndTakeTheTopTile) {
    StartLevel({{T::Wax, T::Blush, T::Cotton},
                {T::Lipstick, T::Tiara, T::Wax}});
    // Remembered before the tap, since afterwards the column's top is the next tile.
    GameTile* top = Top(2);
    Tap(2);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Get(), top);
    EXPECT_EQ(tray->ResultTiles().size(), 1u) << "the tray took it";
    EXPECT_EQ(ColumnCount(2), 1u);
    EXPECT_FLOAT_EQ(board->ColumnColliders()[2]->GetTransform()->localScale.y, Settings().DistanceBetweenTiles())
        << "the tap area shrinks with the stack";
    EXPECT_EQ(SoundsPlaying("TileTap.wav"), 1);

    // Between two columns and above a stack nothing is hit.
    const float between = (board->ColumnXPos(0, 3) + board->ColumnXPos(1, 3)) / 2.0f;
    TapAt(glm::vec2(camera->WorldToScreenPoint({between, 0.0f, 0.0f})));
    // Column 0 holds two tiles, so its area ends 1.5 spacings up, well below this tap at 3.
    Tap(0, 3.0f * Settings().DistanceBetweenTiles());
    EXPECT_EQ(selected.size(), 1u);

    Tap(0, Settings().DistanceBetweenTiles());
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1]->Type, T::Wax);
}

TEST_F(Board, RefusesTapsOnAnEmptyColumnWithoutATrayWithAFullTrayOrWhileTheGirlAnimates) {
    struct Case {
        const char* name;
        int column;
        std::function<void()> arrange;
    };
    // Each arrange runs on a freshly started level and sets up one reason to refuse. In the second
    // case another Init, not followed by Attach, leaves the board without tray and girl. In the
    // third, three taps fill the tray's three slots; column 0 starts with four tiles so that one
    // is still there to be refused.
    const std::vector<Case> cases = {
        {"empty column", 1, [] {}},
        {"between the level's set-up and its play phase", 0,
         [this] { board->Init(TilesData::FromRows({{T::Wax, T::Empty}, {T::Wax, T::Empty}, {T::Wax, T::Empty},
                                                    {T::Wax, T::Empty}})); }},
        {"full tray", 0, [this] { Tap(0), Tap(0), Tap(0); }},
        {"girl animating", 0, [this] { girl->AnimationPlaying = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel({{T::Wax, T::Empty}, {T::Wax, T::Empty}, {T::Wax, T::Empty}, {T::Wax, T::Empty}});
        // A match in an earlier case sets this flag through the fixture's listener. It is cleared
        // before arrange, because one case sets it on purpose.
        girl->AnimationPlaying = false;
        c.arrange();
        // Counted after arrange, which may itself have taken tiles.
        const std::size_t before = selected.size();
        const std::size_t inColumn = ColumnCount(c.column);
        Tap(c.column);
        EXPECT_EQ(selected.size(), before);
        EXPECT_EQ(ColumnCount(c.column), inColumn);
        // A full tray is still being judged at this point; waiting keeps its outcome from running
        // into the next case's level.
        WaitForJudgement();
    }
}

TEST_F(Board, AllTilesAreUsedOnceNoColumnHoldsOneWhateverTheTrayHolds) {
    StartLevel({{T::Wax, T::Lipstick}});
    Tap(0);
    // One column still holds a tile. Only the columns decide: further down the answer is true
    // although the tray has cleared nothing.
    EXPECT_FALSE(board->CheckIfAllTilesUsed());
    Tap(0);
    EXPECT_EQ(selected.size(), 1u) << "the column whose last tile was just taken gives nothing";
    Tap(1);
    EXPECT_TRUE(board->CheckIfAllTilesUsed()) << "both tiles are in the tray";
    EXPECT_EQ(tray->ResultTiles().size(), 2u);
}

TEST_F(Board, ACellWithoutTemplateOrSpriteStopsTheSetUpWithAnErrorNamingLevelCellAndType) {
    struct Case {
        const char* settings;
        const char* missing;
    };
    // The first settings know nothing of Tiara, and the missing template is what gets reported.
    // The second add its template, so that only the sprite is missing.
    const std::vector<Case> cases = {
        {R"({"tileTemplates": {"Wax": "Tiles/Wax"}, "tileSprites": {"Wax": "art/tiles/Wax.svg"}})", "no tile template"},
        {R"({"tileTemplates": {"Wax": "Tiles/Wax", "Tiara": "Tiles/Tiara"}, "tileSprites": {"Wax": "art/tiles/Wax.svg"}})",
         "no tile sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // The previous pass's settings were destroyed with that pass, so the board goes back to
        // the global ones before it builds again.
        board->tilesSettings = &Settings();
        // A good board is built first, so the empty lists checked below also show that the old
        // level was cleared.
        StartLevel({{T::Wax, T::Wax}});  // the previous level's board
        const auto settings = MakeSettings(c.settings);
        board->tilesSettings = settings.get();
        // The only bad cell is the Tiara, at column 2, row 1, counting from 0 at the top left. The
        // good Wax cells before it would show up as tiles if the set-up built as it went.
        TilesData layout = TilesData::FromRows({{T::Wax, T::Empty, T::Wax}, {T::Wax, T::Wax, T::Tiara}});
        layout.SetSource("Data/Levels/Day3/Level7");

        Engine::LogCapture log;
        // Guarded turns the failure inside Init into a false result and one logged error. The
        // capture opens after the good level was built, so the count covers this call alone.
        EXPECT_FALSE(Engine::Guarded(board, [&] { board->Init(layout); }));
        ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
        const std::string& message = log.Entries().front().message;
        for (const char* part : {"Data/Levels/Day3/Level7", "column 2, row 1", "Tiara", c.missing})
            EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_TRUE(board->Tiles().empty()) << "nothing of the layout was built";
        EXPECT_TRUE(board->ColumnColliders().empty());

        // Tray and girl are attached as usual, so the tap is ignored for want of columns and not
        // for want of a tray.
        Attach();
        Tap(0);
        EXPECT_TRUE(selected.empty());
    }
    board->tilesSettings = &Settings();
    StartLevel({{T::Tiara}});
    EXPECT_EQ(ColumnCount(0), 1u) << "the next good layout builds";
}

TEST_F(Board, TheNextLevelReusesPooledTilesAsNew) {
    // The three Wax tiles make the match, while the Lipstick stays on the board for the next
    // set-up to give back.
    StartLevel({{T::Wax, T::Wax, T::Wax, T::Lipstick}});
    std::vector<int> firstIds;
    // The ids are read before the taps, because each column holds a single tile and has no top
    // afterwards.
    for (int k = 0; k < 3; ++k) firstIds.push_back(Top(k)->GetEntity()->GetInstanceID());
    for (int k = 0; k < 3; ++k) Tap(k);
    WaitForJudgement();
    ASSERT_EQ(matched, std::vector<TileType>{T::Wax});
    EXPECT_EQ(Engine::ObjectPool::Current().ParkedCount(Settings().GetTileTemplate(T::Wax)), 3u)
        << "the matched tiles went back to the pool";

    StartLevel({{T::Wax, T::Wax, T::Wax}});
    EXPECT_EQ(Engine::ObjectPool::Current().ParkedCount(Settings().GetTileTemplate(T::Lipstick)), 1u)
        << "the set-up gave the last level's tile back";
    for (int k = 0; k < 3; ++k) {
        GameTile* tile = Top(k);
        // The pool may hand the tiles out in any order, so each id is looked up among all three.
        EXPECT_NE(std::find(firstIds.begin(), firstIds.end(), tile->GetEntity()->GetInstanceID()), firstIds.end())
            << "a pooled instance";
        EXPECT_EQ(tile->GetTransform()->localScale, Settings().TileScale()) << "full size after its poof";
        // A reused tile may come from another column, so its name has to be written anew with its
        // present index.
        EXPECT_EQ(tile->GetEntity()->GetName(), "Tile Wax[" + std::to_string(k) + ",0]");
        EXPECT_TRUE(tile->GetEntity()->activeInHierarchy());
    }
}

}  // namespace
}  // namespace TilesTesting
