#!/usr/bin/env python3
"""The tables of scripts/bench: gathers what the runs wrote into one set of metrics with targets, prints
the table and writes the JSON; or compares two such JSON files."""
import glob
import json
import os
import re
import statistics
import sys


def load_benchmarks(work):
    """name -> {field: median over repetitions} for every benchmark program's JSON."""
    out = {}
    for path in glob.glob(os.path.join(work, "*_bench.json")):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        runs = {}
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            # "BM_GameFrame/iterations:60000" is "BM_GameFrame".
            runs.setdefault(re.sub(r"/iterations:\d+", "", b["run_name"]), []).append(b)
        for name, items in runs.items():
            fields = {}
            for key in items[0]:
                values = [i[key] for i in items if isinstance(i.get(key), (int, float))]
                if values and len(values) == len(items):
                    fields[key] = statistics.median(values)
                    fields[key + "_min"] = min(values)
            fields["time_unit"] = items[0].get("time_unit", "ns")
            out[name] = fields
    return out


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def autoplay(work, levels, run):
    path = os.path.join(work, f"autoplay-{levels}-{run}.txt")
    try:
        text = open(path).read()
    except OSError:
        return None
    fps = re.search(r"simulated-fps=(\d+)", text)
    peak = re.search(r"peak_kb=(\d+)", text)
    done = re.search(r"autoplay: (\d+) levels complete", text)
    return {
        "fps": float(fps.group(1)) if fps else None,
        "peak_kb": int(peak.group(1)) if peak else None,
        "levels": int(done.group(1)) if done else 0,
    }


class Table:
    def __init__(self):
        self.rows = []

    def add(self, metric, median, p99=None, target=None, ok=None, unit=""):
        self.rows.append({"metric": metric, "median": median, "p99": p99, "target": target,
                          "pass": ok, "unit": unit})

    def print(self):
        def fmt(v, unit):
            if v is None:
                return "-"
            if isinstance(v, float):
                v = f"{v:.3g}" if abs(v) < 1000 else f"{v:,.0f}"
            return f"{v} {unit}".strip()
        head = ("metric", "median", "p99", "target", "")
        lines = [head] + [(r["metric"], fmt(r["median"], r["unit"]), fmt(r["p99"], r["unit"]), r["target"] or "-",
                           "-" if r["pass"] is None else ("pass" if r["pass"] else "MISS")) for r in self.rows]
        widths = [max(len(str(l[i])) for l in lines) for i in range(5)]
        for l in lines:
            print("  ".join(str(c).ljust(widths[i]) for i, c in enumerate(l)).rstrip())


def le(value, limit):
    return None if value is None else value <= limit


def ge(value, limit):
    return None if value is None else value >= limit


