#!/usr/bin/env bash
# Starts the real quillon under Xvfb on a 1366 x 768 screen with an example on
# its command line, steps it and keeps a picture of the memory list's red rows
# with the memory inspector beside the window, then runs it to its halt and
# keeps a screenshot; then shows the two panels while the examples that drive
# them run, and checks and keeps their pictures; last, the microprogram window
# three stages into an instruction, and the data-path window there.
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

# run_quillon PROGRAM OPTION...: the binary on one program; its output in $result.
run_quillon() {
  local program=$1
  shift
  result=$(timeout 60 xvfb-run -a -s "-screen 0 1366x768x24" \
    "$quillon" "$@" "$ops" "$program" 2>"$out/stderr.txt")
  code=$?
  echo "$(basename "$program"): exit $code"
  echo "$result" | sed 's/^/  /'
  if [ $code -ne 0 ]; then cat "$out/stderr.txt"; exit 1; fi
}

# expect TEXT: a line of $result must read TEXT.
expect() {
  grep -qxF -- "$1" <<<"$result" || { echo "expected: $1"; exit 1; }
}

halted="status: H=1により停止しました."

# The first program that halts gives the screenshots. 27 steps of copy.asm end
# with the store of its third byte, at 386 (182 hexadecimal).
steps=()
for _ in $(seq 27); do steps+=(--do step); done
shot="$out/main_window.png"
views="$out/memory_views.png"
found=
for program in "${programs[@]}"; do
  rm -f "$shot" "$views"
  run_quillon "$program" --do reset "${steps[@]}" --do "inspect 386" --do "screenshot-all $views" \
    --run --screenshot "$shot" --quit
  if grep -qxF -- "$halted" <<<"$result"; then
    [ -s "$shot" ] && [ -s "$views" ] || { echo "no screenshot"; exit 1; }
    echo "screenshots: $views $shot"
    found=1
    break
  fi
done
[ -n "$found" ] || { echo "no program ran to its halt"; exit 1; }

# The microprogram window three stages into the third instruction of that program.
micro="$out/microprogram_window.png"
rm -f "$micro"
run_quillon "$program" --do reset --do step --do step --do stage --do stage --do stage --show microprogram \
  --do "screenshot microprogram $micro" --quit
expect "status: 1ステージ実行しました."
[ -s "$micro" ] || { echo "no microprogram screenshot"; exit 1; }
echo "screenshot: $micro"

# The data-path window at the same point: the first program's third instruction
# is an indexed load in the examples (LD B, (X)), whose next stage takes X into MAR.
datapath="$out/data_path_window.png"
rm -f "$datapath"
# Shown first, it marks in red what the last control step changed.
run_quillon "$program" --show datapath --do reset --do step --do step --do stage --do stage --do stage \
  --do "screenshot datapath $datapath" --quit
expect "status: 1ステージ実行しました."
[ -s "$datapath" ] || { echo "no data-path screenshot"; exit 1; }
echo "screenshot: $datapath"

# The dot-matrix panel while matrix.asm scans, made to run longer: the whole
# picture, its bytes as the program lists them after "picture:". The run lasts
# some 300 ms, so the picture is taken 100 ms into it.
matrix="$source_dir/examples/matrix.asm"
if [ -f "$matrix" ]; then
  picture=$(awk '/^picture:/ { p = 1; next } p && $1 == "db" { sub(/^\$/, "", $2); printf " %s", toupper($2) }' "$matrix")
  run_quillon "$matrix" --do "word frames 65535" --show matrix --do reset --do start --do "wait 100" \
    --do "grab matrix $out/matrix_running.png" --do "print matrix" --do finish --quit
  expect "matrix:$picture"
  expect "$halted"
  echo "panels: $out/matrix_running.png"
fi

# The LED panel after counter.asm has counted to 59 in pattern mode, the count
# in binary on the LED row (1C2).
counter="$source_dir/examples/counter.asm"
if [ -f "$counter" ]; then
  run_quillon "$counter" --show led --do "address led row 1C2" --run \
    --do "screenshot led $out/led_end.png" --do "print led" --quit
  expect "led: 6D 6F 59"
  expect "$halted"
  echo "panels: $out/led_end.png"
fi
exit 0
