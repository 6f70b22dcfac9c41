#include "updater/update_run.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "updater/install_places.h"
#include "updater/synced_files.h"
#include "updater/update_list.h"

namespace sorvi::update {

namespace fs = std::filesystem;

namespace {

constexpr char kStagedSuffix[] = ".upd$";
constexpr char kSetAsideSuffix[] = ".old$";
constexpr char kJournalHeader[] = "update journal";
constexpr char kStaged[] = "staged";
constexpr char kCommitted[] = "committed";

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path) += suffix; }

// What a run changes, as its journal records it: the folders it creates and the files it
// puts in place, each with whether an installed file is set aside for it.
struct Change {
  fs::path relative;
  bool replacesFile = false;
};
struct Journal {
  bool committed = false;
  std::vector<fs::path> newFolders;
  std::vector<Change> files;
};

std::string JournalText(const Journal& journal) {
  std::string text =
      std::string(kJournalHeader) + "\n" + (journal.committed ? kCommitted : kStaged) + "\n";
  for (const fs::path& folder : journal.newFolders) text += "D " + folder.generic_string() + "\n";
  for (const Change& c : journal.files) {
    text += (c.replacesFile ? "R " : "N ") + c.relative.generic_string() + "\n";
  }
  return text;
}

// Nothing when the journal is not one this updater wrote or names a path outside.
std::optional<Journal> ParseJournal(const std::string& text, const fs::path& installFolder) {
  std::istringstream in(text);
  std::string header, state;
  if (!std::getline(in, header) || header != kJournalHeader || !std::getline(in, state) ||
      (state != kStaged && state != kCommitted)) {
    return std::nullopt;
  }
  Journal journal;
  journal.committed = state == kCommitted;
  for (std::string line; std::getline(in, line);) {
    const std::optional<fs::path> relative =
        line.size() > 2 && line[1] == ' ' ? RelativeInstallPath(line.substr(2)) : std::nullopt;
    if (!relative || !StaysInside(installFolder, installFolder / *relative)) return std::nullopt;
    if (line[0] == 'D') {
      journal.newFolders.push_back(*relative);
    } else if (line[0] == 'R' || line[0] == 'N') {
      journal.files.push_back({*relative, line[0] == 'R'});
    } else {
      return std::nullopt;
    }
  }
  return journal;
}

// Puts every installed file back as it was before the run; false when some rename failed
// (the journal then stays, so the next start tries again).
bool TakeBack(const fs::path& installFolder, const Journal& journal, SyncedFiles& disk) {
  bool whole = true;
  std::error_code ec;
  for (const Change& c : journal.files) {
    const fs::path target = installFolder / c.relative;
    const fs::path setAside = WithSuffix(target, kSetAsideSuffix);
    const fs::path staged = WithSuffix(target, kStagedSuffix);
    if (c.replacesFile && fs::exists(fs::symlink_status(setAside, ec))) {
      whole = disk.Rename(setAside, target) && whole;
    } else if (!c.replacesFile && fs::exists(fs::symlink_status(target, ec))) {
      whole = disk.Remove(target) && whole;
    }
    if (fs::exists(fs::symlink_status(staged, ec))) whole = disk.Remove(staged) && whole;
  }
  for (auto it = journal.newFolders.rbegin(); it != journal.newFolders.rend(); ++it) {
    if (fs::is_empty(installFolder / *it, ec)) whole = disk.Remove(installFolder / *it) && whole;
  }
  return whole && disk.SyncFolder(installFolder) && disk.Remove(installFolder / kJournalFileName);
}

// After every file is in place only the set-aside copies and the journal are left to go.
// The journal stays while a copy does, so that the next start removes it.
void CleanUp(const fs::path& installFolder, const Journal& journal, SyncedFiles& disk) {
  bool clean = true;
  for (const Change& c : journal.files) {
    if (c.replacesFile) {
      clean = disk.Remove(WithSuffix(installFolder / c.relative, kSetAsideSuffix)) && clean;
    }
  }
  if (clean) disk.Remove(installFolder / kJournalFileName);
}

struct Planned {
  std::string line;
  fs::path source;
  Change change;
};

