#!/usr/bin/env bash
# Two headless autoplay runs of three levels in one data folder: the first completes levels 1-3, the
# second picks up at level 4, and both runs' analytics land in the same log.
set -euo pipefail
gleam=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

first=$("$gleam" --headless --autoplay --levels 3 --data-dir "$data" 2>/dev/null)
second=$("$gleam" --headless --autoplay --levels 3 --data-dir "$data" 2>/dev/null)
echo "$first"
echo "$second"

expect() {  # expect OUTPUT LEVEL
  grep -Eq "^level $2 complete: taps=[0-9]+ matches=[0-9]+ rejections=[0-9]+ frames=[0-9]+$" <<<"$1" ||
    { echo "missing the line for level $2" >&2; exit 1; }
}
for n in 1 2 3; do expect "$first" "$n"; done
for n in 4 5 6; do expect "$second" "$n"; done
[ -s "$data/analytics.jsonl" ] || { echo "no analytics.jsonl in the data folder" >&2; exit 1; }

# A headless screenshot in the middle of play (zoomed cameras, tiles in flight) is drawn and written.
"$gleam" --headless --autoplay --frames 150 --screenshot "$data/mid-play.png" --data-dir "$data" >/dev/null 2>&1 ||
  { echo "the mid-play screenshot run failed" >&2; exit 1; }
[ -s "$data/mid-play.png" ] || { echo "no mid-play screenshot" >&2; exit 1; }
