#!/usr/bin/env bash
# levelgen from the shipped plan writes the shipped series byte for byte; with another seed it writes
# other layouts of the same plan, which the level checker passes.
set -euo pipefail
levelgen=$1 levelcheck=$2 plan=$3 content=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$levelgen" --plan "$plan" "$out/same"
diff -r "$out/same/Resources/Data/Levels" "$content/Resources/Data/Levels"
cmp "$out/same/Resources/LevelFlowSettings.json" "$content/Resources/LevelFlowSettings.json"

cp -r "$content" "$out/seeded"
"$levelgen" --plan "$plan" --seed 12345 "$out/seeded"
if diff -rq "$out/seeded/Resources/Data/Levels" "$content/Resources/Data/Levels" >/dev/null; then
  echo "--seed 12345 wrote the same layouts as the plan's own seed" >&2
  exit 1
fi
"$levelcheck" "$out/seeded"
