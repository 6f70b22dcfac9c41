/*
 * Returns CLOCK_MONOTONIC time in milliseconds: seconds times 1000, plus nanoseconds truncated to
 * whole milliseconds.
 */
#include "model/monotonic_clock.h"

#include <time.h>

namespace sorvi {

long long MonotonicMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace sorvi
