#pragma once
// RasterWorker: rasterises picture files on worker threads (RasterisePicture, through one RasterCache),
// so the frame that needs a raster does not wait for nanosvg, and several pictures of a new level are
// made side by side.
//
//   RasterWorker worker(RasterCache::DefaultFolder());
//   auto ticket = worker.Submit(path, {256, 256});
//   if (auto done = worker.Take(ticket)) ...        // finished, or not yet
//   PictureRaster raster = worker.Wait(ticket);     // blocks until finished
//
// A ticket's result is handed out once: Take or Wait it, or Forget it. The threads start with the first
// job and stop (after the job each is running) when the worker is destroyed. They are background threads
// (Linux: batch, nice 10): a frame sharing their core is not interrupted by them, and one that waits for
// a raster has them at full speed. The disk cache is pruned (on a thread of its own) once the
// first jobs are done and no job has come for a moment.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PictureRaster.h"
#include "engine/render/RasterCache.h"

namespace Engine {

class RasterWorker {
public:
    using Ticket = std::uint64_t;

    explicit RasterWorker(std::filesystem::path cacheFolder, int threads = DefaultThreads());
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Up to four, leaving one of the cores this process may run on to the game.
    static int DefaultThreads();

    // With `trim`, the raster comes back with its transparent border cut off (TrimTransparentBorder).
    // A job `ahead` (a picture not drawn yet) is made after every other job queued, until it is waited for.
    Ticket Submit(std::string path, glm::ivec2 size, bool trim = false, bool ahead = false);
    std::optional<PictureRaster> Take(Ticket ticket);
    // The size of a finished job's raster ((0, 0) when it failed); nothing while it is being made.
    std::optional<glm::ivec2> FinishedSize(Ticket ticket);
    PictureRaster Wait(Ticket ticket);
    // Blocks until the job is finished (moved before the others like Wait), leaving its result to Take.
    void WaitFinished(Ticket ticket);
    // The result is not wanted (its texture is gone): dropped when it is done.
    void Forget(Ticket ticket);

    RasterCache& Cache() { return cache; }

private:
    struct Job {
        Ticket ticket;
        std::string path;
        glm::ivec2 size;
        bool trim = false;
    };
    void Run(bool prune);
    void WaitLocked(std::unique_lock<std::mutex>& lock, Ticket ticket);
    // A picture's raster, or (when making it throws) an empty one with the error.
    PictureRaster Rasterise(const std::string& path, glm::ivec2 size, bool trim);

    RasterCache cache;
    int threadCount;
    std::mutex mutex;
    std::condition_variable wake;      // a job queued, or stopping
    std::condition_variable finished;  // a result ready
    std::deque<Job> queue;
    std::deque<Job> aheadQueue;
    std::unordered_map<Ticket, PictureRaster> done;
    std::unordered_set<Ticket> forgotten;
    std::vector<std::thread> threads;
    std::thread pruner;
    Ticket nextTicket = 1;
    bool stopping = false;
};

}  // namespace Engine
