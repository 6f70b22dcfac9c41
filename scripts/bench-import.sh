#!/bin/sh
# Builds the import benchmark in release mode and prints its figures.
#   scripts/bench-import.sh [tagged games] [kif files]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-import}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target import_bench -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/import_bench" "$work" "$@"
