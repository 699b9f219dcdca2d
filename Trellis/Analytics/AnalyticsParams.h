#pragma once
// AnalyticsParams: the parameters of an analytics event, in order: name and value (int, bool or string).
// The same list the publisher's SDK takes, so a game's manager passes them on unchanged.
#include "engine/sdk/SdkParams.h"

namespace Marlow::Trellis::Analytics {

using AnalyticsParams = Engine::SdkParams;

}  // namespace Marlow::Trellis::Analytics
