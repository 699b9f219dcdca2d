/*
 * Collects timing, drawing and memory figures at the end of each frame and turns them into one
 * JSON object. The constructor hooks EndOfFrame into the application, and the destructor unhooks
 * it. EndOfFrame feeds the histograms, the running maxima, the short list of slowest submits and
 * the memory samples. Json reads all of these without changing them, and Write saves its result. A
 * negative firstFrameMs marks that the first frame has not ended yet, which decides where that
 * frame's drawing times go.
 */
#include "apps/gleam/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/render/RenderService.h"

namespace {
constexpr double Smallest = 0.1;  // us
// The width of a bucket on a log scale: each upper bound is 1.02 times the one before.
const double Step = std::log(1.02);

// The second field of statm is resident memory in pages. With 4096-byte pages the factor is 4, so
// 2500 pages give 10000 KB. An unreadable file gives 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux reports ru_maxrss in kilobytes already, so it needs no conversion.
long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double MsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

// Bucket 0 takes everything up to 0.1 us, zero included, which also keeps log away from zero. For
// 1 us, ln(10) / ln(1.02) is about 116.3, so it lands in bucket 117.
void FrameStats::Histogram::Add(double us) {
    int bucket = us <= Smallest ? 0 : static_cast<int>(std::log(us / Smallest) / Step) + 1;
    // Times beyond the range are counted in the last bucket instead of running off the array.
    bucket = std::min(bucket, Buckets - 1);
    ++counts[static_cast<std::size_t>(bucket)];
    ++count;
}

// Walks the buckets until it has seen the wanted rank, rounded up. With 10 samples the median is
// the 5th smallest, and p99 is ceil(9.9), the 10th, the same as the maximum.
double FrameStats::Histogram::Quantile(double q) const {
    if (count == 0) return 0;
    const auto wanted = static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(count)));
    std::uint64_t seen = 0;
    for (int b = 0; b < Buckets; ++b) {
        seen += counts[static_cast<std::size_t>(b)];
        // Answers with the middle of the bucket on the log scale: bucket 117 gives about 1.004 us
        // for a sample of 1 us. The rank is at least 1, so q = 0 finds the smallest sample, not an
        // empty bucket.
        if (seen >= std::max<std::uint64_t>(wanted, 1)) return b == 0 ? Smallest : Smallest * std::exp(Step * (b - 0.5));
    }
    return Smallest * std::exp(Step * Buckets);
}

FrameStats::FrameStats(Engine::Application& application, std::chrono::steady_clock::time_point start)
    : app(application), processStart(start), lastSample(start) {
    rssKb.reserve(4096);
    // One extra place, because a new entry is inserted before the last one is dropped.
    slowest.reserve(SlowSubmitsKept + 1);
    hookId = app.AddFrameHook(Engine::FrameStage::EndOfFrame, [this] { EndOfFrame(); }, 1 << 20);
}

// The hook captures `this`, so it must go before the object does, and the application must outlive
// these statistics.
FrameStats::~FrameStats() { app.RemoveFrameHook(hookId); }

void FrameStats::EndOfFrame() {
    const auto now = std::chrono::steady_clock::now();
    auto& render = Engine::RenderService::Of();
    const Engine::RenderTimings& t = render.Timings();
    if (render.Backend().DrawsFrames()) {
        logic.Add(t.logicMs * 1000.0);
        logicCpu.Add(t.logicCpuMs * 1000.0);
        events.Add(t.eventsMs * 1000.0);
        // The first frame's drawing is start-up (its own figures below): a level change's is not hidden by it.
        ++framesDrawn;
        // Still negative during the first frame, because it is set further down; moving that block
        // above this one would let the first frame in.
        if (firstFrameMs >= 0) {
            submit.Add(t.submitMs * 1000.0);
            present.Add(t.presentMs * 1000.0);
            maxUploadBytes = std::max(maxUploadBytes, t.submit.bytesUploaded);
            // The size test comes first so that back() is not called on an empty list.
            if (slowest.size() < SlowSubmitsKept || t.submitMs > slowest.back().ms) {
                const SlowSubmit one{framesDrawn, MsBetween(processStart, now) / 1000.0, t.submitMs, t.submit};
                // The comparison is reversed to keep the slowest first; a tie goes after the
                // entries already there.
                slowest.insert(std::upper_bound(slowest.begin(), slowest.end(), one,
                                                [](const SlowSubmit& a, const SlowSubmit& b) { return a.ms > b.ms; }),
                               one);
                if (slowest.size() > SlowSubmitsKept) slowest.pop_back();
            }
        }
        const Engine::RenderFrame& frame = render.LastFrame();
        const int calls = render.Backend().DrawCalls();
        // A negative count means the backend has none to give, so the frame's own count is used.
        maxDrawCalls = std::max(maxDrawCalls, calls >= 0 ? calls : frame.drawCalls);
        if (const int runs = render.Backend().TextureRuns(); runs >= 0 && calls >= 0) {
            maxTextureRuns = std::max(maxTextureRuns, runs);
            maxCallsOverRuns = std::max(maxCallsOverRuns, calls - runs);
        }
        maxSprites = std::max(maxSprites, frame.spritesDrawn);
        maxTextureBytes = std::max(maxTextureBytes, render.Backend().TextureBytes());
    } else {
        // Headless: the whole frame is logic (nothing is built or drawn).
        logic.Add(MsBetween(app.FrameStartTime(), now) * 1000.0);
    }
    if (firstFrameMs < 0) {
        firstFrameMs = MsBetween(processStart, now);
        // What the first frame spent, after the steps before it.
        startup.emplace_back("first frame logic", t.logicMs);
        startup.emplace_back("first frame submit", t.submitMs);
        startup.emplace_back("first frame present", t.presentMs);
    }
    if (MsBetween(lastSample, now) >= 1000.0) {
        // Restarts from now instead of adding a second, so a long stall yields one sample, not a
        // burst of them.
        lastSample = now;
        rssKb.emplace_back(MsBetween(processStart, now) / 1000.0, ResidentKb());
    }
}

