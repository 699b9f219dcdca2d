// Layout groups that freeze themselves: laid out in their first frame, switched off from the second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Plinth/UI/Layout/MwGridLayoutGroup.h"
#include "Plinth/UI/Layout/MwHorizontalLayoutGroup.h"
#include "Plinth/UI/Layout/MwVerticalLayoutGroup.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace Marlow::Plinth::UI;

// One kind of layout group. The factory hides the concrete type, so the same test bodies run for
// each kind through the base class pointer.
struct Case {
    std::string name;
    std::function<Engine::UI::LayoutGroup*(Engine::Entity*, bool)> add;
};

// Each instantiation has the signature that Case::add expects. The flag is written right after the
// component is added, while the scope opened by Build is still alive.
template <typename Group>
Engine::UI::LayoutGroup* Add(Engine::Entity* e, bool freeze) {
    auto* group = e->AddComponent<Group>();
    group->DisableInPlayMode = freeze;
    return group;
}

class LayoutFreezeTest : public ::testing::TestWithParam<Case> {
protected:
    LayoutFreezeTest() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(800, 600);
    }

    // A 400 x 400 group of three 100 x 100 children, started by one frame.
    Engine::UI::LayoutGroup* Build(bool freeze) {
        // Closes when Build returns, so the group, its children and its flag are complete before
        // the test runs the first frame.
        Engine::ConstructionScope scope;
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* holder = Engine::Entity::CreateUI("Group", canvas->GetTransform());
        holder->GetRectTransform()->sizeDelta = {400, 400};
        for (int i = 0; i < 3; ++i) {
            Engine::Entity* child = Engine::Entity::CreateUI("Child " + std::to_string(i), holder->GetTransform());
            child->GetRectTransform()->sizeDelta = {100, 100};
            children.push_back(child->GetRectTransform());
        }
        return GetParam().add(holder, freeze);
    }

    Engine::Application app;
    // Filled by Build in creation order and not owned here. The tests watch index 2, the last of
    // the three.
    std::vector<Engine::RectTransform*> children;
};

TEST_P(LayoutFreezeTest, AFrozenGroupLaysOutInItsFirstFrameAndIsOffFromTheSecond) {
    Engine::UI::LayoutGroup* group = Build(true);
    app.Step();
    EXPECT_TRUE(group->IsEnabled()) << "on during its first frame";
    // Forces pending layout to be done now, so the position read next is the group's result. It
    // must be read before the next step, which switches the group off.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec2 placed = children[2]->anchoredPosition;
    EXPECT_NE(placed, glm::vec2(0.0f)) << "the first frame placed the children";
    app.Step();
    EXPECT_FALSE(group->IsEnabled());

    // Two traps for a group that is still working: a child it has never placed, and an old child
    // pushed out of its place. Either would be changed by another layout pass.
    Engine::Entity* late = Engine::Entity::CreateUI("Late", group->GetTransform());
    late->GetRectTransform()->sizeDelta = {100, 100};
    children[2]->anchoredPosition = {7, 7};
    app.RunFrames(3);
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(children[2]->anchoredPosition, glm::vec2(7, 7)) << "nothing lays the children out again";
    // Zero is where the new child began, so the group never placed it.
    EXPECT_EQ(late->GetRectTransform()->anchoredPosition, glm::vec2(0.0f));
}

// The counterpart of the frozen case: the same push to (7, 7) must be undone within one frame. It
// shows that the group does react to such a change, which the frozen test relies on.
TEST_P(LayoutFreezeTest, WithoutTheFlagTheGroupKeepsLayingOut) {
    Engine::UI::LayoutGroup* group = Build(false);
    app.RunFrames(3);
    EXPECT_TRUE(group->IsEnabled());
    const glm::vec2 placed = children[2]->anchoredPosition;
    children[2]->anchoredPosition = {7, 7};
    app.Step();
    EXPECT_EQ(children[2]->anchoredPosition, placed);
}

// The last argument turns each case's name into the test's suffix, such as Grid. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LayoutFreezeTest,
                         ::testing::Values(Case{"Grid", Add<MwGridLayoutGroup>},
                                           Case{"Horizontal", Add<MwHorizontalLayoutGroup>},
                                           Case{"Vertical", Add<MwVerticalLayoutGroup>}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
