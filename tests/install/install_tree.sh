#!/usr/bin/env bash
# The install tree: `cmake --install` into a fresh prefix puts the game, its assets, the desktop
# entry and its icons in the usual places; the installed game, started from elsewhere, reads the
# assets installed beside it and runs the cell stage headless; and the tree still works after it
# is moved to another prefix, except for the entry, which names the program where it was put.
#
#   install_tree.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install tree: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

for file in bin/plankton share/plankton/assets/Stage/Cell/Enemies/2.txt share/applications/plankton.desktop \
            share/icons/hicolor/48x48/apps/plankton.png share/icons/hicolor/128x128/apps/plankton.png \
            share/icons/hicolor/256x256/apps/plankton.png; do
    [[ -e $prefix/$file ]] || fail "missing $file"
done
[[ -x $prefix/bin/plankton ]] || fail "bin/plankton is not executable"
head -c 8 "$prefix/share/icons/hicolor/256x256/apps/plankton.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' \
    || fail "the icon is not a PNG"

entry=$prefix/share/applications/plankton.desktop
grep -qx '\[Desktop Entry\]' "$entry" || fail "the entry has no [Desktop Entry] group"
for line in "Type=Application" "Name=Plankton" "Exec=$prefix/bin/plankton" "Icon=plankton" "Terminal=false"; do
    grep -qxF "$line" "$entry" || fail "the entry lacks '$line'"
done
grep -q '^Categories=.*Game;' "$entry" || fail "the entry is not in the Game category"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry (scripts/setup installs it)"

# Runs the installed game from another folder for a few frames of the cell stage; prints its log.
run() {
    local program=$1 data=$work/data-$RANDOM
    mkdir -p "$data"
    (cd / && "$program" --headless --scene cell --frames 5 --seed 1 --data-dir "$data" --state-digest 2>&1) \
        || fail "the installed game failed: $program"
}
out=$(run "$prefix/bin/plankton")
grep -qF "assets: $prefix/share/plankton/assets" <<< "$out" || { echo "$out" >&2; fail "the game did not read the installed assets"; }
grep -q '^state-digest [0-9a-f]\{16\}' <<< "$out" || { echo "$out" >&2; fail "the stage did not run"; }

moved=$work/moved
mv "$prefix" "$moved"
out=$(run "$moved/bin/plankton")
grep -qF "assets: $moved/share/plankton/assets" <<< "$out" || { echo "$out" >&2; fail "a moved tree did not find its assets"; }
echo "install tree: ok"
