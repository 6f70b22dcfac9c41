#!/bin/sh
# Builds the duplicate and unusual-game search benchmark in release mode and prints its
# figures on a generated database of a million games (about 0.5 GB).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-duplicates}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target special_search_bench -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/special_search_bench" "$work"
