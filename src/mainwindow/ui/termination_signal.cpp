/*
 * Turns SIGTERM into a call on the window thread: the handler writes one byte into one end of a
 * socket pair, and a QSocketNotifier on the other end reads that byte and runs close.
 */
#include "mainwindow/ui/termination_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace sorvi {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe calls here: the window thread reads the byte.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

void CloseOnTerminationSignal(QObject* owner, std::function<void()> close) {
  // Only the first successful call installs anything; later calls, and a failed socketpair, return
  // at once and leave the handler as it was.
  if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    return;
  }
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [close = std::move(close)] {
    char byte;
    [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
    close();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace sorvi
