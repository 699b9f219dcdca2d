/*
 * Checks how AtlasPacker places rectangles on a page in shelves, using only Add, Remove and Count.
 * Two tests use a 100 x 100 page, small enough to work out each place by hand. The third runs
 * random adds and removes and holds the packer against a plain list of the rectangles still on the
 * page.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "engine/render/AtlasPacker.h"

using namespace Engine;

namespace {

struct Placed {
    glm::ivec2 at, size;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 60 and one starting there are both fine.
bool Overlap(const Placed& a, const Placed& b) {
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
           b.at.y < a.at.y + a.size.y;
}

TEST(AtlasPackerTest, PlacesInShelvesAndRefusesWhatDoesNotFit) {
    AtlasPacker page({100, 100});
    EXPECT_EQ(page.Add({60, 40}), glm::ivec2(0, 0));
    EXPECT_EQ(page.Add({40, 30}), glm::ivec2(60, 0));   // beside it, on the same shelf
    EXPECT_EQ(page.Add({50, 50}), glm::ivec2(0, 40));   // too tall for the first shelf: a new one
    EXPECT_EQ(page.Add({50, 20}), glm::ivec2(50, 40));
    // The shelves take 40 and 50 rows and both are full across, so only rows 90 to 99 remain.
    EXPECT_FALSE(page.Add({10, 11}));                   // 10 rows left below
    EXPECT_EQ(page.Add({10, 10}), glm::ivec2(0, 90));
    EXPECT_FALSE(page.Add({0, 5}));
    EXPECT_FALSE(page.Add({101, 1}));
    // Refused sizes do not count.
    EXPECT_EQ(page.Count(), 5);
}

TEST(AtlasPackerTest, AnEmptiedShelfIsUsedAgain) {
    AtlasPacker page({100, 100});
    auto a = page.Add({50, 50}), b = page.Add({50, 50}), c = page.Add({100, 50});
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(page.Add({10, 10}));
    page.Remove(*a, {50, 50});
    EXPECT_FALSE(page.Add({10, 10})) << "a shelf with a picture left on it is not packed around it";
    page.Remove(*b, {50, 50});
    // With both halves gone the top shelf is empty and takes a picture of another size.
    EXPECT_EQ(page.Add({100, 30}), glm::ivec2(0, 0));
    page.Remove(*c, {100, 50});
    EXPECT_EQ(page.Add({100, 50}), glm::ivec2(0, 50));
}

// Random pictures come and go: every place is on the page and none overlaps another.
TEST(AtlasPackerTest, PlacesNeverOverlapNorLeaveThePage) {
    // A fixed seed keeps the sequence the same from run to run, so a reported step can be reached
    // again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 300);
    AtlasPacker page({1024, 1024});
    std::vector<Placed> placed;
    for (int step = 0; step < 3000; ++step) {
        if (!placed.empty() && random() % 3 == 0) {
            const std::size_t i = random() % placed.size();
            page.Remove(placed[i].at, placed[i].size);
            placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const glm::ivec2 size{side(random), side(random)};
        const std::optional<glm::ivec2> at = page.Add(size);
        // A full page is a normal outcome here, not a failure.
        if (!at) continue;
        const Placed p{*at, size};
        ASSERT_TRUE(p.at.x >= 0 && p.at.y >= 0 && p.at.x + size.x <= 1024 && p.at.y + size.y <= 1024) << step;
        // Checking the newcomer against each rectangle still placed is enough, since those were
        // checked against each other when they were added.
        for (const Placed& other : placed) ASSERT_FALSE(Overlap(p, other)) << "step " << step;
        placed.push_back(p);
    }
    EXPECT_EQ(page.Count(), static_cast<int>(placed.size()));
}

}  // namespace
