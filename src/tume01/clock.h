// A monotonic millisecond clock. (<chrono> cannot be compiled with the Shift-JIS
// execution charset of the logic libraries.)
#pragma once

#include <cstdint>

namespace sorvi::tume {

std::int64_t MonotonicMilliseconds();

}  // namespace sorvi::tume
