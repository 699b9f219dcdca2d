#include "engine/render/PageInsets.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

double Sane(double points) { return std::isfinite(points) && points > 0 ? points : 0.0; }

// Two opposite insets in pixels, shrunk together so that they cover at most `extent`.
void Fit(double& a, double& b, double extent) {
    const double sum = a + b;
    if (sum <= extent || sum <= 0) return;
    a = a / sum * extent;
    b = extent - a;
}

}  // namespace

std::optional<Rect> PageInsets::SafeAreaOf(int screenWidth, int screenHeight, float pixelsPerPoint) const {
    const double scale = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 ? pixelsPerPoint : 1.0;
    const double w = std::max(screenWidth, 0), h = std::max(screenHeight, 0);
    double t = std::min(Sane(top) * scale, h), b = std::min(Sane(bottom) * scale, h);
    double l = std::min(Sane(left) * scale, w), r = std::min(Sane(right) * scale, w);
    if (t == 0 && b == 0 && l == 0 && r == 0) return std::nullopt;
    Fit(t, b, h);
    Fit(l, r, w);
    // Screen pixels have their origin at the bottom left: the bottom inset is where the area starts.
    return Rect{static_cast<float>(l), static_cast<float>(b), static_cast<float>(w - l - r),
                static_cast<float>(h - t - b)};
}

}  // namespace Engine
