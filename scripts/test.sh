#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: all tests on the
# release build and its Debian package, then the logic tests again under AddressSanitizer
# and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# One more compiler than cores keeps them busy while another waits for the disk; tests
# wait on fsync much of the time, so twice as many run at once.
export CMAKE_BUILD_PARALLEL_LEVEL=$((jobs + 1))
test_jobs=$((jobs * 2))

scripts/build.sh release
QT_QPA_PLATFORM=offscreen ctest --test-dir build/release --output-on-failure -j "$test_jobs"
# The Debian package, unpacked and started as an installed program.
scripts/test-package.sh

scripts/build.sh asan --target logic_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  scripts/run-test-programs.sh build/asan logic "$test_jobs"

# Each fuzz target for a short while (clang build in build/fuzz). CI leaves this out
# (SORVI_FUZZ_SECONDS=0): its clang build does not fit the time of a CI run beside the
# others.
fuzz_seconds=${SORVI_FUZZ_SECONDS:-10}
if ((fuzz_seconds > 0)); then
  scripts/fuzz.sh "$fuzz_seconds"
fi
