#!/usr/bin/env bash
# Two headless autoplay runs of three levels in one data folder: the first completes levels 1-3 with one
# wrong tray in each, the second picks up at level 4 and plays without a mistake, and both runs'
# analytics land in the same log. No run may log an error, and a mid-play screenshot shows a picture.
set -euo pipefail
gleam=$1
variety=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

run() {  # run NAME ARGS...: the game's output; fails when it fails or logs an error
  local name=$1; shift
  local status=0
  "$gleam" "$@" --data-dir "$data" >"$data/$name.out" 2>"$data/$name.err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "the $name run failed (exit $status):" >&2; cat "$data/$name.err" >&2; exit 1
  fi
  if grep -E '^\[error\]|runtime error:|Sanitizer' "$data/$name.err" >&2; then
    echo "the $name run logged the errors above" >&2; exit 1
  fi
  cat "$data/$name.out"
}

first=$(run first --headless --autoplay --wrong-tray --levels 3)
second=$(run second --headless --autoplay --levels 3)
echo "$first"
echo "$second"

expect() {  # expect OUTPUT LEVEL REJECTIONS
  grep -Eq "^level $2 complete: taps=[0-9]+ matches=[0-9]+ rejections=$3 frames=[0-9]+$" <<<"$1" ||
    { echo "missing the line for level $2 with $3 rejected trays" >&2; exit 1; }
}
for n in 1 2 3; do expect "$first" "$n" 1; done
for n in 4 5 6; do expect "$second" "$n" 0; done
[ -s "$data/analytics.jsonl" ] || { echo "no analytics.jsonl in the data folder" >&2; exit 1; }

# A headless screenshot in the middle of play (zoomed cameras, tiles in flight) is drawn and written.
run mid-play --headless --autoplay --frames 150 --screenshot "$data/mid-play.png" >/dev/null
[ -s "$data/mid-play.png" ] || { echo "no mid-play screenshot" >&2; exit 1; }
"$variety" "$data/mid-play.png"
