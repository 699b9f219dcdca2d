#include "Game/Inventory/EconomyStartup.h"

#include "Game/Ads/GleamAdsManager.h"
#include "Game/Analytics/GleamAnalyticsManager.h"
#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Inventory/InventoryItemRef.h"
#include "engine/core/Application.h"

void RegisterEconomyStartup(Engine::Application& app) {
    // Item assets are loaded by their base class (a level's reward, a collection's items): their classes
    // must be known before any of them loads.
    app.AddStartupAction([] { Marlow::Trellis::Inventory::RegisterInventoryItemTypes(); });
    app.AddStartupAction([] { GleamInventory::AddInventoryOnSceneIfMissing(); });
    app.AddStartupAction([] { GleamAdsManager::AddAdsOnSceneIfMissing<GleamAdsManager>(); });
    app.AddStartupAction([] { GleamAnalyticsManager::AddAnalyticsOnSceneIfMissing<GleamAnalyticsManager>(); });
}
