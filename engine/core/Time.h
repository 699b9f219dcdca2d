#pragma once
// Frame time of the running application. Headless, every frame lasts exactly 1/60 s of game time and
// nothing sleeps; windowed, frames take real time.
namespace Engine {

class Time {
public:
    static float deltaTime();          // scaled, this frame
    static float unscaledDeltaTime();
    static double time();              // scaled, since start
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float value);
    static float maximumDeltaTime();
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    long long frameCount = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace Engine
