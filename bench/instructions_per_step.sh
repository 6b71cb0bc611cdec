#!/usr/bin/env bash
# Host instructions per control step of the run loop, counted by callgrind: two
# runs of 'quillon-cli bench' that stop at 500,000 and 1,500,000 clocks, so that
# start-up, loading and assembly cancel out in the difference. Nearly free of
# noise, unlike a wall-clock figure on a shared machine.
# Usage: bench/instructions_per_step.sh QUILLON_CLI [OPS ASM]
# Without OPS and ASM: longloop.asm, counter.asm and matrix.asm with examples/kvt3.ops.
# Use a Release build; HISTORY=1 adds --history to both runs.
set -euo pipefail

if [[ $# -ne 1 && $# -ne 3 ]]; then
  echo "Usage: $0 QUILLON_CLI [OPS ASM]" >&2
  exit 2
fi
command -v valgrind > /dev/null || { echo "$0: valgrind is not installed" >&2; exit 2; }

cli=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
extra=()
[[ "${HISTORY:-0}" != 0 ]] && extra+=(--history)

# Prints "instructions steps" of one run of `bench` up to $3 clocks.
count() {
  local out="$work/callgrind.out" report
  report=$(valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$cli" bench "${extra[@]}" --clocks "$3" "$1" "$2" 2> "$work/valgrind.log") || {
    cat "$work/valgrind.log" >&2
    exit 1
  }
  local steps instructions
  steps=$(sed -n 's/^Control steps: //p' <<< "$report" | tr -d ',')
  instructions=$(sed -n 's/^summary: //p' "$out" | awk '{print $1}')
  echo "$instructions $steps"
}

# One program's figure: the difference of the two runs over the difference of their steps.
per_step() {
  local short long
  read -r -a short <<< "$(count "$1" "$2" 500000)"
  read -r -a long <<< "$(count "$1" "$2" 1500000)"
  awk -v i1="${short[0]}" -v s1="${short[1]}" -v i2="${long[0]}" -v s2="${long[1]}" -v name="$(basename "$2")" \
    'BEGIN { printf "%-16s %6.1f host instructions per control step\n", name, (i2 - i1) / (s2 - s1) }'
}

if [[ $# -eq 3 ]]; then
  per_step "$2" "$3"
else
  for program in longloop counter matrix; do
    per_step "$root/examples/kvt3.ops" "$root/examples/$program.asm"
  done
fi
