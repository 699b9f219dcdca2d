/*
 * Checks where layout components put their children and how large they make them, using row,
 * column and grid groups and a fitted scroll content. Each test builds its tree under the
 * fixture's canvas, sets the layout fields, calls Canvas::ForceUpdateCanvases and then compares
 * rectangles. Several tests change the same group and lay it out again, so a pass must replace the
 * earlier result and not add to it. Positions in the groups are compared as distances right and
 * down from the group's top left, although the rectangles themselves have y pointing up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;
using namespace Engine::UI;

namespace {


class Layout : public ::testing::Test {
protected:
    Layout() {
        Log::SetEchoToStderr(false);
        Screen::SetSize(800, 600);
        // The canvas has to be made in the body, after the Application member exists.
        canvas = Entity::CreateUI("Canvas")->AddComponent<Canvas>();
    }

    // A group rectangle anchored at the canvas's lower left.
    Entity* Group(glm::vec2 size) {
        Entity* e = Entity::CreateUI("Group", canvas->GetTransform());
        auto* rt = e->GetRectTransform();
        // Coinciding anchors make sizeDelta the group's real size, so the expected numbers do not
        // depend on the screen size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = size;
        return e;
    }
    // The size given here is kept where the group does not control that axis, and counts as the
    // preferred size where it does and no LayoutElement says otherwise.
    RectTransform* Child(Entity* group, glm::vec2 size) {
        Entity* e = Entity::CreateUI("Child", group->GetTransform());
        e->GetRectTransform()->sizeDelta = size;
        return e->GetRectTransform();
    }
    // Lower-left corner of a child's rectangle in its group's space, measured from the group's top left.
    static glm::vec2 TopLeftOf(RectTransform* child) {
        // The cast relies on the child having been created under a UI entity. localPosition is
        // where the child's pivot lies, and adding r.min() moves from there to its lower left
        // corner. The y result is then measured down from the group's top: in a group 100 high, a
        // child 20 high with its bottom at 75 gives 100 - 95 = 5.
        auto* group = static_cast<RectTransform*>(child->parent());
        Rect g = group->rect(), r = child->rect();
        glm::vec2 lowerLeft = glm::vec2(child->localPosition) + r.min();
        return {lowerLeft.x - g.x, (g.y + g.height) - (lowerLeft.y + r.height)};
    }

    Application app;
    Canvas* canvas;
};

TEST_F(Layout, HorizontalGroupPlacesChildrenInARow) {
    Entity* g = Group({300, 100});
    auto* group = g->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* a = Child(g, {50, 20});
    RectTransform* b = Child(g, {60, 30});
    RectTransform* hidden = Child(g, {999, 999});
    hidden->GetEntity()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(TopLeftOf(a), glm::vec2(10, 5));
    EXPECT_EQ(TopLeftOf(b), glm::vec2(64, 5)) << "after a and the spacing; inactive children take no room";

    // The content is 50 + 4 + 60 = 114 wide, so a starts at 10 + (280 - 114) = 176 and b at 176 +
    // 54 = 230. Children are aligned one by one across the row: a's top is at 100 - 5 - 20 = 75
    // and b's at 100 - 5 - 30 = 65.
    group->childAlignment = TextAnchor::LowerRight;
    Canvas::ForceUpdateCanvases();
    // Content is 114 wide in a 280-wide padded area, pushed right; each child sits at the bottom.
    EXPECT_EQ(TopLeftOf(a), glm::vec2(176, 75));
    EXPECT_EQ(TopLeftOf(b), glm::vec2(230, 65));

    group->childAlignment = TextAnchor::UpperLeft;
    // Control lets the group write the children's sizes and expansion hands them the spare room.
    // Each gains 83 in width, so b starts at 10 + 133 + 4 = 147.
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    Canvas::ForceUpdateCanvases();
    // 280 - 4 spacing - 110 preferred = 166 spare, shared equally; heights fill the 90-high row.
    EXPECT_EQ(a->rect().size(), glm::vec2(133, 90));
    EXPECT_EQ(b->rect().size(), glm::vec2(143, 90));
    EXPECT_EQ(TopLeftOf(b), glm::vec2(147, 5));
}

TEST_F(Layout, VerticalGroupHonoursLayoutElements) {
    Entity* g = Group({100, 300});
    auto* group = g->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    // With expansion on, a would also get a share of the spare height and not stay at its
    // preferred 40.
    group->childForceExpandHeight = false;
    RectTransform* a = Child(g, {10, 10});
    a->GetEntity()->AddComponent<LayoutElement>()->preferredHeight = 40;
    RectTransform* flexible = Child(g, {10, 10});
    flexible->GetEntity()->AddComponent<LayoutElement>()->flexibleHeight = 1;
    RectTransform* ignored = Child(g, {10, 10});
    // An ignored child takes neither height nor a gap; otherwise less than 250 would be left for
    // the flexible one.
    ignored->GetEntity()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(a->rect().size(), glm::vec2(100, 40));
    EXPECT_EQ(TopLeftOf(flexible), glm::vec2(0, 50));
    EXPECT_EQ(flexible->rect().height, 300 - 40 - 10) << "the flexible child takes what is left";
    EXPECT_EQ(ignored->rect().size(), glm::vec2(10, 10));
}

// Child 3 is the fourth in order. With three columns it opens the second row at y = 50 + 5; with
// two it is second in that row, at x = 100 + 10. A single fixed row never wraps, so it lands at 3
// * 110 = 330 and runs past the group's width of 350. Starting from the upper right mirrors the
// columns within the two-column block, which stays at the group's left.
TEST_F(Layout, GridFillsCellsByConstraint) {
    Entity* g = Group({350, 400});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(Child(g, {1, 1}));

    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        glm::vec2 fourth;  // top-left corner of child 3
    } cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Corner::UpperLeft, {0, 55}},  // 3 fit a row
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft, {110, 55}},
        {GridLayoutGroup::Constraint::FixedRowCount, 1, GridLayoutGroup::Corner::UpperLeft, {330, 0}},
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperRight, {0, 55}},
    };
    for (const auto& c : cases) {
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(TopLeftOf(kids[3]), c.fourth) << static_cast<int>(c.constraint) << "/" << c.count;
        EXPECT_EQ(kids[3]->rect().size(), glm::vec2(100, 50));
    }
}

TEST_F(Layout, FitterGrowsScrollContentAndNormalisedPositionScrollsIt) {
    Entity* view = Group({200, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    Entity* content = Entity::CreateUI("Content", view->GetTransform());
    auto* crt = content->GetRectTransform();
    // With anchors and pivot on the left edge, the fitter widens the content to the right only,
    // and anchoredPosition.x is the offset of its left edge from the view's.
    crt->anchorMin = crt->anchorMax = crt->pivot = {0, 0.5f};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childForceExpandWidth = false;
    row->spacing = 10;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Child(content, {70, 50});
    scroll->content = crt;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(crt->rect().width, 5 * 70 + 4 * 10);

    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    // The content is 390 wide in a view of 200, so 190 is the full scroll range and 0.5 means -95.
    // The setter moves the content at once, with no layout pass in between, but the range depends
    // on the width fitted by the pass above.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.x, -(390 - 200)) << "the right edge meets the viewport's";
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.x, -95);
}

}  // namespace
