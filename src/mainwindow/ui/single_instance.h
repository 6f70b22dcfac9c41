// One running copy per user: a lock file and a local socket in the user's runtime
// folder. A second copy finds the lock taken and asks the first, through the socket,
// to bring its window to the front.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace sorvi {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `folder` empty: the user's runtime folder.
  explicit SingleInstance(QString folder = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this copy now holds the lock (a lock left by a dead copy is taken over).
  bool TryAcquire();
  // Accepts requests from later copies; emits activationRequested for each.
  bool Listen();
  // Asks the copy holding the lock to come to the front; false when none answers.
  bool ActivateRunningCopy() const;

 Q_SIGNALS:
  void activationRequested();

 private:
  QString LockPath() const;
  QString SocketPath() const;

  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace sorvi
