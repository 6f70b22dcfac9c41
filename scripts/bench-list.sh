#!/bin/sh
# Builds the game list benchmark in release mode and prints its figures on a generated
# database of a million games (about 0.6 GB; --plus adds the plus files, about 2.9 GB).
#   scripts/bench-list.sh [--plus]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-list}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target list_bench -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/list_bench" "$work" "$@"
