// A stand-in for libtume01.so whose answers the tests script: it records the depths it
// is asked for and can hold a call until it is stopped or released.
#include <condition_variable>
#include <mutex>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

enum Hold { kNoHold = 0, kHoldUntilStopOrRelease = 1, kHoldUntilRelease = 2 };

std::mutex gMutex;
std::condition_variable gChanged;
int gAnswerDepth = 0;  // a mate is found from this depth on; 0: never
int gFrom = 0, gTo = 0, gPromote = 0;
int gHold = kNoHold;
bool gStop = false;
bool gReleased = false;
bool gInside = false;
std::vector<int> gDepths;
std::vector<signed char> gBoard;
int gTarget = -1;

}  // namespace

FAKE_EXPORT void fake_script(int answerDepth, int from, int to, int promote, int hold) {
  const std::lock_guard<std::mutex> lock(gMutex);
  gAnswerDepth = answerDepth;
  gFrom = from;
  gTo = to;
  gPromote = promote;
  gHold = hold;
  gStop = false;
  gReleased = false;
  gDepths.clear();
  gBoard.clear();
  gTarget = -1;
}

FAKE_EXPORT void fake_release() {
  const std::lock_guard<std::mutex> lock(gMutex);
  gReleased = true;
  gChanged.notify_all();
}

// Waits until a call is held inside tumi_h.
FAKE_EXPORT void fake_wait_inside() {
  std::unique_lock<std::mutex> lock(gMutex);
  gChanged.wait(lock, [] { return gInside; });
}

FAKE_EXPORT int fake_depths(int* out, int max) {
  const std::lock_guard<std::mutex> lock(gMutex);
  int n = 0;
  for (int d : gDepths) {
    if (n < max) out[n++] = d;
  }
  return n;
}

// The board and target of the last call; returns the target, -1 when never called.
FAKE_EXPORT int fake_last_call(signed char* board100) {
  const std::lock_guard<std::mutex> lock(gMutex);
  for (std::size_t i = 0; i < gBoard.size(); ++i) board100[i] = gBoard[i];
  return gTarget;
}

FAKE_EXPORT void tumi_stop(int on) {
  const std::lock_guard<std::mutex> lock(gMutex);
  gStop = on != 0;
  gChanged.notify_all();
}

FAKE_EXPORT int tumi_h(const signed char* board, int target, int depth, int* from, int* to,
                       int* promote) {
  std::unique_lock<std::mutex> lock(gMutex);
  gDepths.push_back(depth);
  gBoard.assign(board, board + 100);
  gTarget = target;
  if (gHold != kNoHold) {
    gInside = true;
    gChanged.notify_all();
    gChanged.wait(lock, [] { return gReleased || (gHold == kHoldUntilStopOrRelease && gStop); });
    gInside = false;
    return 0;
  }
  if (gAnswerDepth == 0 || depth < gAnswerDepth) return 0;
  from[0] = gFrom;
  to[0] = gTo;
  promote[0] = gPromote;
  return 1;
}
