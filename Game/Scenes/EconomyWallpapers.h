#pragma once
// The Economy scene's wallpaper strip: a selector of wall colours for the shop room. A colour may be
// free, wait for progress (a padlock: "PLAY TO LEVEL n"), or wait for a rewarded video (a video mark
// over the sample; a watched video unlocks and picks it).
#include <functional>
#include <string>
#include <vector>

#include "Trellis/UI/Selectors/BaseSelector.h"
#include "Trellis/UI/Selectors/BaseSelectorButton.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

struct Wallpaper {
    std::string name;
    Engine::Color colour{1, 1, 1, 1};
    Marlow::Trellis::UI::SelectorLockType lock = Marlow::Trellis::UI::SelectorLockType::None;

    std::string Name() const { return name; }
    Marlow::Trellis::UI::SelectorLockType LockType() const { return lock; }
    bool operator==(const Wallpaper& other) const { return name == other.name; }
};

template <>
struct std::hash<Wallpaper> {
    std::size_t operator()(const Wallpaper& wallpaper) const { return std::hash<std::string>{}(wallpaper.name); }
};

// One sample: the colour, a padlock while it waits for progress.
class WallpaperButton : public Marlow::Trellis::UI::BaseSelectorButton<Wallpaper> {
public:
    Engine::Ref<Engine::UI::Image> Sample;
    Engine::Ref<Engine::UI::Image> Padlock;

protected:
    void Setup(const Wallpaper& wallpaper) override;
    void OnUnlock() override;
};

class WallpaperSelector : public Marlow::Trellis::UI::BaseSelector<Wallpaper, WallpaperButton> {
public:
    std::vector<Wallpaper> Wallpapers;
    // Told of every pick and of every tap on a colour still locked by progress.
    std::function<void(const Wallpaper&)> Picked;
    std::function<void(const Wallpaper&)> LockedPicked;

protected:
    std::vector<Wallpaper> GetAvailableData() override { return Wallpapers; }
    bool ShouldPreselectFirstAvailableData() override { return false; }
    void OnDataSelected(const Wallpaper& wallpaper) override {
        if (Picked) Picked(wallpaper);
    }
    void OnLockedDataSelected(const Wallpaper& wallpaper) override {
        if (LockedPicked) LockedPicked(wallpaper);
    }
};