bool IsProgramLine(std::string_view line) {
  const std::string_view name = kProgramFileName;
  return line.size() == name.size() &&
         std::equal(line.begin(), line.end(), name.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
}

// The lines that can go ahead, asking before an installed file is replaced and reporting
// the others.
std::vector<Planned> Plan(const fs::path& updaterFolder, const fs::path& installFolder,
                          const std::vector<std::string>& lines, UpdateDialogue& dialogue,
                          UpdateResult& result) {
  std::vector<Planned> plan;
  std::set<fs::path> targets;
  std::error_code ec;
  for (const std::string& line : lines) {
    const std::optional<fs::path> relative = RelativeInstallPath(line);
    const fs::path source = relative ? updaterFolder / relative->filename() : fs::path();
    const auto report = [&](LineProblem problem) {
      dialogue.Report(problem, line);
      result.failed = true;
    };
    if (line.empty()) {
      report(LineProblem::kMissingFile);
      continue;
    }
    if (!relative) {
      report(LineProblem::kRefusedPath);
      continue;
    }
    if (!fs::is_regular_file(source, ec)) {
      report(LineProblem::kMissingFile);
      continue;
    }
    const fs::path target = installFolder / *relative;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!StaysInside(installFolder, target) || fs::is_directory(status) ||
        fs::equivalent(source, target, ec)) {
      report(LineProblem::kRefusedPath);
      continue;
    }
    if (!targets.insert(*relative).second) continue;  // listed twice
    const bool exists = fs::exists(status);
    if (exists && !IsProgramLine(line) && !dialogue.ConfirmReplace(line)) continue;
    plan.push_back({line, source, {*relative, exists}});
  }
  return plan;
}

std::vector<fs::path> MissingFolders(const fs::path& installFolder,
                                     const std::vector<Planned>& plan) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const Planned& p : plan) {
    fs::path prefix;
    for (const fs::path& part : p.change.relative.parent_path()) {
      prefix /= part;
      if (!fs::exists(installFolder / prefix, ec) &&
          std::find(folders.begin(), folders.end(), prefix) == folders.end()) {
        folders.push_back(prefix);
      }
    }
  }
  return folders;
}

// Creates the folders, writes every new file beside its target, then renames them into
// place. Returns the line at which it failed, or nothing when every file is in place.
std::optional<std::string> PutInPlace(const fs::path& installFolder,
                                      const std::vector<Planned>& plan, const Journal& journal,
                                      SyncedFiles& disk) {
  for (const fs::path& folder : journal.newFolders) {
    if (!disk.CreateFolder(installFolder / folder)) return plan.front().line;
  }
  for (const Planned& p : plan) {
    if (!disk.Copy(p.source, WithSuffix(installFolder / p.change.relative, kStagedSuffix))) {
      return p.line;
    }
  }
  std::set<fs::path> folders;
  for (const Planned& p : plan) {
    const fs::path target = installFolder / p.change.relative;
    if (p.change.replacesFile && !disk.Rename(target, WithSuffix(target, kSetAsideSuffix))) {
      return p.line;
    }
    if (!disk.Rename(WithSuffix(target, kStagedSuffix), target)) return p.line;
    folders.insert(target.parent_path());
  }
  for (const fs::path& folder : folders) {
    if (!disk.SyncFolder(folder)) return plan.back().line;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

UpdateResult RunUpdate(const fs::path& updaterFolder, const fs::path& installFolder,
                       const std::vector<std::string>& lines, UpdateDialogue& dialogue,
                       const FaultHook& fault) {
  UpdateResult result;
  SyncedFiles disk(fault);
  const std::vector<Planned> plan = Plan(updaterFolder, installFolder, lines, dialogue, result);
  if (plan.empty()) return result;

  Journal journal;
  journal.newFolders = MissingFolders(installFolder, plan);
  for (const Planned& p : plan) journal.files.push_back(p.change);
  const fs::path journalPath = installFolder / kJournalFileName;
  std::optional<std::string> failedLine;
  if (!disk.Replace(journalPath, JournalText(journal))) {
    failedLine = plan.front().line;
  } else {
    failedLine = PutInPlace(installFolder, plan, journal, disk);
    journal.committed = !failedLine;
    if (journal.committed && !disk.Replace(journalPath, JournalText(journal))) {
      journal.committed = false;
      failedLine = plan.back().line;
    }
  }
  if (failedLine) {
    dialogue.Report(LineProblem::kNotReplaced, *failedLine);
    std::error_code ec;
    if (fs::exists(journalPath, ec)) TakeBack(installFolder, journal, disk);
    fs::remove(fs::path(journalPath) += ".tmp", ec);
    result.failed = result.takenBack = true;
    return result;
  }
  CleanUp(installFolder, journal, disk);
  // The new files were moved in, so a second run finds them gone, as users expect.
  for (const Planned& p : plan) disk.Remove(p.source);
  result.replaced = static_cast<int>(plan.size());
  return result;
}

bool RecoverInterruptedUpdate(const fs::path& installFolder, const FaultHook& fault) {
  const fs::path journalPath = installFolder / kJournalFileName;
  std::error_code ec;
  fs::remove(fs::path(journalPath) += ".tmp", ec);  // a journal that was never put in place
  const std::optional<std::string> text = ReadFile(journalPath);
  if (!text) return false;
  SyncedFiles disk(fault);
  const std::optional<Journal> journal = ParseJournal(*text, installFolder);
  if (!journal) {
    disk.Remove(journalPath);  // not ours, or written by no finished step: nothing to undo
    return false;
  }
  if (journal->committed) {
    CleanUp(installFolder, *journal, disk);
    return true;
  }
  return TakeBack(installFolder, *journal, disk);
}

}  // namespace sorvi::update
