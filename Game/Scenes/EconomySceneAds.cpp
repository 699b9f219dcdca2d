/*
 * Plays a pretend rewarded video by filling a bar and hands the result to the caller's callback.
 * ShowRewardingAd stores the callback; the full bar and the skip button both lead to End, which
 * reports the result and starts the reload. The stored callback doubles as the mark of a running
 * video, so once it is cleared a second End does nothing.
 */
#include "Game/Scenes/EconomySceneAds.h"

#include <utility>

#include "engine/tween/Tweens.h"

void EconomySceneAds::Awake() {
    AdsManager::Awake();
    if (!IsSingletonInstance()) return;
    if (Panel) Panel->SetEnabled(false);
    if (Skip) Skip->onClick.AddListener(this, &EconomySceneAds::OnSkip);
}

void EconomySceneAds::OnDestroy() {
    if (Skip) Skip->onClick.RemoveListener(this, &EconomySceneAds::OnSkip);
    playing.Kill();
    reloading.Kill();
    pending = nullptr;  // nobody is told of a video cut off by the scene's end
}

void EconomySceneAds::ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) {
    if (!IsRewardAdReady()) {
        if (afterAdAction) afterAdAction(false);
        return;
    }
    pending = std::move(afterAdAction);
    if (Caption) Caption->text = location;
    if (Panel) Panel->SetEnabled(true);
    if (Bar) {
        Bar->SetFillAmount(0.0f);
        Engine::UI::Image* bar = Bar.Get();
        playing = Engine::Tweens::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1.0f,
                                     VideoSeconds)
                      .SetTarget(bar)
                      .SetEase(Engine::Ease::Linear)
                      .OnComplete([self = Engine::Ref<EconomySceneAds>(this)] {
                          if (self) self->End(true);
                      });
    } else {
        End(true);
    }
}

void EconomySceneAds::End(bool watched) {
    if (!pending) return;
    playing.Kill();
    if (Panel) Panel->SetEnabled(false);
    // The callback is moved out and ready cleared before anyone is called, so listeners find no
    // video running and a new request made from inside done is refused until the reload ends.
    std::function<void(bool)> done = std::exchange(pending, {});
    ready = false;
    OnRewardedVideoLoaded.Invoke(false);
    reloading = Engine::Tweens::DelayedCall(ReloadSeconds, [self = Engine::Ref<EconomySceneAds>(this)] {
                    if (!self) return;
                    self->ready = true;
                    self->OnRewardedVideoLoaded.Invoke(true);
                }).SetTarget(this);
    done(watched);
}