def report(work, out, load, core, fps_levels, small_levels, big_levels):
    fps_levels, small_levels, big_levels = int(fps_levels), int(small_levels), int(big_levels)
    b = load_benchmarks(work)
    t = Table()

    def bench(name, field):
        return b.get(name, {}).get(field)

    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

    def ns(name):
        """A benchmark's median real time a repetition, in nanoseconds."""
        v = bench(name, "real_time")
        return None if v is None else v * scale.get(b[name].get("time_unit", "ns"), 1.0)

    def us(name):
        v = ns(name)
        return None if v is None else v / 1e3

    # Headless autoplay: simulated frames a second, median and best of the runs.
    runs = [r for r in (autoplay(work, fps_levels, i) for i in range(1, 10)) if r and r["fps"]]
    fps = [r["fps"] for r in runs]
    fps_median = statistics.median(fps) if fps else None
    t.add(f"headless autoplay, {fps_levels} levels, simulated frames/s", fps_median, None, ">= 60,000",
          ge(fps_median, 60000))
    if fps:
        t.rows[-1]["p99"] = min(fps)  # the slowest run, in the p99 column
        t.rows[-1]["note"] = "p99 column: the slowest run"

    med, p99 = bench("BM_GameFrame", "median_us"), bench("BM_GameFrame", "p99_us")
    t.add("game frame headless (logic), us", med, p99, "<= 8 median, <= 30 p99",
          None if med is None else med <= 8 and p99 <= 30)
    med, p99 = bench("BM_GameIdleFrame", "median_us"), bench("BM_GameIdleFrame", "p99_us")
    t.add("game frame headless at rest, us", med, p99)
    allocs = bench("BM_GameIdleFrame", "allocs_per_frame")
    t.add("allocations a frame, steady state", allocs, None, "0", le(allocs, 0))
    t.add("level set-up (the level built and its first frame), us", bench("BM_LevelSetUp", "median_us"),
          bench("BM_LevelSetUp", "p99_us"))
    t.add("frame starting tweens (tap to tween), us", bench("BM_FrameStartingTweens", "median_us"),
          bench("BM_FrameStartingTweens", "p99_us"))

    # Memory over levels.
    small, big = autoplay(work, small_levels, "m"), autoplay(work, big_levels, "m")
    peak = big["peak_kb"] / 1024.0 if big and big["peak_kb"] else None
    t.add(f"peak memory headless, {big_levels} levels, MB", peak)
    growth = None
    if small and big and small["peak_kb"] and big["peak_kb"] and big_levels > small_levels:
        growth = (big["peak_kb"] - small["peak_kb"]) / 1024.0 / ((big_levels - small_levels) / 1000.0)
    t.add(f"memory growth headless ({small_levels} -> {big_levels} levels), MB per 1,000 levels", growth, None,
          "< 0.1", None if growth is None else growth < 0.1)

    starts = [s for s in (read_json(p) for p in glob.glob(os.path.join(work, "start-headless-*.json"))) if s]
    first = statistics.median([s["first_frame_ms"] for s in starts]) if starts else None
    t.add("start-up to first frame, headless, ms", first)
    for kind, target in (("cold", 150), ("warm", 100)):
        wstarts = [s for s in (read_json(p) for p in glob.glob(os.path.join(work, f"start-window-{kind}-*.json"))) if s]
        wfirst = statistics.median([s["first_frame_ms"] for s in wstarts]) if wstarts else None
        t.add(f"start-up to first presented frame, windowed, {kind} raster cache, ms", wfirst, None, f"<= {target}",
              le(wfirst, target))
        if wstarts:
            t.rows[-1]["p99"] = max(s["first_frame_ms"] for s in wstarts)
            t.rows[-1]["note"] = "p99 column: the slowest run"
            # Where the start went: each step's time since the program began (the first frame's parts
            # are durations), median of the runs.
            steps = [k for k in wstarts[0].get("startup_ms", {})]
            for step in steps:
                values = [s["startup_ms"][step] for s in wstarts if step in s.get("startup_ms", {})]
                label = f"  {kind}: {step}, ms" + ("" if step.startswith("first frame") else " since start")
                t.add(label, statistics.median(values), max(values))

    w = read_json(os.path.join(work, "window.json"))
    if w:
        # Logic is the main thread's own CPU time (its wall time beside it, which also holds time the thread
        # was not running); the draw calls are the submit, and the present (the GL driver drawing what was
        # queued and the display showing it) is apart: it is not a draw call.
        cpu = w.get("logic_cpu_us")
        if cpu:
            t.add("game logic a frame, windowed (main thread CPU), us", cpu["median"], cpu["p99"], "<= 40 median",
                  le(cpu["median"], 40))
        t.add("game logic a frame, windowed (wall), us", w["logic_us"]["median"], w["logic_us"]["p99"])
        if "events_us" in w:
            t.add("of which reading the window's events, us", w["events_us"]["median"], w["events_us"]["p99"])
        if "submit_us" in w:
            sub = w["submit_us"]
            t.add("draw calls a frame (submit), windowed, us", sub["median"], sub["p99"], "p99 <= 1,000",
                  le(sub["p99"], 1000))
            # A frame with no more than the upload budget to write (about 1 ms under llvmpipe) and nothing
            # to wait for stays under 2 ms; a level change above it is a spike.
            t.add("slowest submit (level changes), windowed, us", sub["max"], None, "<= 2,000", le(sub["max"], 2000))
            slow = w.get("slowest_submits") or []
            if slow:
                s = slow[0]
                t.add("  the slowest submit's own CPU time (the rest: its thread was not running), us", s["cpu_ms"] * 1000)
                for key, label in (("wait_ms", "waiting for rasters it draws first"),
                                   ("collect_ms", "taking rasters finished ahead"),
                                   ("draw_ms", "the draw calls"), ("text_ms", "labels rendered (part of the draw calls)"),
                                   ("upload_ms", "all its uploads")):
                    t.add(f"  of which {label}, us", s[key] * 1000)
                t.add("  the bytes it uploaded, KB", s["bytes_uploaded"] / 1024)
            if "max_upload_bytes" in w:
                t.add("most bytes a submit uploaded after the first frame, KB", w["max_upload_bytes"] / 1024)
            pre = w["present_us"]
            t.add("present (GL driver draws, display shows), windowed, us", pre["median"], pre["p99"])
            t.add("slowest present, windowed, us", pre["max"])
        else:  # a file from before the split
            t.add("drawing a frame (submit + present), windowed, us", w["draw_us"]["median"], w["draw_us"]["p99"],
                  "p99 <= 1,000", le(w["draw_us"]["p99"], 1000))
        rss = w.get("rss_kb") or []
        if rss:
            last = rss[-1][1] / 1024.0
            warm = [kb for s, kb in rss if s >= rss[-1][0] * 0.25]
            rise = (rss[-1][1] - warm[0]) / 1024.0 if warm else None
            t.add(f"windowed RSS after {rss[-1][0]:.0f} s, MB", last, None, "<= 160", le(last, 160))
            t.add("windowed RSS rise after warm-up (last 3/4 of the run), MB", rise, None, "flat (< 2)",
                  None if rise is None else rise < 2)
        t.add("draw calls, main scene (most in a frame)", w.get("max_draw_calls"), None)
        if "max_texture_runs" in w:
            t.add("texture runs, main scene (most in a frame)", w["max_texture_runs"], None)
            over = w.get("max_calls_over_runs")
            t.add("draw calls beyond texture runs, main scene (most in a frame)", over, None, "<= 0 (1 per run)",
                  le(over, 0))
        t.add("sprites drawn, main scene (most in a frame)", w.get("max_sprites"), None)
        if "max_texture_mb" in w:
            t.add("texture memory kept, windowed (most), MB", w["max_texture_mb"], None,
                  "<= 21 (budget 16 + a frame's 5)", le(w["max_texture_mb"], 21))

    # Side by side: ours against the usual alternatives.
    ours, theirs = bench("BM_EngineTweens_Frame", "per_tween"), bench("BM_Tweeny_Frame", "per_tween")
    if ours is not None:
        t.add("tweens, 10,000 in a frame, ns each", ours * 1e9, None, "<= 5", le(ours * 1e9, 5))
    for name, label in (("BM_EngineTweens_MoveFrame", "tweens: 10,000 Move tweens on transforms, ns each"),
                        ("BM_EngineTweens_TargetedFrame", "tweens: 10,000 fades with a target, ns each"),
                        ("BM_EngineTweens_FrameFromSlots", "tweens run from their slots, ns each")):
        v = bench(name, "per_tween")
        if v is not None:
            t.add(label, v * 1e9)
    if theirs is not None:
        t.add("tweeny, the same 10,000, ns each", theirs * 1e9)
        if ours is not None:
            t.add("tweens / tweeny", ours / theirs, None, "<= 0.5", le(ours / theirs, 0.5))
    frame = us("BM_Routines_SchedulerTick")
    t.add("routines: 10,000 waiting on time, us a frame", frame, None, "<= 2", le(frame, 2))
    queue = us("BM_CallbackTimerQueue_Waiting")
    t.add("callback timer queue, the same 10,000 waits, us a frame", queue)
    resume = ns("BM_ResumeWaitingRoutines/10000")
    if resume is not None:
        per = resume / 10000.0  # one frame resumes all 10,000
        t.add("routines: a resume (whole frame / 10,000), ns", per, None, "<= 10", le(per, 10))
    scattered = ns("BM_ResumeScatteredRoutines/10000")
    if scattered is not None:
        per = scattered / 10000.0
        t.add("routines: a resume, frames scattered in memory, ns", per, None, "<= 10", le(per, 10))
    wake = bench("BM_Routines_ShortWaits", "per_wake")
    if wake is not None:
        t.add("routines: a wake from a time wait (10,000 waiting 0.1 s), ns", wake * 1e9)
    hit = ns("BM_BlackboardGetHit")
    t.add("blackboard get, ns", hit, None, "<= 5", le(hit, 5))
    t.add("unordered_map<type_index, void*> get, ns", ns("BM_TypeIndexMapGetHit"))
    sdl = bench("BM_SdlFrame/present:0", "median_us")
    t.add("windowed frame without present (render_bench), us", sdl, bench("BM_SdlFrame/present:0", "p99_us"))
    calls = bench("BM_SdlFrame/present:1", "renderer_calls")
    t.add("renderer calls, 300 sprites of 10 textures + 50 UI quads (render_bench)", calls, None, "<= 20",
          le(calls, 20))
    t.add("windowed frame with present (render_bench), us", bench("BM_SdlFrame/present:1", "median_us"),
          bench("BM_SdlFrame/present:1", "p99_us"))
    med = bench("BM_MixerSkinning", "median_us")
    t.add("mixer girl: CPU skinning of her 6 parts after a move, us", med, bench("BM_MixerSkinning", "p99_us"),
          "<= 50 median", le(med, 50))
    allocs = bench("BM_MixerSkinning", "allocs_per_frame")
    t.add("mixer girl: allocations a skinning, steady state", allocs, None, "0", le(allocs, 0))
    med = bench("BM_MixerFrame", "median_us")
    t.add("mixer scene frame while she dances, drawn, us", med, bench("BM_MixerFrame", "p99_us"), "<= 1,000 median",
          le(med, 1000))
    allocs = bench("BM_MixerFrame", "allocs_per_frame")
    t.add("mixer scene: allocations a frame, steady state", allocs, None, "0", le(allocs, 0))
    t.add("mixer girl: a part swap, us", bench("BM_MixerSwap", "median_us"), bench("BM_MixerSwap", "p99_us"))

    print()
    t.print()
    result = {"load": load.strip(), "core": int(core), "metrics": t.rows, "benchmarks": b}
    with open(out, "w") as f:
        json.dump(result, f, indent=1)
    print(f"\nwritten to {out}")


