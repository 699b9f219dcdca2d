#pragma once
// GleamAdsManager: the game's ads manager. The game has no ad back-end, so it overrides none of the ad
// operations: every readiness query and show request fails with the framework's not-implemented error.
// Created at start-up under "[Singletons]" (as "[AdsManager]") unless the first scene holds one.
#include "Trellis/Ads/AdsManager.h"

class GleamAdsManager : public Marlow::Trellis::Ads::AdsManager {};
