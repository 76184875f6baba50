#!/usr/bin/env bash
# The cell stage in a real window, steered with real X input (xdotool) while `--record` writes
# it down; the recording replayed headless with the same seed and frame time reaches the same
# state digest. Needs a display (run through tests/support/with_display.sh).
# Usage: stage_record_replay.sh PLANKTON
set -euo pipefail
plankton=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=(--scene cell --frame-time 0.016667 --seed 7 --frames 420 --data-dir "$work" --state-digest)

"$plankton" "${run[@]}" --record "$work/input.txt" > "$work/window.txt" 2>&1 &
game=$!
# The press waits until the stage plays: its controls log the screen they measure once made.
for _ in $(seq 600); do grep -q 'pointers: screen' "$work/window.txt" && break; sleep 0.1; done
sleep 0.5
window=$(xdotool search --sync --onlyvisible --name Plankton | tail -1)
# In the window's own coordinates: a press to the upper right of the creature, a slide to the left.
xdotool mousemove --window "$window" 1100 150
xdotool mousedown 1
sleep 1
xdotool mousemove --window "$window" 200 400
sleep 1
xdotool mouseup 1
wait "$game" || { echo "the window run failed:"; cat "$work/window.txt"; exit 1; }

grep -q '^mouse-down left' "$work/input.txt" || { echo "no press was recorded:"; cat "$work/input.txt"; exit 1; }
recorded=$(grep '^state-digest' "$work/window.txt")
replayed=$("$plankton" --headless "${run[@]}" --input "$work/input.txt" | grep '^state-digest')
echo "window:   $recorded"
echo "replayed: $replayed"
case "$recorded" in *"position 0.0000 0.0000 0.0000"*) echo "the creature did not move"; exit 1 ;; esac
[ "$recorded" == "$replayed" ]
