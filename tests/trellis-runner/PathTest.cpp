// Laying the path: pieces in a row along z with the finish last, nothing without both templates, and
// the path cleared when its controller is switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Trellis/Runner/PathController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using Marlow::Trellis::Runner::PathController;

// Each test reads a laid path back as a list of names and z positions. The registered templates
// build bare entities named after themselves, Path makes a controller from them, and Pieces turns
// its children into text that can be compared.
class PathTest : public ::testing::Test {
protected:
    PathTest() {
        Engine::Log::SetEchoToStderr(false);
        // The lambda copies the pointer, not the loop variable itself. It points at a string
        // literal, so it stays valid whenever the template is used later.
        for (const char* name : {"Tile", "Finish"})
            Engine::Templates::Register(std::string("Test/") + name,
                                        [name](Engine::Transform* parent) { return Engine::Entity::Create(name, parent); });
    }

    PathController* Path(int length, bool withFinish = true) {
        // Tests read the pieces as soon as Path returns, with no frame in between, so the fields
        // are filled in while the scope is still open.
        Engine::ConstructionScope scope;
        auto* entity = Engine::Entity::Create("Path");
        // An off-centre position shows which axes the path takes from its controller: pieces are
        // expected at x = 1 and y = -2, but the first one at z = 0, not 7.
        entity->GetTransform()->localPosition = {1.0f, -2.0f, 7.0f};
        auto* path = entity->AddComponent<PathController>();
        path->PathTile = Engine::Resources::Load<Engine::Template>("Test/Tile");
        if (withFinish) path->PathFinish = Engine::Resources::Load<Engine::Template>("Test/Finish");
        path->PathTileSize = 4.0f;
        path->PathLength = length;
        return path;
    }

    // The pieces still standing, in order, as "name@z".
    static std::vector<std::string> Pieces(const PathController& path) {
        std::vector<std::string> out;
        Engine::Transform* t = path.GetTransform();
        for (int i = 0; i < t->childCount(); ++i) {
            Engine::Entity* piece = t->GetChild(i)->GetEntity();
            // A piece marked for destruction stays a child until a later step, so it is skipped
            // here.
            if (piece->IsDestroyRequested()) continue;
            const glm::vec3 p = piece->GetTransform()->position();
            EXPECT_EQ(p.x, 1.0f);
            EXPECT_EQ(p.y, -2.0f);
            out.push_back(piece->GetName() + "@" + std::to_string(static_cast<int>(p.z)));
        }
        return out;
    }

    Engine::Application app;
};

TEST_F(PathTest, LaysTilesWithTheFinishLast) {
    struct Case {
        int length;
        std::vector<std::string> pieces;
    };
    // The length counts the finish: length 4 gives three tiles at 0, 4 and 8, and the finish at (4
    // - 1) * 4 = 12.
    const Case cases[] = {
        {0, {}},
        {1, {"Finish@0"}},
        {2, {"Tile@0", "Finish@4"}},
        {4, {"Tile@0", "Tile@4", "Tile@8", "Finish@12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        PathController* path = Path(c.length);
        EXPECT_EQ(Pieces(*path), c.pieces);
        // Destroying the path and stepping once clears it away before the next case.
        Engine::Object::Destroy(path->GetEntity());
        app.Step();
    }
}

TEST_F(PathTest, ANewPathReplacesTheOldOne) {
    PathController* path = Path(3);
    app.Step();
    path->PathLength = 2;
    path->CreatePath();
    EXPECT_EQ(Pieces(*path), (std::vector<std::string>{"Tile@0", "Finish@4"}));
    app.Step();
    // The raw child count includes pieces waiting to be destroyed, so it is checked only after a
    // step.
    EXPECT_EQ(path->GetTransform()->childCount(), 2);
}

TEST_F(PathTest, NoPathWithoutBothTemplates) {
    // The capture has to be open before Path runs, because the warning comes while the path is
    // being made.
    Engine::LogCapture capture;
    PathController* path = Path(3, false);
    EXPECT_TRUE(Pieces(*path).empty());
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Warning, "has no PathFinish template"), 1);
}

TEST_F(PathTest, SwitchingTheControllerOffClearsThePath) {
    PathController* path = Path(3);
    path->SetEnabled(false);
    app.Step();
    EXPECT_EQ(path->GetTransform()->childCount(), 0);
    path->SetEnabled(true);
    // Enabling lays all three pieces again at once, without a step.
    EXPECT_EQ(Pieces(*path).size(), 3u);
}

}  // namespace
