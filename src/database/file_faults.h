// Every change the database layer makes to the disk (create, write, resize, sync,
// rename, remove) asks here first, so that tests can stop one at a chosen point and see
// what a crash or a full disk there would leave. Off, it costs one relaxed load.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sorvi::file_faults {

enum class Change { kCreate, kWrite, kResize, kSync, kRename, kRemove };

namespace detail {
inline std::atomic<bool> armed{false};
bool Decide(Change change);
std::size_t DecideWrite(std::size_t size);
}  // namespace detail

// Whether the change may go ahead.
inline bool Allowed(Change change) {
  return !detail::armed.load(std::memory_order_relaxed) || detail::Decide(change);
}

// How many of `size` bytes a write may put on disk; fewer than size means the write
// fails after putting that many.
inline std::size_t WritableBytes(std::size_t size) {
  return !detail::armed.load(std::memory_order_relaxed) ? size : detail::DecideWrite(size);
}

// Test controls. Counting starts at 1 from the call.
// Change n and every later one fail, as if the process had died after change n - 1.
void CrashAt(std::uint64_t n);
// The n-th write puts half its bytes and fails (the disk is full); the rest go ahead.
void ShortWriteAt(std::uint64_t n);
// Changes (or writes, after ShortWriteAt) counted since the last control call.
std::uint64_t Counted();
void Off();

}  // namespace sorvi::file_faults
