#pragma once
// SafeArea: keeps a UI panel inside the screen's safe area (clear of notches and rounded corners) by
// setting its rect transform's anchors to the safe area as fractions of the screen, and follows changes
// of the safe area, the screen size and the orientation every frame.
//
// Sim picks a simulated device (for trying layouts on a desktop): while it is not None the device's
// table replaces the screen's safe area, its first rectangle for a portrait screen and its second for a
// landscape one, as fractions (x, y, width, height) of the screen.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Marlow::Plinth::SafeArea {

class SafeArea : public Engine::Component {
public:
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
    enum class ScreenOrientation { Portrait, Landscape };
    using SafeAreaTable = std::array<Engine::Rect, 2>;  // portrait, landscape

    inline static SimDevice Sim = SimDevice::None;

    // From the devices' screens in pixels: insets of the notch, home indicator and corners.
    // iPhone X, 1125 x 2436: 132 px notch, 102 px home indicator (portrait); 132 px sides, 63 px bottom.
    static constexpr SafeAreaTable NSA_iPhoneX{{{0.0f, 102.0f / 2436.0f, 1.0f, 2202.0f / 2436.0f},
                                                {132.0f / 2436.0f, 63.0f / 1125.0f, 2172.0f / 2436.0f, 1062.0f / 1125.0f}}};
    // iPhone Xs Max, 1242 x 2688, the same insets.
    static constexpr SafeAreaTable NSA_iPhoneXsMax{{{0.0f, 102.0f / 2688.0f, 1.0f, 2454.0f / 2688.0f},
                                                    {132.0f / 2688.0f, 63.0f / 1242.0f, 2424.0f / 2688.0f, 1179.0f / 1242.0f}}};
    // Pixel 3 XL, 1440 x 2960, a 171 px notch: on the left in landscape-left, on the right in landscape-right.
    static constexpr SafeAreaTable NSA_Pixel3XL_LSL{{{0.0f, 0.0f, 1.0f, 2789.0f / 2960.0f},
                                                     {171.0f / 2960.0f, 0.0f, 2789.0f / 2960.0f, 1.0f}}};
    static constexpr SafeAreaTable NSA_Pixel3XL_LSR{{{0.0f, 0.0f, 1.0f, 2789.0f / 2960.0f},
                                                     {0.0f, 0.0f, 2789.0f / 2960.0f, 1.0f}}};

    // The table of a simulated device; null for None.
    static const SafeAreaTable* TableOf(SimDevice device);
    // "None", "iPhoneX", ...
    static const char* SimDeviceName(SimDevice device);

    // Applies the safe area when it, the screen size or the orientation changed since the last time.
    void Refresh();
    // The safe area in screen pixels (the simulated device's while Sim is set).
    Engine::Rect GetSafeArea() const;
    // Sets the panel's anchors to r (screen pixels) as fractions of the screen.
    void ApplySafeArea(const Engine::Rect& r);
    Engine::RectTransform* GetRectTransform() const { return Panel.Get(); }

    const Engine::Rect& LastSafeArea() const { return lastSafeArea; }
    glm::ivec2 LastScreenSize() const { return lastScreenSize; }
    ScreenOrientation LastOrientation() const { return lastOrientation; }

protected:
    void Awake() override;
    void Update() override;

private:
    static ScreenOrientation CurrentOrientation();

    Engine::Ref<Engine::RectTransform> Panel;
    Engine::Rect lastSafeArea;
    glm::ivec2 lastScreenSize{0, 0};
    ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
};

}  // namespace Marlow::Plinth::SafeArea
