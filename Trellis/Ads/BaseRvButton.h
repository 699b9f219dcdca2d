#pragma once
// BaseRvButton: turns a button into a rewarded-video offer. It shows whether a video is ready (at
// enabling and whenever the ads manager raises OnRewardedVideoLoaded; it does not poll), asks the ads
// manager for the video when tapped, reports impressions, clicks and watched videos to analytics, and
// raises OnRvShown with the outcome so its owner can grant the reward.
//
// An ads manager without a back-end answers every query with a not-implemented failure, and there may
// be no ads manager at all: the button then counts as not ready (it shows so, and a tap says "AD not
// ready") instead of breaking the screen it sits on; it recovers by itself once readiness is reported.
#include <string>

#include "Plinth/TypedEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Marlow::Plinth::UI {
class Didov;
class UIScreen;
}  // namespace Marlow::Plinth::UI

namespace Marlow::Trellis::Ads {

class BaseRvButton : public Engine::Component {
public:
    Engine::Ref<Plinth::UI::Didov> Didov;
    std::string RvLocation;
    Engine::Event<> WillShowAd;
    Marlow::BoolEvent OnSetEnabledUI;
    Marlow::BoolEvent OnRvShown;

    void ShowRv();
    void Impression();
    void Click();
    void CheckRv(bool rvReady);

    bool ShowingAd() const { return showingAd; }
    Plinth::UI::UIScreen* ParentScreen() const { return parentScreen.Get(); }

protected:
    virtual void SetRVEnabledUI(bool rvEnabled) = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The ads manager's readiness; false when there is no manager or it has no rewarded videos.
    bool IsRewardAdReady();
    void OnOutcome(bool watched);

    Engine::Ref<Plinth::UI::UIScreen> parentScreen;
    bool showingAd = false;
    bool warnedNotImplemented = false;
};

}  // namespace Marlow::Trellis::Ads
