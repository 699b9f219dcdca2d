#!/usr/bin/env bash
# Every text file of the repository (fuzz inputs aside) keeps the rules .editorconfig states for all files (LF line ends, a
# final newline, no trailing spaces, no tabs); every .clang-format parses; scripts/play builds the
# release preset.
set -uo pipefail
root=$1
cd "$root"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for rule in "end_of_line = lf" "insert_final_newline = true" "trim_trailing_whitespace = true" "indent_style = space"; do
  grep -qx "$rule" .editorconfig || fail ".editorconfig does not say \"$rule\""
done

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
  mapfile -t files < <(find . -type f -not -path './.git/*' -not -path './build*' | sed 's|^\./||')
fi
# One pass over every text file (files holding a NUL byte are binary and skipped).
problems=$(printf '%s\0' "${files[@]}" | perl -0 -ne '
  chomp; my $f = $_; next unless -f $f; next if $f =~ /\.(wav|png)$/ || $f =~ m{^fuzz/corpus/};
  open(my $in, "<:raw", $f) or next; local $/; my $c = <$in>; close $in;
  next if !length($c) || $c =~ /\0/;
  my $n = 0;
  for my $line (split /\n/, $c, -1) {
    $n++;
    if ($line =~ /\r/) { print "$f:$n: CR line end\n"; last }
    if ($line =~ /\t/) { print "$f:$n: tab\n"; last }
    if ($line =~ /[ \f\v]+$/) { print "$f:$n: trailing whitespace\n"; last }
  }
  print "$f: no newline at the end\n" if substr($c, -1) ne "\n";')
[ -z "$problems" ] || fail "$problems"

if command -v clang-format >/dev/null; then
  while read -r config; do
    (cd "$(dirname "$config")" && clang-format --dump-config >/dev/null) || fail "$config does not parse"
  done < <(printf '%s\n' "${files[@]}" | grep -E '(^|/)\.clang-format$')
fi

check_release_preset() {
  grep -q '"name": "release"' CMakePresets.json || fail "CMakePresets.json has no release preset"
  grep -q 'cmake --preset release' scripts/play || fail "scripts/play does not configure the release preset"
  grep -q 'cmake --build --preset release' scripts/play || fail "scripts/play does not build the release preset"
}
check_release_preset
exit $failed
