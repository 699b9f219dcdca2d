#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <array>

namespace {

// The order in which the tools are taught.
constexpr std::array<TileType, 10> KindOrder = {
    TileType::Wax,   TileType::Lipstick,  TileType::Cotton,   TileType::Tweezers, TileType::Eyeshadow,
    TileType::Blush, TileType::Hairstyle, TileType::Necklace, TileType::Earrings, TileType::Tiara};

constexpr std::array<int, 12> LevelsPerDay = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 3};
constexpr std::array<const char*, 4> Girls = {"Ava", "Mira", "Zoe", "Lena"};

}  // namespace

std::vector<LevelPlan> PlanSeries() {
    std::vector<LevelPlan> plans;
    int index = 0;
    for (int day = 0; day < static_cast<int>(LevelsPerDay.size()); ++day) {
        for (int l = 0; l < LevelsPerDay[static_cast<std::size_t>(day)]; ++l, ++index) {
            LevelPlan plan;
            plan.index = index;
            plan.day = day;
            plan.levelInDay = l;
            plan.columns = std::min(7, 3 + index / 8);
            const int kindCount = std::min(10, 2 + index / 4);
            plan.kinds.assign(KindOrder.begin(), KindOrder.begin() + kindCount);
            // Deeper stacks: some kinds come twice, more of them as the series goes on.
            plan.doubledKinds = index < 3 ? 0 : std::min(kindCount, (index - 1) / 3);
            // ... but no column deeper than about eight tiles, so the board fits the screen.
            while (plan.doubledKinds > 0 && (kindCount + plan.doubledKinds) * 3 > plan.columns * 8) --plan.doubledKinds;
            const int matches = kindCount + plan.doubledKinds;
            plan.hints = day < 4 ? matches : day < 8 ? 2 : 1;
            plan.girl = Girls[static_cast<std::size_t>(index) % Girls.size()];
            if (index == 2) plan.reward = "Mira";
            if (index == 8) plan.reward = "Zoe";
            if (index == 17) plan.reward = "Lena";
            plans.push_back(plan);
        }
    }
    return plans;
}
