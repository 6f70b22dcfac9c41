/*
 * Holds the state behind file_faults.h: Arm sets the mode and target, resets the count and raises
 * the armed flag, then Decide or DecideWrite counts each change in the armed mode. Only the flag
 * is atomic.
 */
#include "database/file_faults.h"

namespace sorvi::file_faults {

namespace {

enum class Mode { kCrash, kShortWrite };

Mode mode = Mode::kCrash;
std::uint64_t target = 0;
std::uint64_t counted = 0;

void Arm(Mode m, std::uint64_t n) {
  mode = m;
  target = n;
  counted = 0;
  detail::armed.store(true, std::memory_order_relaxed);
}

}  // namespace

namespace detail {

bool Decide(Change) {
  if (mode != Mode::kCrash) return true;
  // With target n, changes 1..n-1 pass and every later one fails.
  return ++counted < target;
}

std::size_t DecideWrite(std::size_t size) {
  if (mode == Mode::kCrash) return Decide(Change::kWrite) ? size : 0;
  return ++counted == target ? size / 2 : size;
}

}  // namespace detail

void CrashAt(std::uint64_t n) { Arm(Mode::kCrash, n); }
void ShortWriteAt(std::uint64_t n) { Arm(Mode::kShortWrite, n); }
std::uint64_t Counted() { return counted; }

void Off() {
  detail::armed.store(false, std::memory_order_relaxed);
  counted = 0;
}

}  // namespace sorvi::file_faults
