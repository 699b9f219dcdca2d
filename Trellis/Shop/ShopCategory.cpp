#include "Trellis/Shop/ShopCategory.h"

#include <set>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Shop {

void ShopCategory::Read(const Engine::JsonReader& json) {
    json.Get("AnalyticsCategory", AnalyticsCategory);
    json.GetList("Levels", Levels);
    // A rung named twice would make the ladder loop back on itself.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i] && !ids.insert(Levels[i]->UniqueId).second)
            json.Field("Levels").Element(i).FailWith("the item '" + Levels[i]->UniqueId +
                                                     "' is already a rung of this ladder");
}

}  // namespace Marlow::Trellis::Shop
