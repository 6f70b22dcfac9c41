// A running engine program as the USI session sees it: lines in, lines out, and a way
// to end it. The command-line tool implements it with fork/exec and pipes, the window
// with QProcess, the tests with scripts standing in for engines.
#pragma once

#include <string>
#include <vector>

namespace sorvi {

enum class ReadStatus { kLine, kTimeout, kClosed, kTooLong };

struct ReadResult {
  ReadStatus status = ReadStatus::kTimeout;
  std::string line;  // without the line break
};

class EngineProcess {
 public:
  virtual ~EngineProcess() = default;
  // Starts the program with exactly these arguments (no shell); false when it cannot.
  virtual bool Start(const std::string& program, const std::vector<std::string>& args) = 0;
  // False when the engine no longer reads (it has gone).
  virtual bool WriteLine(const std::string& line) = 0;
  // The next line within timeoutMs; kTooLong for a line beyond any sane length (the
  // rest of it is skipped).
  virtual ReadResult ReadLine(int timeoutMs) = 0;
  // Ends the program: a polite wait of graceMs after closing its input, then a kill.
  virtual void Stop(int graceMs) = 0;
  virtual bool Running() const = 0;
};

// A line longer than this is garbage, not USI.
inline constexpr std::size_t kMaxEngineLine = 64 * 1024;

}  // namespace sorvi
