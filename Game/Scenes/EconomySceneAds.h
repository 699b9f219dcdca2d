#pragma once
// EconomySceneAds: the Economy scene's stand-in for an ad network, so that its rewarded-video offers can
// be tried without one. A "video" is a panel with a bar that fills over VideoSeconds: a full bar counts
// as watched, the SKIP button as ended early. After each video the next one "loads" for ReloadSeconds,
// not ready meanwhile (the offers show so), and then reports itself ready. There are no interstitials.
// The scene holds this manager, so the game's own ads manager (which has no back-end) is not made.
#include <functional>
#include <string>

#include "Trellis/Ads/AdsManager.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EconomySceneAds : public Marlow::Trellis::Ads::AdsManager {
public:
    float VideoSeconds = 2.5f;
    float ReloadSeconds = 1.5f;
    Engine::Ref<Engine::UI::Canvas> Panel;
    Engine::Ref<Engine::UI::Image> Bar;  // a filled image
    Engine::Ref<Engine::UI::Text> Caption;  // names the offer's place
    Engine::Ref<Engine::UI::Button> Skip;

    bool IsRewardAdReady() override { return ready && !Showing(); }
    void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) override;

    bool Showing() const { return static_cast<bool>(pending); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void End(bool watched);
    void OnSkip() { End(false); }

    bool ready = true;
    std::function<void(bool)> pending;
    Engine::Tween playing;
    Engine::Tween reloading;
};
