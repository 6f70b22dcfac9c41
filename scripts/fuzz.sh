#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in their own folder and runs
# each for a short while; a crash fails the script and leaves its input in the build
# folder.   scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${1:-20}"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -g1 -O1"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target fuzz_targets -j "${FUZZ_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-2}}"

status=0
summary=()
while IFS= read -r target; do
  [[ -n "$target" ]] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/crashes"
  log="$build/$name.log"
  if ASAN_OPTIONS=detect_leaks=1 "$target" "$corpus" -max_total_time="$seconds" \
      -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    summary+=("$name: ok, $runs runs in ${seconds}s")
  else
    status=1
    summary+=("$name: FAILED (see $log and $build/crashes)")
    tail -n 40 "$log"
  fi
done <"$build/fuzz_targets.txt"
printf 'fuzz: %s\n' "${summary[@]}"
exit $status
