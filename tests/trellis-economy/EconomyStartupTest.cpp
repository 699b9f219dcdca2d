/*
 * Boots an application with the economy start-up registered and checks which manager objects exist
 * afterwards. The first test has an empty scene, so start-up has to supply the managers; the
 * second has a scene with its own inventory, which must stay the instance. RegisterEconomyStartup
 * comes before Boot in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Ads/GleamAdsManager.h"
#include "Game/Analytics/GleamAnalyticsManager.h"
#include "Game/Inventory/EconomyStartup.h"
#include "Game/Inventory/GleamInventory.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "tests/trellis-economy/EconomyFixture.h"

namespace {

class EconomyStartupTest : public EconomyTesting::EconomyFixture {
protected:
    // Lists the children of the "[Singletons]" root in the active scene, in their order there.
    // Without such a root the result is empty.
    std::vector<std::string> SingletonNames() {
        std::vector<std::string> names;
        Engine::Scene* scene = app->Scenes().GetActiveScene();
        for (Engine::Entity* root : scene->GetRootGameObjects())
            if (root->GetName() == "[Singletons]")
                for (const auto& child : root->Children()) names.push_back(child->GetName());
        return names;
    }
};

TEST_F(EconomyStartupTest, CreatesTheGameManagersBeforeTheFirstSceneWakes) {
    // A last completed index of 1 earns the rewards of the levels below it, here C from L0. C goes
    // in front of the initial B, A, which gives the list checked at the end.
    Engine::Prefs::SetInt("zadnjo_nivo", 1);
    app->Scenes().Register("Main", [](Engine::Scene&) {});
    RegisterEconomyStartup(*app);
    app->Boot("Main");
    EXPECT_EQ(SingletonNames(), (std::vector<std::string>{"[GleamInventory]", "[AdsManager]", "[AnalyticsManager]"}));
    EXPECT_NE(dynamic_cast<GleamAdsManager*>(Marlow::Trellis::Ads::AdsManager::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<GleamAnalyticsManager*>(Marlow::Trellis::Analytics::AnalyticsManager::Instance()), nullptr);
    ASSERT_NE(GleamInventory::Instance(), nullptr);
    // Capturing begins after Boot, so the one warning counted has to come from the first frame.
    Engine::LogCapture log;
    app->Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Analytics method 'ReportItemUnlockedEvent' not implemented."), 1);
    // The first frame granted level 0's reward, its report reached the game's analytics manager (a warning).
    EXPECT_EQ(Engine::Prefs::GetString("torbicka"), R"(["C","B","A"])");
}

TEST_F(EconomyStartupTest, AManagerInTheFirstSceneTakesPrecedence) {
    GleamInventory* own = nullptr;
    app->Scenes().Register("Main", [&](Engine::Scene& scene) {
        // The inventory is added while the scene is being built, so start-up finds an instance and
        // "[GleamInventory]" is absent from the names below.
        own = Engine::Entity::Create("Inventory", &scene)->AddComponent<GleamInventory>();
    });
    RegisterEconomyStartup(*app);
    app->Boot("Main");
    EXPECT_EQ(GleamInventory::Instance(), own);
    EXPECT_EQ(SingletonNames(), (std::vector<std::string>{"[AdsManager]", "[AnalyticsManager]"}));
}

}  // namespace
