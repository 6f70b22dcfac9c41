// The desktop's credential store (Secret Service, KWallet, ...) through QtKeychain, with
// its plain-text fallback switched off.
#pragma once

#include <QString>

#include "upload/password_store.h"

namespace sorvi {

class KeychainPasswordStore : public PasswordStore {
 public:
  explicit KeychainPasswordStore(QString service = QStringLiteral("SORVIWIN MULTIFTP"))
      : service_(std::move(service)) {}
  StoreStatus Read(const std::string& key, std::string& password) override;
  StoreStatus Write(const std::string& key, const std::string& password) override;
  StoreStatus Remove(const std::string& key) override;

 private:
  QString service_;
  // Once the store is found missing it is not asked again this run: each question can
  // take seconds on a desktop without one.
  bool unavailable_ = false;
};

}  // namespace sorvi
