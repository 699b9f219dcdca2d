#pragma once
// InternetReachability: whether the device can reach the internet, as the phone would report it.
//
// A desktop has no such report, so the stand-in answers reachable unless told otherwise: tests and the
// command line set it with SetReachable(false) to play offline.
#include "engine/core/Application.h"

namespace Engine {

class InternetReachability : public Service {
public:
    bool IsReachable() const { return reachable; }
    void SetReachable(bool value) { reachable = value; }

private:
    bool reachable = true;
};

}  // namespace Engine
