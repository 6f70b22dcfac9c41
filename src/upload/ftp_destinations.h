// MULTIFTP.INI beside the program: the common source folder and ten numbered upload
// destinations.
//
//   [FTPOrg]   Dir    common source folder (local)
//   [FTPDst01] .. [FTPDst10]
//              Name   display name          Addr  server (host or host:port)
//              Dir    remote folder         User  login user name
//              Trans  1 = send here         Fdr2  1 = use Dir2 as the source folder
//              Dir2   own source folder, written inside double quotes
//              Ftps   1 = explicit FTPS (AUTH TLS); plain FTP when missing
//
// Passwords live in the desktop's credential store under the section name. A `Pass`
// key left by older versions is read once, handed to the store and dropped from the
// file at the next write. All texts are Shift-JIS.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mainwindow/ini_file.h"
#include "upload/password_store.h"

namespace sorvi {

inline constexpr int kFtpDestinationCount = 10;
inline constexpr char kMultiFtpFileName[] = "MULTIFTP.INI";

struct FtpDestination {
  std::string name;
  std::string addr;
  std::string dir;
  std::string user;
  std::string password;  // UTF-8, as typed; never written to the file
  bool trans = false;
  bool fdr2 = false;
  std::string dir2;
  bool ftps = false;
};

struct MultiFtpSettings {
  std::string sourceDir;
  std::array<FtpDestination, kFtpDestinationCount> destinations;
};

// "FTPDst01" .. "FTPDst10" for n = 1 .. 10.
std::string DestinationSection(int n);

// The password is not read here: it comes from the vault (or `Pass`, see LoadMultiFtp).
FtpDestination ReadDestination(const IniFile& ini, int n);
// Writes every key but the password, and removes a `Pass` left in the section.
void WriteDestination(IniFile& ini, int n, const FtpDestination& destination);

struct LoadedMultiFtp {
  MultiFtpSettings settings;
  // Destinations whose old `Pass` could not be moved to the credential store: their
  // passwords last only for this run.
  std::vector<int> unsavedPasswords;
  // False when a file holding `Pass` could not be rewritten without it.
  bool passRemoved = true;
};

// Reads the file (a missing file gives empty destinations) and the passwords. A `Pass`
// value goes into the vault and the file is rewritten without it, whether or not the
// store could keep it: a clear-text password is never written back.
LoadedMultiFtp LoadMultiFtp(const std::string& path, PasswordVault& vault);

// Rewrites one destination's section (beside and renamed). False when it failed.
bool SaveDestination(const std::string& path, int n, const FtpDestination& destination);

// Rewrites [FTPOrg] and the ten sections into the file beside `path`, then renames it
// into place; other sections and keys survive. False when the file could not be written.
bool SaveMultiFtp(const std::string& path, const MultiFtpSettings& settings);

}  // namespace sorvi
