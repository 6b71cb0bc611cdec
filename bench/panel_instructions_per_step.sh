#!/usr/bin/env bash
# Host instructions per control step of a window run with both device panels
# shown, against the headless loop on the same program, counted by callgrind
# inside the run loop alone (the executor and what it calls), so that the
# window thread's idling and repaints, which depend on wall time, do not count.
# Two runs each, with the program's word at 20 and 60, differenced.
# Usage: bench/panel_instructions_per_step.sh WINDOW_BENCH
# Use a Release build of bench/window_bench.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "Usage: $0 WINDOW_BENCH" >&2
  exit 2
fi
command -v valgrind > /dev/null || { echo "$0: valgrind is not installed" >&2; exit 2; }

bench=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Prints "instructions steps" of one run: $1 window or headless, $2 the program, $3 its word.
count() {
  local out="$work/callgrind.out" report
  report=$(valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='*ExecuteStages<NoTrace, RunController::Cycle*' \
    "$bench" count "$1" "$2" "$3" 2> "$work/valgrind.log") || {
    cat "$work/valgrind.log" >&2
    exit 1
  }
  local steps instructions
  steps=$(sed -n 's/^Control steps: //p' <<< "$report")
  instructions=$(sed -n 's/^summary: //p' "$out" | awk '{print $1}')
  echo "$instructions $steps"
}

per_step() {
  local short long
  read -r -a short <<< "$(count "$1" "$2" 20)"
  read -r -a long <<< "$(count "$1" "$2" 60)"
  awk -v i1="${short[0]}" -v s1="${short[1]}" -v i2="${long[0]}" -v s2="${long[1]}" \
    'BEGIN { printf "%.2f", (i2 - i1) / (s2 - s1) }'
}

for program in counter.asm matrix.asm; do
  window=$(per_step window "$program")
  headless=$(per_step headless "$program")
  awk -v p="$program" -v w="$window" -v h="$headless" 'BEGIN {
    printf "%-12s window %6.2f, headless %6.2f host instructions per control step: headless / window %.1f %%\n",
      p, w, h, 100 * h / w }'
done
