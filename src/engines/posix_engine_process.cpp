#include "engines/posix_engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "model/monotonic_clock.h"

namespace sorvi {

PosixEngineProcess::~PosixEngineProcess() { Stop(0); }

bool PosixEngineProcess::Start(const std::string& program, const std::vector<std::string>& args) {
  Stop(0);
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    return false;
  }
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);  // engines chat on stderr; nobody reads it
    signal(SIGPIPE, SIG_DFL);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  pid_ = pid;
  toChild_ = in[1];
  fromChild_ = out[0];
  fcntl(fromChild_, F_SETFL, fcntl(fromChild_, F_GETFL) | O_NONBLOCK);
  buffer_.clear();
  skipping_ = false;
  eof_ = false;
  // An engine that has gone must not kill us by SIGPIPE on the next write.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

bool PosixEngineProcess::WriteLine(const std::string& line) {
  if (toChild_ < 0) return false;
  const std::string data = line + "\n";
  std::size_t done = 0;
  const long long deadline = MonotonicMilliseconds() + 2000;
  while (done < data.size()) {
    const ssize_t n = write(toChild_, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
    if (MonotonicMilliseconds() > deadline) return false;
  }
  return true;
}

std::optional<ReadResult> PosixEngineProcess::TakeLine() {
  const std::size_t end = buffer_.find('\n');
  if (end == std::string::npos) {
    if (buffer_.size() > kMaxEngineLine) {
      buffer_.clear();
      const bool first = !skipping_;
      skipping_ = true;
      if (first) return ReadResult{ReadStatus::kTooLong, {}};
    }
    return std::nullopt;
  }
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  if (skipping_) {
    skipping_ = false;  // the tail of an over-long line
    return TakeLine();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxEngineLine) return ReadResult{ReadStatus::kTooLong, {}};
  return ReadResult{ReadStatus::kLine, std::move(line)};
}

ReadResult PosixEngineProcess::ReadLine(int timeoutMs) {
  const long long deadline = MonotonicMilliseconds() + timeoutMs;
  while (true) {
    if (std::optional<ReadResult> r = TakeLine()) return *r;
    if (eof_ || fromChild_ < 0) return {ReadStatus::kClosed, {}};
    const long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) return {ReadStatus::kTimeout, {}};
    pollfd p{fromChild_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return {ReadStatus::kClosed, {}};
    if (ready <= 0) continue;
    char chunk[8192];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      eof_ = true;
    }
  }
}

void PosixEngineProcess::CloseFds() {
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  toChild_ = fromChild_ = -1;
}

void PosixEngineProcess::Stop(int graceMs) {
  if (pid_ <= 0) {
    CloseFds();
    return;
  }
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  const long long deadline = MonotonicMilliseconds() + graceMs;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (MonotonicMilliseconds() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    usleep(10000);
  }
  pid_ = -1;
  CloseFds();
}

}  // namespace sorvi
