#!/usr/bin/env bash
# Starts the real quillon under Xvfb on a 1366 x 768 screen with an example on
# its command line, steps it and keeps a picture of the memory list's red rows
# with the memory inspector beside the window, then runs it to its halt and
# keeps a screenshot.
# Usage: smoke_test.sh QUILLON SOURCE_DIR OUTPUT_DIR
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
quillon=$1
source_dir=$2
out=$3
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed"; exit 77; }
mkdir -p "$out"

ops="$source_dir/examples/kvt3.ops"
programs=()
if [ -f "$ops" ]; then
  for program in "$source_dir"/examples/*.asm; do [ -f "$program" ] && programs+=("$program"); done
fi
if [ ${#programs[@]} -eq 0 ]; then
  ops="$source_dir/tests/ui_window/smoke/smoke.ops"
  programs=("$source_dir/tests/ui_window/smoke/smoke.asm")
fi

# The first program that halts gives the screenshots. 27 steps of copy.asm end
# with the store of its third byte, at 386 (182 hexadecimal).
steps=()
for _ in $(seq 27); do steps+=(--do step); done
for program in "${programs[@]}"; do
  shot="$out/main_window.png"
  views="$out/memory_views.png"
  rm -f "$shot" "$views"
  result=$(timeout 60 xvfb-run -a -s "-screen 0 1366x768x24" \
    "$quillon" --do reset "${steps[@]}" --do "inspect 386" --do "screenshot-all $views" \
    --run --screenshot "$shot" --quit "$ops" "$program" 2>"$out/stderr.txt")
  code=$?
  echo "$(basename "$program"): exit $code, $result"
  if [ $code -ne 0 ]; then cat "$out/stderr.txt"; exit 1; fi
  if [[ "$result" == "status: H=1により停止しました." ]]; then
    [ -s "$shot" ] && [ -s "$views" ] || { echo "no screenshot"; exit 1; }
    echo "screenshots: $views $shot"
    exit 0
  fi
done
echo "no program ran to its halt"
exit 1
