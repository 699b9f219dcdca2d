#pragma once
// PersistentCall: a listener of a serialisable event authored in content rather than added in code.
//
//   {"target": "Canvas/Score", "method": "ScoreLabel.SetValue"}
//
// `target` names the entity (a name, or a "Root/Child" path from an active root, as Engine::FindEntity
// takes it); `method` a method registered with PersistentMethods as "<component type>.<method>".
#include <string>

#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth {

struct PersistentCall {
    std::string target;
    std::string method;

    void Read(const Engine::JsonReader& json) {
        json.Get("target", target);
        json.Get("method", method);
    }
};

}  // namespace Marlow::Plinth
