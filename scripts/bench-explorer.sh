#!/bin/sh
# Builds the explorer benchmark in release mode and prints its figures (scan, and the
# position index: building, size, queries) on a generated database of a million games,
# made once in the folder given (default /tmp/explorer-million) and reused by later runs.
#   scripts/bench-explorer.sh [FOLDER [--varied]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-list}"
work="${1:-/tmp/explorer-million}"
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target explorer_bench -j2
mkdir -p "$work"
"$build/bin/explorer_bench" "$work" "$@"
