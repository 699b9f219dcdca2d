#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from another folder: it finds
# its content beside itself (<prefix>/share/gleam/content), not in the source tree, and GLEAM_CONTENT_DIR
# still overrides that.
set -euo pipefail
cmake=$1 build=$2 source_content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/gleam share/applications/gleam.desktop share/icons/hicolor/scalable/apps/gleam.svg \
         share/gleam/content/Resources/LevelFlowSettings.json share/gleam/content/art/icon/gleam.svg; do
  [ -e "$prefix/$f" ] || { echo "the install has no $f" >&2; exit 1; }
done
grep -qx 'Exec=gleam' "$prefix/share/applications/gleam.desktop" || { echo "the menu entry does not start gleam" >&2; exit 1; }
grep -qx 'Icon=gleam' "$prefix/share/applications/gleam.desktop" || { echo "the menu entry has no icon" >&2; exit 1; }

cd "$work"
unset GLEAM_CONTENT_DIR
out=$("$prefix/bin/gleam" --headless --autoplay --levels 1 --data-dir "$work/data" 2>"$work/err") ||
  { cat "$work/err" >&2; echo "the installed game did not play a level" >&2; exit 1; }
grep -q '^level 1 complete' <<<"$out" || { echo "no level completed: $out" >&2; exit 1; }

# Without its installed content it says so, instead of reading some other copy.
mv "$prefix/share/gleam/content" "$work/moved-content"
if "$prefix/bin/gleam" --headless --autoplay --levels 1 --data-dir "$work/data" 2>"$work/err" >/dev/null; then
  echo "the installed game played without its content" >&2; exit 1
fi
grep -q "no game content in $prefix/share/gleam/content" "$work/err" ||
  { cat "$work/err" >&2; echo "the error does not name the missing content folder" >&2; exit 1; }

# GLEAM_CONTENT_DIR overrides the installed folder.
GLEAM_CONTENT_DIR=$work/moved-content "$prefix/bin/gleam" --headless --autoplay --levels 1 --data-dir "$work/data" \
  >/dev/null 2>"$work/err" || { cat "$work/err" >&2; echo "GLEAM_CONTENT_DIR was not used" >&2; exit 1; }
mv "$work/moved-content" "$prefix/share/gleam/content"
mkdir "$work/empty"
if GLEAM_CONTENT_DIR=$work/empty "$prefix/bin/gleam" --headless --autoplay --levels 1 --data-dir "$work/data" \
     >/dev/null 2>"$work/err"; then
  echo "an empty GLEAM_CONTENT_DIR did not override the installed content" >&2; exit 1
fi
echo "installed and played from $prefix"
