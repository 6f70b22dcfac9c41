// Where FTP passwords live: the desktop's credential store, never MULTIFTP.INI.
#pragma once

#include <map>
#include <string>

namespace sorvi {

enum class StoreStatus {
  kOk,
  kNotFound,     // nothing stored under the key
  kUnavailable,  // no credential store on this desktop
  kFailed,       // the store answered with an error
};

// The desktop's credential store; keys are the MULTIFTP.INI section names.
class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  virtual StoreStatus Read(const std::string& key, std::string& password) = 0;
  virtual StoreStatus Write(const std::string& key, const std::string& password) = 0;
  virtual StoreStatus Remove(const std::string& key) = 0;
};

// The passwords of one run: what the store holds, plus what was set this run. A password
// the store could not keep still serves until the program ends, and is never written
// anywhere else.
class PasswordVault {
 public:
  explicit PasswordVault(PasswordStore& store) : store_(store) {}
  std::string Get(const std::string& key);
  // kOk when the store kept it; otherwise the password is kept for this run only.
  StoreStatus Put(const std::string& key, const std::string& password);

 private:
  PasswordStore& store_;
  std::map<std::string, std::string> thisRun_;
};

// A store held in memory, for tests and for desktops without a store.
class MemoryPasswordStore : public PasswordStore {
 public:
  StoreStatus Read(const std::string& key, std::string& password) override;
  StoreStatus Write(const std::string& key, const std::string& password) override;
  StoreStatus Remove(const std::string& key) override;
  std::map<std::string, std::string> entries;
  StoreStatus failWith = StoreStatus::kOk;  // anything else: every call fails so
};

}  // namespace sorvi
