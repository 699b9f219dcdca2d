#pragma once
// GiftDayCondition: a day progress icon override for gift days, every `Every`-th day (day 3, 6, ... for
// 3), on which the levels still to play show a gift.
//   {"emptyLevelSprite": "art/shop/DayGift.svg", "condition": {"type": "GiftDayCondition", "Every": 3}}
#include "Trellis/UI/DayProgress/IDayProgressIconOverrideCondition.h"

namespace Engine {
class JsonReader;
}

class GiftDayCondition : public Marlow::Trellis::UI::IDayProgressIconOverrideCondition {
public:
    int Every = 3;  // 1 to 1000

    bool IsMet(int day, int) const override { return day >= 0 && (day + 1) % Every == 0; }
    void Read(const Engine::JsonReader& json) override;
};

// Registers the condition with Engine::TypeRegistry; call before DayProgressIconSettings loads.
void RegisterGiftDayCondition();
