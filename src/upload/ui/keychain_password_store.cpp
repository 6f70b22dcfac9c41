#include "upload/ui/keychain_password_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace sorvi {

namespace {

// A store that does not answer within this time counts as missing.
constexpr int kAnswerMs = 5000;

StoreStatus StatusOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return StoreStatus::kOk;
    case QKeychain::EntryNotFound:
      return StoreStatus::kNotFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::CouldNotDeleteEntry:
      return StoreStatus::kFailed;
    // Without a keyring library and a session bus QtKeychain answers "other error".
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
      return StoreStatus::kUnavailable;
  }
  return StoreStatus::kFailed;
}

// Runs the job and waits for its answer. The job deletes itself when it finishes, also
// after a time-out here; the guard's end cuts the connection to this frame.
StoreStatus RunJob(QKeychain::Job* job, std::string* password) {
  job->setInsecureFallback(false);
  job->setAutoDelete(true);
  QEventLoop loop;
  QObject guard;
  StoreStatus status = StoreStatus::kUnavailable;
  QObject::connect(job, &QKeychain::Job::finished, &guard, [&](QKeychain::Job* done) {
    status = StatusOf(done->error());
    if (password != nullptr && status == StoreStatus::kOk) {
      *password = static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toStdString();
    }
    loop.quit();
  });
  QTimer::singleShot(kAnswerMs, &guard, [&loop] { loop.quit(); });
  job->start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return status;
}

}  // namespace

StoreStatus KeychainPasswordStore::Read(const std::string& key, std::string& password) {
  if (unavailable_) return StoreStatus::kUnavailable;
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(QString::fromStdString(key));
  const StoreStatus status = RunJob(job, &password);
  unavailable_ = status == StoreStatus::kUnavailable;
  return status;
}

StoreStatus KeychainPasswordStore::Write(const std::string& key, const std::string& password) {
  if (unavailable_) return StoreStatus::kUnavailable;
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setKey(QString::fromStdString(key));
  job->setTextData(QString::fromStdString(password));
  const StoreStatus status = RunJob(job, nullptr);
  unavailable_ = status == StoreStatus::kUnavailable;
  return status;
}

StoreStatus KeychainPasswordStore::Remove(const std::string& key) {
  if (unavailable_) return StoreStatus::kUnavailable;
  auto* job = new QKeychain::DeletePasswordJob(service_);
  job->setKey(QString::fromStdString(key));
  const StoreStatus status = RunJob(job, nullptr);
  unavailable_ = status == StoreStatus::kUnavailable;
  return status;
}

}  // namespace sorvi