// Records time since the program began, not the step's own length, unlike the "first frame"
// entries, which are durations.
void FrameStats::NoteStartupStep(const std::string& name) {
    startup.emplace_back(name, MsBetween(processStart, std::chrono::steady_clock::now()));
}

std::string FrameStats::Json() const {
    std::ostringstream out;
    auto times = [&](const char* name, const Histogram& h) {
        out << ",\"" << name << "\":{\"median\":" << h.Quantile(0.5) << ",\"p99\":" << h.Quantile(0.99)
            << ",\"max\":" << h.Quantile(1.0) << "}";
    };
    out << "{\"frames\":" << logic.Count();
    times("logic_us", logic);
    // Left out when no frame was drawn, as in a headless run; the other empty histograms are
    // written as zeros.
    if (logicCpu.Count() > 0) times("logic_cpu_us", logicCpu);
    times("events_us", events);
    times("submit_us", submit);
    times("present_us", present);
    out << ",\"first_frame_ms\":" << firstFrameMs << ",\"startup_ms\":{";
    for (std::size_t i = 0; i < startup.size(); ++i)
        out << (i ? "," : "") << "\"" << startup[i].first << "\":" << startup[i].second;
    out << "},\"max_draw_calls\":" << maxDrawCalls << ",\"max_texture_runs\":" << maxTextureRuns
        << ",\"max_calls_over_runs\":" << maxCallsOverRuns << ",\"max_sprites\":" << maxSprites
        << ",\"max_texture_mb\":" << maxTextureBytes / 1048576.0 << ",\"max_upload_bytes\":" << maxUploadBytes
        << ",\"slowest_submits\":[";
    for (std::size_t i = 0; i < slowest.size(); ++i) {
        const SlowSubmit& s = slowest[i];
        const Engine::SubmitStages& st = s.stages;
        out << (i ? "," : "") << "{\"frame\":" << s.frame << ",\"at_s\":" << s.seconds << ",\"ms\":" << s.ms
            << ",\"cpu_ms\":" << st.cpuMs << ",\"collect_ms\":" << st.collectMs << ",\"prepare_ms\":" << st.prepareMs
            << ",\"wait_ms\":" << st.waitMs << ",\"draw_ms\":" << st.drawMs << ",\"upload_ms\":" << st.uploadMs
            << ",\"atlas_ms\":" << st.atlasMs << ",\"free_ms\":" << st.freeMs << ",\"text_ms\":" << st.textMs
            << ",\"bytes_uploaded\":" << st.bytesUploaded << ",\"textures_uploaded\":" << st.texturesUploaded
            << ",\"pages_made\":" << st.pagesMade << ",\"rasters_waited\":" << st.rastersWaited
            << ",\"rasters_taken\":" << st.rastersTaken << ",\"rasters_held_back\":" << st.rastersHeldBack << "}";
    }
    out << "],\"peak_kb\":" << PeakKb() << ",\"rss_kb\":[";
    for (std::size_t i = 0; i < rssKb.size(); ++i)
        out << (i ? "," : "") << "[" << rssKb[i].first << "," << rssKb[i].second << "]";
    out << "]}";
    return out.str();
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::trunc);
    file << Json() << "\n";
    // Closing flushes the buffer, so the test below also catches errors that show up in the final
    // write, along with a failed open.
    file.close();
    if (file) return true;
    error = "could not write '" + path + "'";
    return false;
}
