#!/usr/bin/env bash
# Runs each GoogleTest program of a build once, with every test case in one process,
# several programs at once. Under the sanitizers, one process per test case (as ctest
# runs them) spends most of its time starting up.
# Usage: scripts/run-test-programs.sh BUILD_FOLDER LABEL JOBS
set -euo pipefail
build=$1 label=$2 jobs=$3
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One line per program: its working folder and its path, from ctest's own list.
ctest --test-dir "$build" -L "$label" --show-only=json-v1 | python3 -c '
import json, sys
seen = set()
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    if len(command) < 2 or not command[1].startswith("--gtest_filter="):
        continue
    folder = next((p["value"] for p in test.get("properties", [])
                   if p["name"] == "WORKING_DIRECTORY"), ".")
    if command[0] not in seen:
        seen.add(command[0])
        print(folder + "\t" + command[0])
' > "$logs/programs"

run_one() {
  local folder=$1 program=$2 log
  log="$3/$(basename "$program").log"
  if (cd "$folder" && "$program" --gtest_brief=1) >"$log" 2>&1; then
    echo "passed: $(basename "$program")"
  else
    echo "FAILED: $(basename "$program")"
    cat "$log"
    return 1
  fi
}
export -f run_one
tr '\t' '\n' < "$logs/programs" | xargs -d '\n' -n 2 -P "$jobs" bash -c 'run_one "$1" "$2" "$0"' "$logs"
