/*
 * Sets up a per-user program folder. UserProgramFolder picks its path from the environment values
 * it is given, and IsWritableFolder tests a folder. FillUserProgramFolder mirrors the installed
 * folder's top-level entries into it, copying the listed user data and linking everything else.
 */
#include "mainwindow/user_program_folder.h"

#include <unistd.h>

#include <array>
#include <string_view>
#include <system_error>

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// The files the user changes: the master files and the databases.
constexpr std::array<std::string_view, 5> kUserData = {"Ksname.dat", "Sorvi.dat", "Senkei.dat",
                                                       "Player.txt", "Kifu"};

bool IsUserData(const fs::path& name) {
  for (std::string_view data : kUserData) {
    // The file name is compared whole, so the Kifu folder matches as one entry and is copied
    // together with its contents.
    if (name == data) return true;
  }
  return false;
}

// A copy made beside and renamed, so that a start cut short leaves no half database.
bool CopyIn(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path beside = fs::path(to) += ".new$";
  // A leftover copy from an earlier interrupted run is cleared first. On any copy or rename error
  // the partial copy is removed and false is returned.
  fs::remove_all(beside, ec);
  fs::copy(from, beside, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(beside, to, ec);
  if (ec) fs::remove_all(beside, ec);
  return !ec;
}

}  // namespace

bool IsWritableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

std::string UserProgramFolder(const char* xdgDataHome, const char* home) {
  fs::path base;
  // A relative or empty XDG_DATA_HOME is ignored and HOME is used instead; for example,
  // XDG_DATA_HOME "/data" gives "/data/sorvi/".
  if (xdgDataHome != nullptr && *xdgDataHome == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local/share";
  } else {
    return {};
  }
  return (base / "sorvi").string() + "/";
}

bool FillUserProgramFolder(const fs::path& installed, const fs::path& user) {
  std::error_code ec;
  fs::create_directories(user, ec);
  if (ec || !IsWritableFolder(user)) return false;
  bool filled = true;
  for (fs::directory_iterator it(installed, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    const fs::path target = user / name;
    std::error_code exists;
    // symlink_status does not follow links, so any existing entry is kept as it is, even a broken
    // link.
    if (fs::exists(fs::symlink_status(target, exists))) continue;
    if (IsUserData(name)) {
      filled = CopyIn(it->path(), target) && filled;
    } else {
      std::error_code linked;
      fs::create_symlink(it->path(), target, linked);
      filled = !linked && filled;
    }
  }
  return filled && !ec;
}

}  // namespace sorvi
