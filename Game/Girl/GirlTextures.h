#pragma once
// GirlTextures: a level's texture for each face slot; an empty slot leaves the girl's own picture.
//
// JSON (in a level): an object naming a picture per slot, the others left out:
//   {"Lipstick": "art/girls/common/Lipstick_Red.svg", "Moustache": "art/girls/common/Moustache_Dark.svg"}
#include "engine/assets/JsonReader.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Game/Girl/GirlSlotRecord.h"

struct GirlTextures : GirlSlotRecord<Engine::Ref<Engine::Texture>> {
    // A picture that does not load leaves its slot empty; Resources logs the file.
    void Read(const Engine::JsonReader& json) {
        for (GirlSlot slot : AllGirlSlots) json.Get(GirlSlotName(slot), (*this)[slot]);
    }
};
