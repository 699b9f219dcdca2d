#pragma once
// PageInsets: how far a browser page's notch and rounded corners reach into it, in page points (CSS
// pixels) from each edge, as the page reads them from env(safe-area-inset-*). SafeAreaOf turns them
// into the Screen's safe area in pixels (origin bottom left). The numbers come from outside: a side that
// is not a finite number counts as 0, a negative one as 0, and the insets never cover more than the
// screen, so the area is at worst empty, never inside out.
#include <optional>

#include "engine/core/RectTransform.h"

namespace Engine {

struct PageInsets {
    double top = 0, right = 0, bottom = 0, left = 0;

    bool operator==(const PageInsets&) const = default;

    // Nothing when every inset is 0: the whole screen is safe.
    std::optional<Rect> SafeAreaOf(int screenWidth, int screenHeight, float pixelsPerPoint) const;
};

}  // namespace Engine
