#pragma once
// BaseSelectorButton<TData>: one data point's button in a selector. A game derives it and draws the data
// point in Setup(data). A point locked behind a video carries an RV offer (BaseRvButton): a watched video
// unlocks and selects it; until then taps on the button itself select nothing. A point locked by
// progression (or behind a video without an RV button) still reports its taps, as locked.
#include <functional>

#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Ads/BaseRvButton.h"
#include "Trellis/UI/Selectors/SelectorLockType.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Marlow::Trellis::UI {

template <typename TData>
class BaseSelectorButton : public Engine::Component {
public:
    Engine::Ref<Plinth::UI::Didov> Didov;
    Engine::Ref<Ads::BaseRvButton> BaseRvButton;  // optional
    Engine::Ref<Engine::UI::Image> RvImage;        // optional: shown for points locked behind a video
    Engine::Ref<Engine::UI::Image> SelectorImage;  // optional: shown while selected

    bool IsUnlocked() const { return isUnlocked; }
    SelectorLockType LockType() const { return lockType; }

    void Setup(const TData& dataPoint, std::function<void()> onClick) {
        const bool rvLocked = dataPoint.LockType() == SelectorLockType::RV;
        if (BaseRvButton) {
            BaseRvButton->SetEnabled(rvLocked);
            BaseRvButton->RvLocation = "Selector " + std::string(dataPoint.Name());
        }
        if (RvImage) RvImage->GetEntity()->SetActive(rvLocked);
        isUnlocked = dataPoint.LockType() == SelectorLockType::None;
        lockType = dataPoint.LockType();
        Setup(dataPoint);
        Deselect();
        if (rvLocked && BaseRvButton) {
            Engine::Ref<BaseSelectorButton> self(this);
            BaseRvButton->OnRvShown.AddListener([self, onClick](bool watched) {
                BaseSelectorButton* button = self.Get();
                if (!watched || !button) return;
                button->Unlock();
                button->ListenToClicks(onClick);
                onClick();
            });
        } else {
            ListenToClicks(onClick);
        }
    }

    void Select() {
        if (SelectorImage) SelectorImage->GetEntity()->SetActive(true);
        OnSelect();
    }
    void Deselect() {
        if (SelectorImage) SelectorImage->GetEntity()->SetActive(false);
        OnDeselect();
    }
    void Unlock() {
        isUnlocked = true;
        if (BaseRvButton) BaseRvButton->SetEnabled(false);
        if (RvImage) RvImage->GetEntity()->SetActive(false);
        OnUnlock();
    }

    bool ShouldUseRV() const { return static_cast<bool>(BaseRvButton); }
    // An authoring check: true when no RV button is used, else whether the image is set.
    bool NullCheckBaseRVButton(const Engine::Ref<Engine::UI::Image>& image) const { return !ShouldUseRV() || image; }

protected:
    virtual void Setup(const TData& dataPoint) = 0;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnUnlock() {}

private:
    void ListenToClicks(const std::function<void()>& onClick) {
        if (Didov) Didov->Button()->onClick.AddListener([onClick] { onClick(); });
    }

    bool isUnlocked = true;
    SelectorLockType lockType = SelectorLockType::None;
};

}  // namespace Marlow::Trellis::UI
