/*
 * Each frame the bot looks up whatever game objects it still lacks, then acts on the phase the
 * level controller is in: PlayBoard works through the plan one tap at a time, PlayTally waits and
 * presses the button once. Both end in Tap, which restarts the frame count that spaces the taps.
 * Results come back through listeners on the tray and the controller, which fill the current
 * report until the level completes and it is handed on.
 */
#include "Game/Autoplay/AutoplayBot.h"

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "Game/Autoplay/MatchPlanner.h"
#include "Game/Girl/GirlController.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/Phases/PlayPhase.h"
#include "Game/Phases/TallyPhase.h"
#include "Game/Result/ResultController.h"
#include "Game/Scenes/MainScene.h"
#include "Game/Tiles/TilesController.h"
#include "Game/UI/TallyScreen.h"

void AutoplayBot::Start() { FindGame(); }

// May be called every frame: only references that are unset are searched for, and listeners are
// added only at the moment their source is found, so repeated calls do not subscribe twice.
// Objects may turn up in different frames.
bool AutoplayBot::FindGame() {
    if (controller && board && tray && tallyScreen && boardCamera) return true;
    if (!controller) {
        controller.Reset(GleamLevelController::Instance());
        if (controller) controller->OnLevelCompleted.AddListener(this, &AutoplayBot::OnLevelCompleted);
    }
    if (!board) board.Reset(Engine::FindObjectOfType<TilesController>());
    if (!tray) {
        tray.Reset(Engine::FindObjectOfType<ResultController>());
        if (tray) {
            tray->OnTilesMatched.AddListener(this, &AutoplayBot::OnMatched);
            tray->OnTileReturned.AddListener(this, &AutoplayBot::OnReturned);
        }
    }
    if (!tallyScreen) tallyScreen.Reset(Engine::FindObjectOfType<TallyScreen>());
    // The loop does not stop at a match, so with several cameras of that name the last one listed
    // is kept.
    if (!boardCamera)
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera->GetEntity()->GetName() == BoardCameraName) boardCamera.Reset(camera);
    return controller && board && tray && tallyScreen && boardCamera;
}

// The listeners point at this bot, so they are removed before it goes; otherwise a later match or
// completion would call into a destroyed object.
void AutoplayBot::OnDestroy() {
    if (GleamLevelController* c = controller.Get()) c->OnLevelCompleted.RemoveListener(this, &AutoplayBot::OnLevelCompleted);
    if (ResultController* t = tray.Get()) {
        t->OnTilesMatched.RemoveListener(this, &AutoplayBot::OnMatched);
        t->OnTileReturned.RemoveListener(this, &AutoplayBot::OnReturned);
    }
}

void AutoplayBot::Update() {
    // Counted before the lookup, so a level's frames include those spent searching for the game
    // and those on the tally.
    ++current.frames;
    if (!FindGame()) return;
    auto* phase = controller->GetCurrentPhase();
    if (auto* play = dynamic_cast<PlayPhase*>(phase); play && play->HasEnteredPhase()) {
        // Rearms PlayTally for the next tally. Without this, pressedNext would stay true and the
        // bot would press the button only once in its life.
        tallyFrames = 0;
        pressedNext = false;
        PlayBoard();
    } else if (auto* tally = dynamic_cast<TallyPhase*>(phase); tally && tally->HasEnteredPhase()) {
        PlayTally();
    }
}

GirlController* AutoplayBot::CurrentGirl() const {
    Engine::Transform* holder = controller ? controller->GirlHolder() : nullptr;
    if (!holder) return nullptr;
    // Searched from the last child back, skipping inactive girls and those already marked for
    // destruction, which can still hang under the holder.
    for (int i = holder->childCount() - 1; i >= 0; --i) {
        Engine::Entity* child = holder->GetChild(i)->GetEntity();
        if (child->activeSelf() && !child->IsDestroyRequested())
            if (auto* girl = child->GetComponent<GirlController>()) return girl;
    }
    return nullptr;
}

void AutoplayBot::Replan() {
    const MatchPlanner::Board layout = board->TileKinds();
    std::vector<TileType> hints;
    const auto& all = tray->Hints();
    // Hints of trays already matched are skipped: with 5 hints and 2 matches made, hints 2 to 4
    // steer the search.
    for (int i = std::max(tray->MatchesMade(), 0); i < static_cast<int>(all.size()); ++i) hints.push_back(all[i]);
    const std::size_t capacity = tray->TilePositions.size();
    planStep = 0;
    if (WrongTrayPerLevel && !wrongTrayMade) {
        // Set even if no mixed tray can be made; the empty plan then falls through to the normal
        // search, and the attempt is not repeated in this level.
        wrongTrayMade = true;
        plan = MatchPlanner::MixedTray(layout, capacity);
        if (!plan.empty()) return;
    }
    MatchPlanner::Result result = MatchPlanner::Search(layout, capacity, hints);
    plan = std::move(result.taps);
    // A non-empty gaveUp makes PlayBoard return at once from then on, and completing a level does
    // not clear it. The tally is still played.
    if (result.outcome == MatchPlanner::Outcome::BeyondBudget) {
        gaveUp = "The autoplay bot cannot plan this level: " + MatchPlanner::DescribeBeyondBudget(layout) + ".";
        Engine::Log::Error(gaveUp, this);
    } else if (result.outcome == MatchPlanner::Outcome::NoWay && !board->CheckIfAllTilesUsed()) {
        Engine::Log::Warning("The autoplay bot finds no way to clear this board; it taps the first column.", this);
    }
}

