/*
 * Looks up a parameter by linear scan; among duplicate keys the first wins.
 */
#include "engine/sdk/SdkParams.h"

namespace Engine {

const SdkValue* FindSdkParam(const SdkParams& params, const std::string& key) {
    for (const auto& p : params)
        if (p.key == key) return &p.value;
    return nullptr;
}

}  // namespace Engine
