#!/usr/bin/env bash
# How long the game takes to quit on SIGTERM in a window (SDL turns the signal into a quit event; the
# frame loop ends and the game tears down): ten runs under Xvfb, each from the signal to the exit.
#   bench/game/quit-on-sigterm.sh [path/to/gleam]
# Target: every run under 0.3 s (the release build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
gleam=${1:-$root/build/apps/gleam/gleam}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$gleam"; fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

worst=0
for run in $(seq 10); do
  "$gleam" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 3  # the window is open and the first level plays
  start=$(date +%s%N)
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "run $run: exit $status after $ms ms"
  [ "$status" -eq 0 ] || { echo "the game did not exit cleanly on SIGTERM" >&2; exit 1; }
  [ "$ms" -le "$worst" ] || worst=$ms
done
echo "worst: $worst ms (target: under 300 ms)"
[ "$worst" -lt 300 ]