void AutoplayBot::PlayBoard() {
    if (!gaveUp.empty()) return;
    ++framesSinceTap;
    const auto& columns = board->Tiles();
    // A tap is confirmed by its column getting shorter: tapped at height 5, it counts as taken at
    // 4. Only then does the plan advance, so a tap still unconfirmed after 30 frames is repeated
    // from the same step.
    if (pendingColumn >= 0) {
        const bool taken = static_cast<std::size_t>(pendingColumn) < columns.size() &&
                           columns[pendingColumn].size() < pendingHeight;
        if (taken) {
            ++planStep;
            pendingColumn = -1;
        } else if (framesSinceTap > 30) {
            pendingColumn = -1;  // the tap was refused; try again
        } else {
            return;
        }
    }
    if (framesSinceTap < TapIntervalFrames) return;
    if (tray->IsFull()) return;
    if (GirlController* girl = CurrentGirl(); girl && girl->AnimationPlaying) return;
    if (board->CheckIfAllTilesUsed()) return;
    // A fresh plan at the start of each tray: the board may have changed in ways the plan did not expect.
    if (tray->ResultTiles().empty() || planStep >= plan.size()) Replan();
    if (!gaveUp.empty()) return;
    // -1 stands for no usable step, as when the search found no way. The first column with tiles
    // is tapped instead, and the plan is dropped so that the next tap plans from the board as it
    // then is.
    int column = planStep < plan.size() ? plan[planStep] : -1;
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size() || columns[column].empty()) {
        column = -1;
        for (std::size_t c = 0; c < columns.size() && column < 0; ++c)
            if (!columns[c].empty()) column = static_cast<int>(c);
        if (column < 0) return;
        plan.clear();
        planStep = 0;
    }
    // Column and height are noted before the tap, because a handler may change the board during
    // the call.
    pendingColumn = column;
    pendingHeight = columns[column].size();
    Tap(ColumnScreenPosition(column));
    // Repeated taps count too, so this can exceed the number of tiles taken.
    ++current.taps;
}

void AutoplayBot::PlayTally() {
    if (pressedNext) return;
    // With a pause of 40 the press comes on the 40th frame of the tally.
    if (++tallyFrames < TallyPauseFrames) return;
    if (OnTallyShown) OnTallyShown();
    Tap(NextLevelButtonScreenPosition());
    pressedNext = true;
}

glm::vec2 AutoplayBot::ColumnScreenPosition(int column) const {
    const auto& areas = board->ColumnColliders();
    if (column < 0 || static_cast<std::size_t>(column) >= areas.size() || !areas[column] || !boardCamera) return {};
    // The middle of the tap area, which spans local y 0 to 1.
    const glm::vec3 world = areas[column]->GetTransform()->TransformPoint({0.0f, 0.5f, 0.0f});
    return glm::vec2(boardCamera->WorldToScreenPoint(world));
}

glm::vec2 AutoplayBot::NextLevelButtonScreenPosition() const {
    Engine::UI::Button* button = tallyScreen ? tallyScreen->NextLevelButton.Get() : nullptr;
    if (!button) return {};
    // Layout is brought up to date first, so that the rectangle read below is where the button now
    // stands.
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto* rect = button->GetEntity()->GetRectTransform();
    const Engine::Rect local = rect->rect();
    // Root canvases place their children in screen pixels.
    return glm::vec2(rect->TransformPoint({local.center().x, local.center().y, 0.0f}));
}

void AutoplayBot::Tap(glm::vec2 screen) {
    if (TapHandler) {
        TapHandler(screen);
    } else {
        Engine::Input::InjectPointerDown(screen);
        Engine::Input::InjectPointerUp(screen);
    }
    framesSinceTap = 0;
}

void AutoplayBot::OnMatched(TileType) { ++current.matches; }

void AutoplayBot::OnReturned(GameTile*) {
    // A rejected tray sends every one of its tiles back.
    const int capacity = tray ? std::max<int>(static_cast<int>(tray->TilePositions.size()), 1) : 1;
    // Counts at the first tile of each returned tray: with a capacity of 3, returns 1 and 4 each
    // add a rejection, the others none. The minimum of 1 above keeps the modulo from dividing by
    // zero.
    if (returnedTiles++ % capacity == 0) ++current.rejections;
}

void AutoplayBot::OnLevelCompleted(int number) {
    // Copied before the reset and handed out last, so the listener gets the finished figures while
    // the bot is already set for the next level. Clearing pendingColumn keeps an old tap from
    // being checked against the new board's heights.
    LevelReport report = current;
    report.levelNumber = number;
    current = LevelReport{};
    returnedTiles = 0;
    wrongTrayMade = false;
    plan.clear();
    planStep = 0;
    pendingColumn = -1;
    if (OnLevelReport) OnLevelReport(report);
}
