/*
 * Keeps smoothed frame timings and, while visible, formats them with the frame's counts into one
 * text block, then draws that block as a dark panel with a label per line. The smoothing runs on
 * each Append, hidden or not, so the figures are already settled when the panel is switched on.
 * Counters registered through AddCounter are called only while it is visible.
 */
#include "engine/render/DebugOverlay.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTimings.h"

namespace Engine {
namespace {
constexpr float LineHeight = 20.0f;
constexpr float FontSize = 15.0f;
constexpr float Margin = 8.0f;
}  // namespace

void DebugOverlay::AddCounter(std::string name, std::function<std::size_t()> count) {
    counters.push_back({std::move(name), std::move(count)});
}

void DebugOverlay::Append(UIDrawList& list, const RenderFrame& frame, const RenderTimings& timings, Application& app,
                          int screenHeight) {
    float ms = Time::unscaledDeltaTime() * 1000.0f;
    // A tenth of each new reading is blended in, so one 50 ms frame after a steady 10 ms reads 14.
    // Zero means no sample yet and takes the reading whole instead of creeping up from nothing.
    smoothedMs = smoothedMs <= 0.0f ? ms : smoothedMs * 0.9f + ms * 0.1f;
    const double latest[6] = {timings.logicMs, timings.buildMs, timings.submitMs, timings.presentMs, timings.eventsMs,
                              timings.logicCpuMs};
    for (int i = 0; i < 6; ++i) split[i] = split[i] <= 0.0 ? latest[i] : split[i] * 0.9 + latest[i] * 0.1;
    if (!visible) return;
    text.clear();
    auto out = std::back_inserter(text);
    // The split is of the frame before this one (this one is being built); "frame" is the wall time between
    // frames, pacing included. Logic shows the main thread's CPU time, then its wall time.
    fmt::format_to(out,
                   "frame {:.2f} ms\nlogic cpu {:.2f} wall {:.2f}\n(events {:.2f}) build {:.2f}\nsubmit {:.2f} present {:.2f}\n"
                   "(upload {} KB, waited {:.2f})\ndraw calls {}\nentities {}\nroutines {}",
                   smoothedMs, split[5], split[0], split[4], split[1], split[2], split[3], timings.submit.bytesUploaded >> 10,
                   timings.submit.waitMs, frame.drawCalls, app.EntityCount(), app.Routines().ActiveCount());
    // A counter registered with an empty function prints 0, since calling an empty std::function
    // throws.
    for (const auto& c : counters) fmt::format_to(out, "\n{} {}", c.name, c.count ? c.count() : 0);

    // The text ends without a newline, so there is one more line than newlines.
    int lines = 1;
    for (char ch : text) lines += ch == '\n';
    const float h = lines * LineHeight + Margin * 2, w = 250.0f;
    const float top = static_cast<float>(screenHeight) - Margin;
    UIQuad panel = UIQuad::FromRect(Rect{Margin, top - h, w, h});
    panel.color = Color(0, 0, 0, 0.65f);
    list.AddQuad(panel);
    // One label a line keeps each line left aligned at its own height.
    std::size_t start = 0;
    for (int i = 0; i < lines; ++i) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        UIText label;
        label.text = std::string_view(text).substr(start, end - start);
        label.rect = Rect{Margin * 2, top - Margin - (i + 1) * LineHeight, w - Margin * 2, LineHeight};
        label.fontSize = FontSize;
        label.color = Color(1, 1, 1, 1);
        label.align = UITextAlign::Left;
        list.AddText(label);
        // After the last line start lies past the end of the text, where substr would throw; the
        // line count ends the loop first.
        start = end + 1;
    }
}

}  // namespace Engine
