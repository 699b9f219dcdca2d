#pragma once
// FrameStats: what `gleam --stats FILE` writes when the run ends, as one JSON object: the game logic per
// frame (wall time, and windowed the main thread's own CPU time), reading the window's events, submitting
// the frame (the draw calls) and presenting it (the GL driver drawing and the display showing it; both
// from the second frame on), each as median, p99 and most; the time from start-up to the first presented
// frame with the steps it took and the first frame's own split; the most draw calls (and sprites and
// texture runs) a drawn frame had, the slowest submits after the first frame with their stages (what
// they waited for, took, uploaded), and the resident memory sampled once a second.
//
// Times go into histograms of 2% wide buckets, so a run of any length keeps a fixed, small footprint
// (the figures are within 2%).
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SubmitStages.h"

namespace Engine {
class Application;
}

class FrameStats {
public:
    // Starts timing; `processStart` is when the program began (for the first frame).
    FrameStats(Engine::Application& app, std::chrono::steady_clock::time_point processStart);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // A start-up step done (window opened, first scene built, ...): the time since the program began.
    void NoteStartupStep(const std::string& name);

    std::string Json() const;
    // False with the reason in `error` when the file cannot be written.
    bool Write(const std::string& path, std::string& error) const;

private:
    class Histogram {
    public:
        void Add(double us);
        double Quantile(double q) const;  // microseconds; 0 when empty
        std::uint64_t Count() const { return count; }

    private:
        static constexpr int Buckets = 1200;  // 2% steps from 0.1 us: past ten minutes
        std::array<std::uint32_t, Buckets> counts{};
        std::uint64_t count = 0;
    };
    void EndOfFrame();

    Engine::Application& app;
    std::chrono::steady_clock::time_point processStart;
    std::chrono::steady_clock::time_point lastSample;
    Histogram logic, logicCpu, events, submit, present;
    double firstFrameMs = -1;
    std::vector<std::pair<std::string, double>> startup;  // (step, ms since the program began)
    int maxDrawCalls = 0, maxSprites = 0;  // of the frames drawn
    // The most texture runs a drawn frame had, and the most calls a frame made beyond its runs (0: one
    // call per run at most).
    int maxTextureRuns = 0, maxCallsOverRuns = 0;
    std::size_t maxTextureBytes = 0;
    struct SlowSubmit {
        long long frame = 0;
        double seconds = 0;  // since start
        double ms = 0;
        Engine::SubmitStages stages;
    };
    static constexpr std::size_t SlowSubmitsKept = 12;
    std::vector<SlowSubmit> slowest;  // slowest first
    long long framesDrawn = 0;
    std::size_t maxUploadBytes = 0;  // the most a submit after the first frame uploaded
    std::vector<std::pair<double, long>> rssKb;  // (seconds since start, resident KB)
    int hookId = 0;
};
