#pragma once
// AdsManager: the framework's front-end for advertisements, interstitials and rewarded videos.
//
// An abstract singleton component; a game derives its own manager and overrides the four ad operations.
// Each one that is not overridden fails with Engine::NotImplementedError naming it, e.g.
// "Ads method 'IsRewardAdReady' not implemented." No ad back-end lives here.
//
// The contract a subclass fulfils: ShowInterstitialAd shows an interstitial for `location` and calls
// afterAdAction (when given) once the ad is over; ShowRewardingAd shows a rewarded video and calls
// afterAdAction exactly once, with true when the player watched it to the end and false otherwise; the
// readiness queries answer whether such an ad can be shown now. Callbacks come on the main thread.
#include <functional>
#include <string>

#include "Plinth/SingletonBehaviour.h"
#include "Plinth/TypedEvents.h"
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::Ads {

class AdsManager : public Plinth::SingletonBehaviour<AdsManager> {
public:
    // Carries the rewarded-video readiness; a subclass with a back-end raises it, the RV buttons listen.
    Marlow::BoolEvent OnRewardedVideoLoaded;

    // Makes sure an ads manager exists: an existing one, or a new T under the "[Singletons]" holder.
    template <typename T>
    static void AddAdsOnSceneIfMissing() {
        CreateIfDoesntExist<T>(false);
    }

    virtual bool IsInterstitialAdReady();
    virtual bool IsRewardAdReady();
    virtual void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction = {});
    virtual void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction);

    // Asks for an interstitial and lasts until the subclass reports its end: the completion handler
    // clears the flag and then runs afterAdAction (if any); the routine ends at its next frame check.
    Engine::Routine ShowInterstitialAdRoutine(std::string location, std::function<void()> afterAdAction = {});
};

}  // namespace Marlow::Trellis::Ads
