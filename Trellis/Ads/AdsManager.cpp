/*
 * Supplies the throwing defaults for the ad operations and a routine that turns the callback-style
 * interstitial into something a coroutine can wait for.
 */
#include "Trellis/Ads/AdsManager.h"

#include <memory>

#include "engine/core/Errors.h"

namespace Marlow::Trellis::Ads {

namespace {
// Being noreturn lets the bool queries below end without a return statement.
[[noreturn]] void NotImplemented(const char* method) {
    throw Engine::NotImplementedError(std::string("Ads method '") + method + "' not implemented.");
}
}  // namespace

bool AdsManager::IsInterstitialAdReady() { NotImplemented("IsInterstitialAdReady"); }

bool AdsManager::IsRewardAdReady() { NotImplemented("IsRewardAdReady"); }

void AdsManager::ShowInterstitialAd(const std::string&, std::function<void()>) { NotImplemented("ShowInterstitialAd"); }

void AdsManager::ShowRewardingAd(const std::string&, std::function<void(bool)>) { NotImplemented("ShowRewardingAd"); }

Engine::Routine AdsManager::ShowInterstitialAdRoutine(std::string location, std::function<void()> afterAdAction) {
    // Shared with the handler: a subclass may call it after this routine was stopped.
    auto showing = std::make_shared<bool>(true);
    // A handler called synchronously clears the flag before the loop is reached, so the routine
    // then ends without waiting a frame. If the handler is never called, the loop keeps waiting.
    ShowInterstitialAd(location, [showing, afterAdAction = std::move(afterAdAction)] {
        *showing = false;
        if (afterAdAction) afterAdAction();
    });
    while (*showing) co_await Engine::NextFrame();
}

}  // namespace Marlow::Trellis::Ads
