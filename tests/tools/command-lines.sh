#!/usr/bin/env bash
# Each tool answers --help and --version (exit 0) and refuses what it does not know (exit 2) without
# writing anything; levelcheck checks one level file, and a folder where a level file belongs is a fault
# line, not an abort.
set -uo pipefail
audiogen=$1 levelgen=$2 levelcheck=$3 artpreview=$4 content=$5 version=$6
plan=$content/../tools/levelgen/GleamSeries.plan.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# expect STATUS PATTERN TOOL ARGS...: the exit status, and a line of stdout+stderr matching PATTERN.
expect() {
  local status=$1 pattern=$2; shift 2
  local out rc
  out=$("$@" 2>&1); rc=$?
  [ "$rc" -eq "$status" ] || fail "$(basename "$1") ${*:2}: exit $rc, expected $status: $out"
  grep -Eq -- "$pattern" <<<"$out" || fail "$(basename "$1") ${*:2}: no line matching '$pattern' in: $out"
}

for tool in "$audiogen" "$levelgen" "$levelcheck" "$artpreview"; do
  name=$(basename "$tool")
  expect 0 "^Usage: " "$tool" --help
  expect 0 "^$name $version\$" "$tool" --version
  expect 2 "--help" "$tool" --no-such-option
done
# With everything else in order, the refusal names the unknown option.
expect 2 "not expected: --no-such-option" "$audiogen" --no-such-option sounds
expect 2 "not expected: --no-such-option" "$levelgen" --no-such-option --plan "$plan" out
expect 2 "not expected: --no-such-option" "$levelcheck" --no-such-option "$content"
expect 2 "not expected: --no-such-option" "$artpreview" sheet --no-such-option out.png "$content/art/icon/gleam.svg"
expect 2 "OUTDIR is required" "$audiogen"
expect 2 "--plan is required" "$levelgen" out
expect 2 "PATH is required" "$levelcheck"
expect 2 "subcommand" "$artpreview"
expect 2 "--cell: Value 0 not in range" "$artpreview" sheet out.png --cell 0 "$content/art/icon/gleam.svg"
expect 2 "--crop" "$artpreview" stack out.png --crop 1,2,3 "$content/art/icon/gleam.svg"
expect 2 "SIZE" "$artpreview" place out.png 0x10 "$content/art/icon/gleam.svg@0,0,10"
expect 2 "--seed" "$levelgen" --plan "$plan" --seed -1 out
expect 2 "--seed" "$levelgen" --plan "$plan" --seed 18446744073709551616 out
expect 2 "--plan" "$levelgen" --plan "$content" out
expect 2 "give --stats too" "$levelcheck" --plot plot.png "$content"
leftovers=$(ls -A)
[ -z "$leftovers" ] || fail "the refused command lines left files behind: $leftovers"

# The tools still do their work.
expect 0 "\.wav +[0-9.]+ s$" "$audiogen" sounds
expect 0 "" "$artpreview" sheet sheet.png --cell 64 "$content/art/icon/gleam.svg"
[ -s sheet.png ] || fail "artpreview wrote no sheet"
# levelgen names a level file of an earlier, longer series that it leaves behind.
mkdir -p series/Resources/Data/Levels/Day99
echo '{}' >series/Resources/Data/Levels/Day99/Level999.json
expect 0 "Day99/Level999.json is not in the series it wrote; delete it" "$levelgen" --plan "$plan" series

# levelcheck: one level file, a folder given as the level, a level of the series that is a folder.
level=$content/Resources/Data/Levels/Day01/Level01.json
expect 0 "Level01.json: no faults" "$levelcheck" "$level"
expect 0 "^levels 1, tiles" "$levelcheck" --stats "$level"
# The whole series' table and its plot.
expect 0 "^[0-9]+ +[0-9]+ +Data/Levels/Day[0-9]+/Level[0-9]+ " "$levelcheck" --stats --plot plot.png "$content"
[ "$(head -c 8 plot.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "levelcheck --plot wrote no PNG"
expect 1 "no-such-folder/plot.png: cannot be written" "$levelcheck" --stats --plot no-such-folder/plot.png "$level"
cp -r "$content" broken
rm broken/Resources/Data/Levels/Day01/Level02.json
mkdir broken/Resources/Data/Levels/Day01/Level02.json
expect 1 "Level02.json: is a folder, not a file" "$levelcheck" broken
expect 1 "Level02.json: is a folder, not a file" "$levelcheck" --stats broken
expect 1 "is not a content folder" "$levelcheck" broken/Resources/Data/Levels/Day01/Level02.json
expect 1 "is not in a content folder" "$levelcheck" "$levelgen"
expect 2 "Path does not exist" "$levelcheck" no-such-folder
exit $failed
