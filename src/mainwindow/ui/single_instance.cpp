/*
 * Keeps one running copy per user. TryAcquire takes a lock file; the copy holding it then calls
 * Listen to open a local socket beside it, and a later copy that fails the lock calls
 * ActivateRunningCopy to send "activate" there, which the first copy turns into
 * activationRequested.
 */
#include "mainwindow/ui/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace sorvi {

namespace {
constexpr char kActivate[] = "activate\n";
constexpr int kConnectTimeoutMs = 1000;
}  // namespace

// An empty folder falls back to the runtime location and then, if that is empty too, to the temp
// folder.
SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {
  if (folder_.isEmpty()) {
    folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  if (folder_.isEmpty()) folder_ = QDir::tempPath();
}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();
}

QString SingleInstance::LockPath() const { return folder_ + "/sorvi-for-win.lock"; }
QString SingleInstance::SocketPath() const { return folder_ + "/sorvi-for-win.socket"; }

bool SingleInstance::TryAcquire() {
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(LockPath());
  // Only a dead owner makes a lock stale, never its age.
  lock_->setStaleLockTime(0);
  // tryLock(0) does not wait. On failure lock_ is cleared, so this copy holds nothing.
  if (lock_->tryLock(0)) return true;
  lock_.reset();
  return false;
}

bool SingleInstance::Listen() {
  // A second call keeps the server already listening.
  if (server_ != nullptr) return true;
  // We hold the lock, so a socket file left behind belongs to a copy that died.
  QLocalServer::removeServer(SocketPath());
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Each connection is read once: any data containing "activate" emits the signal, and the
        // socket is disconnected either way and deleted on disconnect.
        if (socket->readAll().contains("activate")) Q_EMIT activationRequested();
        socket->disconnectFromServer();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return server_->listen(SocketPath());
}

bool SingleInstance::ActivateRunningCopy() const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  // Both the connection and the write wait up to kConnectTimeoutMs (1000 ms) each.
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kActivate);
  const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace sorvi
