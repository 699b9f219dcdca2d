#pragma once
// The "Economy" scene (gleam --scene Economy): the framework's economy widgets working together over the
// game's own inventory and store, with real clicks.
//   the shop room   the models of the bought shop items; a purchase zooms onto the new one
//   two categories  buy buttons for Vanity (table, mirror, lit mirror) and Plants (fern, orchid), paid
//                   with coins or, after a purchase, with a rewarded video (ShopPriceSettings)
//   wallpapers      a selector of wall colours, one waiting for progress and one for a video, with
//                   confirm and reset controls
//   day progress    the player's day as icons and as a bar; STEP previews the next level's advance
// The videos are samples of the scene's own stand-in ad network (EconomySceneAds).
#include "engine/core/Scene.h"

inline constexpr const char* EconomySceneName = "Economy";

void BuildEconomyScene(Engine::Scene& scene);
