#pragma once
// SelectorLockType: whether a selector's data point is free, waits for progress, or waits for a video.
namespace Marlow::Trellis::UI {

enum class SelectorLockType : int { None = 0, Progression = 1, RV = 2 };

}  // namespace Marlow::Trellis::UI
