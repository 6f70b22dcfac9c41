// The end of a desktop session (or `kill`) sends SIGTERM: the program then closes its
// window in order, so that its settings and open files are saved.
#pragma once

#include <functional>

class QObject;

namespace sorvi {

// Runs close on the window thread at SIGTERM; owner keeps the listener alive.
void CloseOnTerminationSignal(QObject* owner, std::function<void()> close);

}  // namespace sorvi
