#pragma once
// ShopItemSceneSetting: how the shop scene shows one item: the camera pose that frames its model, the
// model, and the models it replaces once unlocked.
#include <vector>

#include "Trellis/Zoomable/ZoomData.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Shop {

class ShopItemSceneSetting {
public:
    Zoomable::ZoomData ZoomData;
    Engine::Ref<Engine::Entity> ShopItemModel;
    std::vector<Engine::Ref<Engine::Entity>> ModelsToHide;
};

}  // namespace Marlow::Trellis::Shop
