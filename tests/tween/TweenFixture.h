#pragma once
// A headless application (1/60 s frames) and small helpers shared by the tween tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Engine::Log::SetEchoToStderr(false); }

    // A linear float tween on a plain variable.
    static Engine::Tween Linear(float& value, float end, float duration) {
        return Engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Engine::Ease::Linear);
    }

    Engine::Application app;
    std::vector<std::string> log;
};
