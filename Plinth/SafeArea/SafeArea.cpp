/*
 * Fits a panel's anchors to the safe area by polling. Awake finds the panel and makes the first
 * pass, and Update repeats Refresh every frame. Refresh takes the rectangle in pixels from the
 * simulated device or the screen and compares it, the screen size and the orientation with the
 * values stored last time. Only a difference reaches ApplySafeArea, which turns pixels into anchor
 * fractions.
 */
#include "Plinth/SafeArea/SafeArea.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Marlow::Plinth::SafeArea {

namespace {

// Exact float comparison is enough: unchanged inputs give identical values, and a tiny difference
// costs only one more apply.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool HasNaN(const Engine::Rect& r) {
    const glm::vec2 min = r.min(), max = r.max();
    return std::isnan(min.x) || std::isnan(min.y) || std::isnan(max.x) || std::isnan(max.y);
}

}  // namespace

const SafeArea::SafeAreaTable* SafeArea::TableOf(SimDevice device) {
    switch (device) {
        case SimDevice::iPhoneX: return &NSA_iPhoneX;
        case SimDevice::iPhoneXsMax: return &NSA_iPhoneXsMax;
        case SimDevice::Pixel3XL_LSL: return &NSA_Pixel3XL_LSL;
        case SimDevice::Pixel3XL_LSR: return &NSA_Pixel3XL_LSR;
        case SimDevice::None: break;
    }
    return nullptr;
}

const char* SafeArea::SimDeviceName(SimDevice device) {
    switch (device) {
        case SimDevice::iPhoneX: return "iPhoneX";
        case SimDevice::iPhoneXsMax: return "iPhoneXsMax";
        case SimDevice::Pixel3XL_LSL: return "Pixel3XL_LSL";
        case SimDevice::Pixel3XL_LSR: return "Pixel3XL_LSR";
        case SimDevice::None: break;
    }
    return "None";
}

SafeArea::ScreenOrientation SafeArea::CurrentOrientation() {
    return Engine::Screen::width() > Engine::Screen::height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

void SafeArea::Awake() {
    Panel = GetEntity()->GetRectTransform();
    if (!Panel) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on " + GetEntity()->GetName(), this);
        // Removes the whole entity, with its other components, not just this one.
        Engine::Object::Destroy(GetEntity());
        return;
    }
    Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh() {
    const Engine::Rect r = GetSafeArea();
    // NaN never equals itself, so without this check the area would look changed every frame and
    // NaN would end up in the anchors.
    if (HasNaN(r)) return;
    const glm::ivec2 screen{Engine::Screen::width(), Engine::Screen::height()};
    const ScreenOrientation orientation = CurrentOrientation();
    if (SameRect(r, lastSafeArea) && screen == lastScreenSize && orientation == lastOrientation) return;
    lastScreenSize = screen;
    lastOrientation = orientation;
    ApplySafeArea(r);
}

Engine::Rect SafeArea::GetSafeArea() const {
    const SafeAreaTable* table = TableOf(Sim);
    if (!table) return Engine::Screen::safeArea();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const Engine::Rect& n = height > width ? (*table)[0] : (*table)[1];
    // Horizontal fractions scale with the width and vertical ones with the height: the iPhoneX
    // portrait entry on a 1125 x 2436 screen gives (0, 102, 1125, 2202).
    return {n.x * width, n.y * height, n.width * width, n.height * height};
}

void SafeArea::ApplySafeArea(const Engine::Rect& r) {
    // Stored even when the anchors are left alone below. A window that regains its size still gets
    // through Refresh, because its screen size then differs from the stored one.
    lastSafeArea = r;
    const glm::vec2 screen{Engine::Screen::width(), Engine::Screen::height()};
    // A screen of no size (a minimised window) has no fractions: keep the anchors until it has one.
    if (!Panel || screen.x <= 0.0f || screen.y <= 0.0f) return;
    // For a rectangle from y 102 to 2304 on a screen 2436 high, the vertical anchors become about
    // 0.042 and 0.946.
    Panel->anchorMin = r.min() / screen;
    Panel->anchorMax = r.max() / screen;
}

}  // namespace Marlow::Plinth::SafeArea
