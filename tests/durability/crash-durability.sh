#!/usr/bin/env bash
# Kills the game with SIGKILL right after each of its flushes to the stored preferences, in turn (the
# store's GLEAM_PREFS_KILL_AFTER_FLUSH hook), over a few levels and over --reset-progress, and restarts
# it. After every kill the store must open without a word, progress must never go back, and the level
# index, the shown level number, the money and the items must agree.
#
#   crash-durability.sh GLEAM STORECHECK CONTENT_DIR
set -euo pipefail
gleam=$1
storecheck=$2
content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shipped content, with a money reward of 25 on the first two levels (the fourth gives the girl
# Mira), so that money and its count of paid rewards are saved during the first levels.
cp -r "$content" "$work/content"
printf '{"type": "MoneyInventoryItem", "UniqueId": "Money_Coins_25", "Amount": 25}\n' \
  >"$work/content/Resources/Data/Inventory/Items/Coins.json"
for level in Level01 Level02; do
  sed -i '1a\  "LevelReward": "Data/Inventory/Items/Coins",' "$work/content/Resources/Data/Levels/Day01/$level.json"
done
export GLEAM_CONTENT_DIR=$work/content
readonly coinLevels=2 reward=25 miraLevel=3

fail() { echo "FAIL: $*" >&2; exit 1; }
kills=0

# Reads the store of a data folder into index, number, money, paid and items (the stored defaults when
# missing); fails when the store does not open cleanly.
read_store() {  # read_store DIR WHAT
  local dump
  dump=$("$storecheck" "$1") || fail "$2: the store did not open cleanly"
  value() { local line; line=$(grep -m1 "^$1=" <<<"$dump" || true); echo "${line#*=}"; }
  index=$(value zadnjo_nivo); index=${index:--1}
  number=$(value zadnjo_nivo_za_pokazuenje); number=${number:-1}
  money=$(value keshkolica); money=${money:-0}
  paid=$(value keshkolica_nagradi); paid=${paid:-0}
  items=$(value torbicka)
}

# What must hold in any state the game saves: the shown number follows the index (no wrap in these few
# levels), the money is exactly the rewards paid, no more rewards are paid than the levels up to the index
# give, and the girl Mira is unlocked only once her level is completed.
check_agreement() {  # check_agreement WHAT
  [ "$number" -eq $((index + 2)) ] || fail "$1: level index $index but shown number $number"
  [ "$money" -eq $((paid * reward)) ] || fail "$1: money $money but $paid rewards of $reward paid"
  local earned=$((index + 1 < coinLevels ? index + 1 : coinLevels))
  [ "$paid" -le "$earned" ] || fail "$1: $paid money rewards paid with level index $index"
  if grep -q Girl_Mira <<<"$items"; then
    [ "$index" -ge "$miraLevel" ] || fail "$1: Mira unlocked with level index $index"
  fi
}

# Restarts the game for one level after a kill: it must go on from the saved level, and its start must
# have granted every reward of the levels before it.
check_restart() {  # check_restart DIR WHAT
  local before=$index shown=$number
  "$gleam" --headless --autoplay --levels 1 --data-dir "$1" >/dev/null 2>"$work/restart.err" ||
    { cat "$work/restart.err" >&2; fail "$2: the restarted game failed"; }
  read_store "$1" "$2, restarted"
  check_agreement "$2, restarted"
  [ "$index" -eq $((before + 1)) ] || fail "$2: restarted at level index $before, saved $index after one level"
  [ "$number" -eq $((shown + 1)) ] || fail "$2: restarted at number $shown, saved $number after one level"
  local owed=$((before < coinLevels ? (before > 0 ? before : 0) : coinLevels))
  [ "$paid" -ge "$owed" ] || fail "$2: restarted after level index $before with only $paid money rewards paid"
  if [ "$before" -gt "$miraLevel" ]; then
    grep -q Girl_Mira <<<"$items" || fail "$2: restarted after level index $before without Mira"
  fi
}

# Runs the game with a kill after flush N; true while it was killed, false once it ended by itself.
# (The braces take the shell's own "Killed" line into the file as well.)
run_killed() {  # run_killed N DIR ARGS...
  local n=$1 dir=$2 status=0
  shift 2
  { GLEAM_PREFS_KILL_AFTER_FLUSH=$n "$gleam" --headless --autoplay --data-dir "$dir" "$@" >/dev/null || status=$?; } \
    2>"$work/run.err"
  if [ "$status" -eq 0 ]; then return 1; fi
  [ "$status" -eq 137 ] || { cat "$work/run.err" >&2; fail "flush $n: the game failed with status $status"; }
  kills=$((kills + 1))
}

# --- A new player's first three levels; the run that is not killed leaves them saved for the reset ---
last=(-1 1 0 0)
for ((n = 1; ; n++)); do
  dir=$work/play-$n
  mkdir "$dir"
  run_killed "$n" "$dir" --levels 3 || break
  read_store "$dir" "killed after flush $n"
  check_agreement "killed after flush $n"
  [ "$index" -ge "${last[0]}" ] && [ "$number" -ge "${last[1]}" ] && [ "$paid" -ge "${last[2]}" ] ||
    fail "killed after flush $n: progress went back (index ${last[0]} -> $index, number ${last[1]} -> $number)"
  last=("$index" "$number" "$paid" "$money")
  check_restart "$dir" "killed after flush $n"
  rm -rf "$dir"
done
[ "$n" -gt 4 ] || fail "only $((n - 1)) flushes in three levels: the hook is not reached"
played=$((n - 1))

# --- --reset-progress, from three completed levels ---
saved=$work/play-$n
read_store "$saved" "three levels played"
[ "$index" -eq 2 ] || fail "three levels played, yet the saved level index is $index"
check_agreement "three levels played"
saved_index=$index
for ((n = 1; ; n++)); do
  dir=$work/reset-$n
  cp -r "$saved" "$dir"
  run_killed "$n" "$dir" --reset-progress --levels 1 || break
  read_store "$dir" "reset, killed after flush $n"
  check_agreement "reset, killed after flush $n"
  # Either the reset had not been saved, or it was saved whole and play went on from the first level.
  [ "$index" -eq "$saved_index" ] || [ "$index" -le 1 ] ||
    fail "reset, killed after flush $n: level index $index is neither the old one nor a new start"
  check_restart "$dir" "reset, killed after flush $n"
  rm -rf "$dir"
done
[ "$n" -gt 2 ] || fail "only $((n - 1)) flushes in a reset and a level: the hook is not reached"

echo "crash durability: $kills kills survived ($played flushes over three levels, $((n - 1)) over a reset and a level)"
