// The queue of sound files waiting to be played (the piece click and the spoken move).
// Replay only needs to know how much is still queued, to wait for the voice, and to
// drop it when another game is opened.
#pragma once

#include <cstddef>

namespace sorvi {

class ReadingQueue {
 public:
  virtual ~ReadingQueue() = default;
  // Characters of file names still queued.
  virtual std::size_t QueuedChars() const = 0;
  virtual void Clear() = 0;
};

// Until sound output exists nothing is ever queued.
class SilentReadingQueue : public ReadingQueue {
 public:
  std::size_t QueuedChars() const override { return 0; }
  void Clear() override {}
};

}  // namespace sorvi
