/*
 * Colours a button's sample and shows its padlock for progression locks alone, hiding it on
 * unlock; unset images are skipped.
 */
#include "Game/Scenes/EconomyWallpapers.h"

#include "engine/core/Entity.h"

using Marlow::Trellis::UI::SelectorLockType;

void WallpaperButton::Setup(const Wallpaper& wallpaper) {
    if (Sample) Sample->color = wallpaper.colour;
    if (Padlock) Padlock->GetEntity()->SetActive(wallpaper.lock == SelectorLockType::Progression);
}

void WallpaperButton::OnUnlock() {
    if (Padlock) Padlock->GetEntity()->SetActive(false);
}
