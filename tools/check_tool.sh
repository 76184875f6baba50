#!/usr/bin/env bash
# Checks plankton-tool's txt commands: every valid text is written back byte for byte, and a bad
# text exits with status 1 and one line on standard error.
# Usage: check_tool.sh PLANKTON_TOOL FIXTURE_ASSET_DIR
set -euo pipefail
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for text in "$fixtures"/Stage/Cell/Enemies/*.txt; do
  case "$text" in *broken*) continue ;; esac
  "$tool" txt save "$text" > "$work/out"
  cmp "$text" "$work/out"
  "$tool" txt save - < "$text" | cmp "$text" -
done

progress='{stage stageProgress *Stage.Cell.StageProgress {creaturesInfo {used []current []}level }}{0 {{[][]}0 }}'
[ "$(printf '%s' "$progress" | "$tool" txt progress -)" = "$progress" ]

for bad in "$fixtures/Stage/Cell/Enemies/broken.txt" "$work/missing.txt"; do
  status=0
  "$tool" txt save "$bad" > "$work/out" 2> "$work/err" || status=$?
  [ "$status" -eq 1 ] || { echo "expected status 1 for $bad, got $status"; exit 1; }
  [ "$(wc -l < "$work/err")" -eq 1 ] || { echo "expected one line on standard error for $bad"; cat "$work/err"; exit 1; }
  grep -q '^plankton-tool: ' "$work/err"
  [ ! -s "$work/out" ] || { echo "expected no output for $bad"; exit 1; }
done
printf '%s' '{stage }{5 }' | { "$tool" txt progress - 2> "$work/err" && exit 1 || [ $? -eq 1 ]; }
grep -q 'stage' "$work/err"

# Endless or huge input stops at the size limit, and an error quotes only an excerpt of it.
for input in /dev/zero -; do
  status=0
  timeout 20 "$tool" txt save "$input" < /dev/zero > /dev/null 2> "$work/err" || status=$?
  [ "$status" -eq 1 ] || { echo "expected status 1 for endless input $input, got $status"; exit 1; }
  grep -q 'larger than 65536 bytes' "$work/err" || { echo "expected the size limit for $input"; cat "$work/err"; exit 1; }
done
marker=$(head -c 60000 /dev/zero | tr '\0' m)
printf '{stages *%s {}}{}' "$marker" | { "$tool" txt save - 2> "$work/err" && exit 1 || [ $? -eq 1 ]; }
[ "$(wc -l < "$work/err")" -eq 1 ] && [ "$(wc -c < "$work/err")" -lt 300 ] ||
  { echo "expected one short line for a long type marker"; head -c 300 "$work/err"; exit 1; }
echo "plankton-tool checks passed"