def compare(a_path, b_path):
    a, b = read_json(a_path), read_json(b_path)
    if a is None or b is None:
        sys.exit(f"scripts/bench --compare: cannot read {a_path if a is None else b_path}")
    rows = {r["metric"]: r for r in a["metrics"]}
    print(f"A: {a_path} ({a.get('load', '?')})\nB: {b_path} ({b.get('load', '?')})\n")
    lines = [("metric", "A median", "B median", "B/A", "A p99", "B p99", "B pass")]
    seen = set()
    for r in b["metrics"]:
        seen.add(r["metric"])
        old = rows.get(r["metric"], {})
        def f(v):
            return "-" if v is None else (f"{v:.3g}" if abs(v) < 1000 else f"{v:,.0f}")
        ratio = "-"
        if old.get("median") and r.get("median") is not None:
            ratio = f"{r['median'] / old['median']:.2f}"
        verdict = "-" if r.get("pass") is None else ("pass" if r["pass"] else "MISS")
        lines.append((r["metric"], f(old.get("median")), f(r.get("median")), ratio, f(old.get("p99")), f(r.get("p99")),
                      verdict))
    for name, r in rows.items():
        if name not in seen:
            lines.append((name, str(r.get("median")), "-", "-", "-", "-", "-"))
    widths = [max(len(l[i]) for l in lines) for i in range(7)]
    for l in lines:
        print("  ".join(c.ljust(widths[i]) for i, c in enumerate(l)).rstrip())


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "compare" and len(sys.argv) == 4:
        compare(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 9 and sys.argv[1] == "report":
        report(*sys.argv[2:])
    else:
        sys.exit("usage: bench-tables.py report WORK OUT LOAD CORE FPS_LEVELS SMALL BIG | compare A.json B.json")
