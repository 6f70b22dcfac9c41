#include "upload/password_store.h"

namespace sorvi {

std::string PasswordVault::Get(const std::string& key) {
  if (auto it = thisRun_.find(key); it != thisRun_.end()) return it->second;
  std::string password;
  if (store_.Read(key, password) != StoreStatus::kOk) return {};
  return password;
}

StoreStatus PasswordVault::Put(const std::string& key, const std::string& password) {
  thisRun_[key] = password;
  if (password.empty()) {
    const StoreStatus removed = store_.Remove(key);
    return removed == StoreStatus::kNotFound ? StoreStatus::kOk : removed;
  }
  return store_.Write(key, password);
}

StoreStatus MemoryPasswordStore::Read(const std::string& key, std::string& password) {
  if (failWith != StoreStatus::kOk) return failWith;
  auto it = entries.find(key);
  if (it == entries.end()) return StoreStatus::kNotFound;
  password = it->second;
  return StoreStatus::kOk;
}

StoreStatus MemoryPasswordStore::Write(const std::string& key, const std::string& password) {
  if (failWith != StoreStatus::kOk) return failWith;
  entries[key] = password;
  return StoreStatus::kOk;
}

StoreStatus MemoryPasswordStore::Remove(const std::string& key) {
  if (failWith != StoreStatus::kOk) return failWith;
  return entries.erase(key) != 0 ? StoreStatus::kOk : StoreStatus::kNotFound;
}

}  // namespace sorvi
