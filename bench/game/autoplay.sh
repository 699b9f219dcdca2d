#!/usr/bin/env bash
# Headless autoplay of the whole game: wall time, simulated frames per second and peak memory for 100
# levels, and the growth of memory from 100 to 1,000 levels.
#   bench/game/autoplay.sh [path/to/gleam]
# Targets: at least 2,000 simulated frames per second on one core; peak memory under 64 MB; memory after
# 1,000 levels no more than 2 MB above memory after 100.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
gleam=${1:-$root/build/apps/gleam/gleam}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

run() {  # levels -> prints "<summary line> peak_kb=<n>"
    local out
    /usr/bin/time -f "peak_kb=%M" -o "$data/time.txt" taskset -c 0 "$gleam" --headless --autoplay --levels "$1" \
             --data-dir "$data" --reset-progress >"$data/out.txt" 2>"$data/err.txt"
    echo "$(grep '^autoplay:' "$data/out.txt") $(grep -o "peak_kb=[0-9]*" "$data/time.txt")"
}

hundred=$(run 100)
thousand=$(run 1000)
echo "100 levels:   $hundred"
echo "1000 levels:  $thousand"
kb100=$(grep -o 'peak_kb=[0-9]*' <<<"$hundred" | cut -d= -f2)
kb1000=$(grep -o 'peak_kb=[0-9]*' <<<"$thousand" | cut -d= -f2)
echo "peak memory: $((kb100 / 1024)) MB after 100 levels, $((kb1000 / 1024)) MB after 1000 (growth $(( (kb1000 - kb100) / 1024 )) MB)"
