#pragma once
// TestAdsManager: an ads manager for tests that answers the rewarded-video queries. Readiness is set by
// the test (SetReady also raises OnRewardedVideoLoaded, as a back-end does when a video loads); a shown
// video stays open until the test ends it with Finish(watched).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Trellis/Ads/AdsManager.h"

class TestAdsManager : public Marlow::Trellis::Ads::AdsManager {
public:
    bool rewardReady = true;
    std::vector<std::string> shownAt;  // the location of every video asked for

    bool IsRewardAdReady() override { return rewardReady; }
    void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) override {
        shownAt.push_back(location);
        pending = std::move(afterAdAction);
    }

    void SetReady(bool ready) {
        rewardReady = ready;
        OnRewardedVideoLoaded.Invoke(ready);
    }
    bool VideoOpen() const { return static_cast<bool>(pending); }
    // Ends the open video with the player's outcome.
    void Finish(bool watched) {
        std::function<void(bool)> done = std::exchange(pending, {});
        if (done) done(watched);
    }

private:
    std::function<void(bool)> pending;
};
