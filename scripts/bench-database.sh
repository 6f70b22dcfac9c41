#!/bin/sh
# Builds the database benchmark in release mode and prints its figures.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build/bench-database}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target database_bench -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/database_bench" "$work"
# A million-game database for the rebuilds: about 1.2 GB in the temporary folder.
mkdir "$work/rebuild"
uptime
"$build/bin/database_bench" --rebuild "$work/rebuild"
uptime
