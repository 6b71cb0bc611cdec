#!/usr/bin/env bash
# Times 'quillon-cli grade' of a class: N instruction files (copies of the
# example set, each with a comment of its own) against the four example
# programs counter, matrix, multiply and copy, with expectations taken from a
# reference run. Usage: bench/grade_bench.sh QUILLON_CLI [FILES] [JOBS]
# For the two-core figure: taskset -c 0,1 bench/grade_bench.sh build-release/cli/quillon-cli 100 2
set -euo pipefail

cli=$(realpath "$1")
files=${2:-100}
jobs=${3:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root"/examples/{counter,matrix,multiply,copy}.asm "$work"/
{
  echo '{"cases": ['
  separator=""
  for program in counter matrix multiply copy; do
    # The reference run's report is the expectation, as a teacher would make it.
    expect=$("$cli" run --json --memory "$root/examples/kvt3.ops" "$work/$program.asm")
    printf '%s  {"name": "%s", "program": "%s.asm", "expect": %s}' "$separator" "$program" "$program" "$expect"
    separator=$',\n'
  done
  echo
  echo ']}'
} > "$work/suite.json"

for ((i = 1; i <= files; ++i)); do
  { echo "# student $i"; cat "$root/examples/kvt3.ops"; } > "$work/student$i.ops"
done

start=$(date +%s.%N)
"$cli" grade -j "$jobs" "$work/suite.json" "$work"/student*.ops | tail -1
end=$(date +%s.%N)
echo "grade of $files files x 4 cases with -j $jobs: $(echo "$end - $start" | bc -l | xargs printf '%.2f') s"
