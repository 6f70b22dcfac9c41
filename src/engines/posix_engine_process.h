// EngineProcess by fork/exec with pipes and poll: the program is run directly with its
// argument list, never through a shell.
#pragma once

#include <sys/types.h>

#include <optional>

#include "engines/engine_process.h"

namespace sorvi {

class PosixEngineProcess : public EngineProcess {
 public:
  PosixEngineProcess() = default;
  ~PosixEngineProcess() override;
  PosixEngineProcess(const PosixEngineProcess&) = delete;
  PosixEngineProcess& operator=(const PosixEngineProcess&) = delete;

  bool Start(const std::string& program, const std::vector<std::string>& args) override;
  bool WriteLine(const std::string& line) override;
  ReadResult ReadLine(int timeoutMs) override;
  void Stop(int graceMs) override;
  bool Running() const override { return pid_ > 0; }

 private:
  void CloseFds();
  std::optional<ReadResult> TakeLine();

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
  bool skipping_ = false;  // inside an over-long line
  bool eof_ = false;
};

}  // namespace sorvi
