/*
 * Reads how often a gift day comes and registers the condition under its type name, once however
 * often registration is called.
 */
#include "Game/UI/GiftDayCondition.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TypeRegistry.h"

void GiftDayCondition::Read(const Engine::JsonReader& json) {
    json.Get("Every", Every);
    // IsMet takes a remainder by Every, so zero must not get through.
    if (Every < 1 || Every > 1000) json.Field("Every").FailWith("must be from 1 to 1000 days");
}

void RegisterGiftDayCondition() {
    static const bool registered = [] {
        Engine::TypeRegistry::Register<GiftDayCondition, Marlow::Trellis::UI::IDayProgressIconOverrideCondition>(
            "GiftDayCondition");
        return true;
    }();
    (void)registered;
}
