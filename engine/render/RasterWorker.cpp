#include "engine/render/RasterWorker.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <exception>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Engine {
namespace {
constexpr std::chrono::seconds PruneAfterIdle{2};

// Rasters are background work. A worker woken while the frame's thread runs on the same core (a busy
// machine, a single core) would take the core from it at once, in the middle of a frame. As a batch
// thread it never takes the core on waking, and at a lower priority it gets a small share while the
// frame runs; whenever the frame waits for it, it runs at full speed.
void RunBehindTheFrame() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);  // a thread's own nice value on Linux
#endif
}
}  // namespace

RasterWorker::RasterWorker(std::filesystem::path cacheFolder, int threads)
    : cache(std::move(cacheFolder)), threadCount(std::max(1, threads)) {
    // SDL_image loads its PNG decoder on first use, which is not safe from two threads at once.
    IMG_Init(IMG_INIT_PNG);
}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
        aheadQueue.clear();
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
    if (pruner.joinable()) pruner.join();
}

int RasterWorker::DefaultThreads() {
    // The cores this process may run on (taskset, a container's limit), not all the machine has: more
    // workers than those only take turns with each other and with the frame.
    unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
}

PictureRaster RasterWorker::Rasterise(const std::string& path, glm::ivec2 size, bool trim) {
    try {
        PictureRaster raster = RasterisePicture(path, size, &cache);
        if (trim) TrimTransparentBorder(raster);
        return raster;
    } catch (const std::exception& e) {
        // Out of memory for a huge raster, say: that picture is not drawn, the game goes on.
        PictureRaster result;
        result.error = "Picture '" + path + "' could not be drawn: " + e.what();
        return result;
    }
}

RasterWorker::Ticket RasterWorker::Submit(std::string path, glm::ivec2 size, bool trim, bool ahead) {
    Ticket ticket;
#ifdef __EMSCRIPTEN__
    // A browser page has no threads (the build has none): the picture is made now, for the frame that asks.
    ticket = nextTicket++;
    done.emplace(ticket, Rasterise(path, size, trim));
    return ticket;
#endif
    {
        std::lock_guard lock(mutex);
        ticket = nextTicket++;
        (ahead ? aheadQueue : queue).push_back(Job{ticket, std::move(path), size, trim});
        if (threads.empty()) {
            for (int i = 0; i < threadCount; ++i) threads.emplace_back([this, i] { Run(i == 0); });
        }
    }
    wake.notify_one();
    return ticket;
}

std::optional<PictureRaster> RasterWorker::Take(Ticket ticket) {
    std::lock_guard lock(mutex);
    auto it = done.find(ticket);
    if (it == done.end()) return std::nullopt;
    PictureRaster result = std::move(it->second);
    done.erase(it);
    return result;
}

std::optional<glm::ivec2> RasterWorker::FinishedSize(Ticket ticket) {
    std::lock_guard lock(mutex);
    auto it = done.find(ticket);
    if (it == done.end()) return std::nullopt;
    const std::optional<Image>& image = it->second.image;
    return image ? glm::ivec2(image->width, image->height) : glm::ivec2(0);
}

void RasterWorker::WaitFinished(Ticket ticket) {
    std::unique_lock lock(mutex);
    WaitLocked(lock, ticket);
}

void RasterWorker::WaitLocked(std::unique_lock<std::mutex>& lock, Ticket ticket) {
    // Wanted now: before the other jobs.
    auto queued = std::find_if(aheadQueue.begin(), aheadQueue.end(), [&](const Job& job) { return job.ticket == ticket; });
    if (queued != aheadQueue.end()) {
        queue.push_front(std::move(*queued));
        aheadQueue.erase(queued);
    }
    finished.wait(lock, [&] { return done.count(ticket) > 0; });
}

PictureRaster RasterWorker::Wait(Ticket ticket) {
    std::unique_lock lock(mutex);
    WaitLocked(lock, ticket);
    auto it = done.find(ticket);
    PictureRaster result = std::move(it->second);
    done.erase(it);
    return result;
}

void RasterWorker::Forget(Ticket ticket) {
    std::lock_guard lock(mutex);
    if (done.erase(ticket) == 0) forgotten.insert(ticket);
}

void RasterWorker::Run(bool prune) {
    RunBehindTheFrame();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            if (prune && queue.empty() && aheadQueue.empty() && !stopping &&
                !wake.wait_for(lock, PruneAfterIdle, [&] { return stopping || !queue.empty() || !aheadQueue.empty(); })) {
                // Once the first rasters are made and none is asked for a while, beside the workers: a
                // frame that asks for one then (with a single worker) does not wait for this.
                prune = false;
                pruner = std::thread([this] {
                    RunBehindTheFrame();
                    cache.Prune();
                });
                continue;
            }
            wake.wait(lock, [&] { return stopping || !queue.empty() || !aheadQueue.empty(); });
            if (stopping) return;
            std::deque<Job>& from = queue.empty() ? aheadQueue : queue;
            job = std::move(from.front());
            from.pop_front();
        }
        PictureRaster result = Rasterise(job.path, job.size, job.trim);
        {
            std::lock_guard lock(mutex);
            if (forgotten.erase(job.ticket) == 0) done.emplace(job.ticket, std::move(result));
        }
        finished.notify_all();
    }
}

}  // namespace Engine
