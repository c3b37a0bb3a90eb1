#!/usr/bin/env bash
# Fuzzes every target of fuzz/ for SECONDS each (default 60), one after the
# other on one core, in a clang build of its own (build-fuzz), and prints for
# each target the executions and the findings of this run: crashes, hangs and
# inputs that ran out of memory, kept in build-fuzz/findings/TARGET/ until
# the next run. What the fuzzer learns stays in build-fuzz/corpus/TARGET/.
# Exits 1 when anything was found.
# usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
seconds=${1:-60}
shift || true
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-fuzz

"$here/scripts/install_missing.sh" clang libclang-rt-14-dev cmake make pkg-config libsdl2-dev libadplug-dev \
  libbinio-dev libpng-dev libncurses-dev
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDRAVLEK_FUZZ=ON -DDRAVLEK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets >"$build/build.log" 2>&1 ||
  { cat "$build/build.log"; exit 1; }

printf '%-16s %14s %9s\n' target executions findings
total_runs=0
total_found=0
while read -r name seeds; do
  if (($#)) && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  log=$build/logs/$name.log
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # Fork mode goes on after a finding, so one run reports all it found.
  # shellcheck disable=SC2086 # the seed folders are separate arguments
  "$build/bin/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$findings/" \
    "$corpus" $seeds >"$log" 2>&1 || true
  runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  found=$(find "$findings" -type f | wc -l)
  printf '%-16s %14s %9s\n' "$name" "${runs:-0}" "$found"
  total_runs=$((total_runs + ${runs:-0}))
  total_found=$((total_found + found))
done <"$build/fuzz/seeds.txt"
printf '%-16s %14s %9s\n' all "$total_runs" "$total_found"
((total_found == 0))
