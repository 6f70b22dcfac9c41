// A monotonic millisecond clock for time-outs. (<chrono> cannot be compiled with the
// Shift-JIS execution charset of the logic libraries: its µs literal.)
#pragma once

namespace sorvi {

long long MonotonicMilliseconds();

}  // namespace sorvi
