/*
 * Keeps a button's look in step with rewarded-video readiness and carries a tap through to the
 * outcome. Readiness reaches the look through CheckRv, which runs at enabling, on the manager's
 * event and after a show that turned out not to be implemented. A tap goes from Click through
 * ShowRv to the ads manager, and the answer returns in OnOutcome. showingAd spans that round trip
 * and makes Click ignore further taps. Awake has to come before Start and OnEnable, because both
 * use the parentScreen it finds.
 */
#include "Trellis/Ads/BaseRvButton.h"

#include "Plinth/UI/Buttons/Didov.h"
#include "Plinth/UI/Screens/AutoDisposeMessage.h"
#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Ads/AdsManager.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace Marlow::Trellis::Ads {

using Analytics::AnalyticsManager;

void BaseRvButton::Awake() { parentScreen = GetEntity()->GetComponentInParent<Plinth::UI::UIScreen>(); }

void BaseRvButton::Start() {
    // Covers a screen that is already visible at this point; later showings are counted through
    // the screen's OnShow.
    if (parentScreen && parentScreen->Canvas && parentScreen->Canvas->IsEnabled()) Impression();
}

void BaseRvButton::OnEnable() {
    if (Didov) Didov->Button()->onClick.AddListener(this, &BaseRvButton::Click);
    if (AdsManager* ads = AdsManager::Instance()) ads->OnRewardedVideoLoaded.AddListener(this, &BaseRvButton::CheckRv);
    if (parentScreen) parentScreen->OnShow.AddListener(this, &BaseRvButton::Impression);
    // Catches up with readiness that changed while the button was not listening.
    CheckRv(IsRewardAdReady());
}

void BaseRvButton::OnDisable() {
    // Without this, a button disabled before its outcome arrived would go on ignoring taps after
    // being enabled again.
    showingAd = false;
    if (AdsManager* ads = AdsManager::Instance())
        ads->OnRewardedVideoLoaded.RemoveListener(this, &BaseRvButton::CheckRv);
    if (Didov) Didov->Button()->onClick.RemoveListener(this, &BaseRvButton::Click);
    if (parentScreen) parentScreen->OnShow.RemoveListener(this, &BaseRvButton::Impression);
}

void BaseRvButton::Impression() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ReportRVButtonImpression(RvLocation, IsRewardAdReady());
}

void BaseRvButton::CheckRv(bool rvReady) {
    SetRVEnabledUI(rvReady);
    OnSetEnabledUI.Invoke(rvReady);
}

void BaseRvButton::Click() {
    if (showingAd) return;
    ShowRv();
}

// Sets showingAd but does not test it: the guard against repeated taps sits in Click, so code
// calling this directly can ask ShowingAd() first.
void BaseRvButton::ShowRv() {
    showingAd = true;
    AdsManager* ads = AdsManager::Instance();
    if (ads && IsRewardAdReady()) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->ReportRVButtonClick(RvLocation, true);
        // Raised before the request, because a manager that answers synchronously would otherwise
        // reach OnRvShown first.
        WillShowAd.Invoke();
        // The outcome may come after this button is gone: the handler holds it by a Ref.
        Engine::Ref<BaseRvButton> self(this);
        // Readiness and showing are overridden separately, so a subclass may report ready and
        // still lack ShowRewardingAd.
        try {
            ads->ShowRewardingAd(RvLocation, [self](bool watched) {
                if (BaseRvButton* button = self.Get()) button->OnOutcome(watched);
            });
            return;
        } catch (const Engine::NotImplementedError& error) {
            Engine::Log::Warning("RV button at '" + RvLocation + "' cannot show a video: " + error.what(), this);
            // Asked for nothing after all: fall through to the not-ready answer, without a second click report.
            showingAd = false;
            CheckRv(false);
            if (Plinth::UI::AutoDisposeMessage* message = Plinth::UI::AutoDisposeMessage::Instance())
                message->Show("AD not ready");
            return;
        }
    }
    if (Plinth::UI::AutoDisposeMessage* message = Plinth::UI::AutoDisposeMessage::Instance()) message->Show("AD not ready");
    showingAd = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ReportRVButtonClick(RvLocation, false);
}

// Clears showingAd before raising OnRvShown, so a handler may start another video through Click.
void BaseRvButton::OnOutcome(bool watched) {
    showingAd = false;
    if (watched)
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ReportRVButtonWatched(RvLocation);
    OnRvShown.Invoke(watched);
}

// Turns only the not-implemented failure into false; other exceptions reach the caller. The
// warning is logged once per button, although this runs at each enabling, impression and tap that
// asks for a video.
bool BaseRvButton::IsRewardAdReady() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    try {
        return ads->IsRewardAdReady();
    } catch (const Engine::NotImplementedError& error) {
        if (!warnedNotImplemented)
            Engine::Log::Warning("RV button at '" + RvLocation + "' shows itself not ready: " + error.what(), this);
        warnedNotImplemented = true;
        return false;
    }
}

}  // namespace Marlow::Trellis::Ads
