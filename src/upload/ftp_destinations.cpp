#include "upload/ftp_destinations.h"

#include <cstdio>

#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr char kOrgSection[] = "FTPOrg";
constexpr char kPassKey[] = "Pass";

}  // namespace

std::string DestinationSection(int n) {
  char section[16];
  std::snprintf(section, sizeof section, "FTPDst%02d", n);
  return section;
}

FtpDestination ReadDestination(const IniFile& ini, int n) {
  const std::string s = DestinationSection(n);
  FtpDestination d;
  d.name = ini.ReadString(s, "Name", "");
  d.addr = ini.ReadString(s, "Addr", "");
  d.dir = ini.ReadString(s, "Dir", "");
  d.user = ini.ReadString(s, "User", "");
  d.trans = ini.ReadBool(s, "Trans", false);
  d.fdr2 = ini.ReadBool(s, "Fdr2", false);
  d.dir2 = ini.ReadString(s, "Dir2", "");
  d.ftps = ini.ReadBool(s, "Ftps", false);
  return d;
}

void WriteDestination(IniFile& ini, int n, const FtpDestination& d) {
  const std::string s = DestinationSection(n);
  ini.WriteString(s, "Name", d.name);
  ini.WriteString(s, "Addr", d.addr);
  ini.WriteString(s, "Dir", d.dir);
  ini.WriteString(s, "User", d.user);
  ini.RemoveKey(s, kPassKey);
  ini.WriteBool(s, "Trans", d.trans);
  ini.WriteBool(s, "Fdr2", d.fdr2);
  ini.WriteQuoted(s, "Dir2", d.dir2);
  ini.WriteBool(s, "Ftps", d.ftps);
}

LoadedMultiFtp LoadMultiFtp(const std::string& path, PasswordVault& vault) {
  IniFile ini = IniFile::Load(path).value_or(IniFile());
  LoadedMultiFtp loaded;
  bool foundPass = false;
  loaded.settings.sourceDir = ini.ReadString(kOrgSection, "Dir", "");
  for (int n = 1; n <= kFtpDestinationCount; ++n) {
    FtpDestination& d = loaded.settings.destinations[static_cast<std::size_t>(n - 1)];
    d = ReadDestination(ini, n);
    const std::string section = DestinationSection(n);
    const std::string old = ini.ReadString(section, kPassKey, "");
    if (old.empty()) {
      d.password = vault.Get(section);
    } else {
      d.password = SjisToUtf8(old);
      foundPass = true;
      ini.RemoveKey(section, kPassKey);
      if (vault.Put(section, d.password) != StoreStatus::kOk) loaded.unsavedPasswords.push_back(n);
    }
  }
  // The clear password leaves the disk at once, not at the next regular write.
  if (foundPass) loaded.passRemoved = ini.Save(path);
  return loaded;
}

bool SaveDestination(const std::string& path, int n, const FtpDestination& destination) {
  IniFile ini = IniFile::Load(path).value_or(IniFile());
  WriteDestination(ini, n, destination);
  return ini.Save(path);
}

bool SaveMultiFtp(const std::string& path, const MultiFtpSettings& settings) {
  IniFile ini = IniFile::Load(path).value_or(IniFile());
  ini.WriteString(kOrgSection, "Dir", settings.sourceDir);
  for (int n = 1; n <= kFtpDestinationCount; ++n) {
    WriteDestination(ini, n, settings.destinations[static_cast<std::size_t>(n - 1)]);
  }
  return ini.Save(path);
}

}  // namespace sorvi
