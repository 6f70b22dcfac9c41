#!/bin/sh
# Builds the KIF export benchmark in release mode and prints its figures.
#   scripts/bench-export.sh [games]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-export}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target export_bench -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/export_bench" "$work" "$@"
