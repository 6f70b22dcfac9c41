// Reading and writing Settings through an IniFile, and the settings file on disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "mainwindow/ini_file.h"
#include "mainwindow/settings.h"

namespace sorvi {

inline constexpr std::string_view kSettingsFileName = "SORVIWIN.INI";

// Which keys a walk over the settings visits.
enum class SettingsGroup {
  kSavedAtExit,  // Shogi, Form, Btimap, Bitmap, BtiMap, Kensaku, Kensaku2
  kDialogOwned,  // Import, Export, FTP, Tool, i_mode01, HTML, JAVA
};

// One callback per key type; the field holds the default (reading) or the value (writing).
class SettingsVisitor {
 public:
  virtual ~SettingsVisitor() = default;
  virtual void Int(std::string_view section, std::string_view key, int& field) = 0;
  virtual void Bool(std::string_view section, std::string_view key, bool& field) = 0;
  // `quoted`: written inside double quotes (paths that may hold spaces).
  virtual void Text(std::string_view section, std::string_view key, std::string& field,
                    bool quoted) = 0;
};

// Visits the keys of the group in file order.
void VisitSettings(Settings& settings, SettingsGroup group, SettingsVisitor& visitor);

// Every key, defaults for what is missing. Rating1/Rating2 always come back false;
// a missing ComLeft/ComTop follows the main window (Left + 10, Top + 32).
Settings ReadSettings(const IniFile& ini);

// The keys written when the program ends (the dialog-owned ones are left as they are).
void WriteExitSettings(const Settings& settings, IniFile& ini);

// The three keys the environment dialog writes at once, even when Save is 0.
void WriteEnvironmentKeys(const Settings& settings, IniFile& ini);

// SORVIWIN.INI in one folder. Every change re-reads the file, applies itself and
// renames the result into place, so keys written meanwhile by other dialogs survive.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Defaults when the file is missing or unreadable.
  Settings Read() const;
  // False when the new file could not be written; the old file is then unchanged.
  bool Update(const std::function<void(IniFile&)>& change) const;

 private:
  std::string path_;
};

}  // namespace sorvi
