#!/usr/bin/env bash
# Checks plankton-tool's creature drawing. Every built-in creature (assets/Stage/Cell/Enemies) is
# built and drawn onto one contact sheet (any that cannot be built fails the check). The given
# creatures, and one whose parts sit off the midline at odd angles, are drawn from above and
# from the side: every picture shows a creature (a good share of it differs from the
# background), and the top views are mirror-symmetric about the creature's midline (its mirror
# twins are mirrored). Needs a GL context (run under Xvfb).
# Usage: check_render.sh PLANKTON_TOOL SHEET.png SAVE_TEXT...
set -euo pipefail
tool=$1
sheet=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

builtins=()
for id in $(seq 0 30); do builtins+=("$root/assets/Stage/Cell/Enemies/$id.txt"); done
builtins+=("$root/assets/Stage/Cell/Enemies/bacteria_0.txt")
"$tool" creature-sheet "$sheet" "${builtins[@]}" --cell 192x192 > /dev/null ||
  { echo "render-creature: a built-in creature cannot be built (see above)"; exit 1; }

# Single copies off the midline at 60, 120 and 20 degrees, one lifted over the body, on five
# bones of mixed sizes.
printf '%s' '{stages {cell {upgrades [{level objects [{rotY position {x y }size }]id }]appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}}}{{{[{0 [{60 {0.45 0.5 }0 }{120 {0.4 -0.6 }-1 }]"Spike" }{0 [{20 {0.2 1.1 }0 }]"Jaw" }{0 [{0 {0 0.2 }1 }]"Crest" }]0 5 [1 2 0 -1 -2 ]0 [{200 60 40 255 }{250 220 90 255 }]}}}' \
  > "$work/off-midline.txt"

for text in "$@" "$work/off-midline.txt"; do
  name=$(basename "$text" .txt)
  for view in top side; do
    "$tool" render-creature "$text" "$work/$name-$view.png" --size 256x256 --view "$view" > /dev/null
    read -r _ covered _ mismatch < <("$tool" picture-stats "$work/$name-$view.png")
    awk -v c="$covered" 'BEGIN { exit !(c >= 0.02) }' ||
      { echo "render-creature: $name ($view) shows nothing (covered $covered)"; exit 1; }
    if [ "$view" = top ]; then
      awk -v m="$mismatch" 'BEGIN { exit !(m <= 0.02) }' ||
        { echo "render-creature: $name is not mirror-symmetric from above (mismatch $mismatch)"; exit 1; }
    fi
  done
done
# A save the stock refuses fails with one line that names the field, and writes nothing.
printf '%s' '{stages {cell {upgrades []appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}}}{{{[]0 3 [0 ]0 [{255 0 0 255 }{255 235 4 255 }]}}}' \
  > "$work/bad.txt"
status=0
"$tool" render-creature "$work/bad.txt" "$work/bad.png" > /dev/null 2> "$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l < "$work/err")" -eq 1 ] && grep -q "'bonesSizes'" "$work/err" && [ ! -e "$work/bad.png" ] ||
  { echo "render-creature: a refused save should fail naming the field"; cat "$work/err"; exit 1; }
# Upgrades left out for one reason are reported on one line with a count.
printf '%s' '{stages {cell {upgrades [{level objects [{rotY position {x y }size }]id }]appVersion bonesAmount bonesSizes []texture colors [{r g b a }]}}}{{{[{0 [{0 {0 0.2 }0 }]"Ghost" }{0 [{0 {0 0.4 }0 }]"Ghost2" }{0 [{0 {0 0.6 }0 }]"Ghost3" }]0 1 [0 ]0 [{200 60 40 255 }{250 220 90 255 }]}}}' \
  > "$work/ghosts.txt"
"$tool" render-creature "$work/ghosts.txt" "$work/ghosts.png" --size 64x64 > /dev/null 2> "$work/err"
[ "$(wc -l < "$work/err")" -eq 1 ] && grep -q "upgrade 'Ghost' is not in the stage's catalogue; left out, with 2 more of the same" "$work/err" ||
  { echo "render-creature: upgrades left out for one reason should make one line"; cat "$work/err"; exit 1; }
echo "render-creature checks passed (${#builtins[@]} built-in creatures on $sheet, $(($# + 1)) checked one by one)"
