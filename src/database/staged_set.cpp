/*
 * Moves a complete staging set over a database's files through an install journal.
 * InstallStagedSet plans which old files go and which staged files take their names, writes that
 * plan as the journal, carries it out and removes the journal, syncing the folder between steps.
 * CompletePendingInstall reads a leftover journal back into the same plan, accepting only names of
 * the set's own files, and carries it out again; Carry skips renames already done.
 */
#include "database/staged_set.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "database/comment_file.h"
#include "database/database_files.h"
#include "database/database_rename.h"
#include "database/file_messages.h"
#include "database/replace_journal.h"
#include "database/undo_journal.h"
#include "model/sjis.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingSuffix = ".new$";
// Goes in the left column of a line whose right-hand file is to be removed.
constexpr std::string_view kRemoveMark = "-";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Every file a set of the name may have, journals and the comment work file included.
std::vector<std::string> AllSetFiles(const std::string& idxPath) {
  std::vector<std::string> files = NamedSetFiles(idxPath);
  for (std::string_view e :
       {std::string_view(".cp$"), ext::kReplaceJournal, ext::kUndoJournal, ext::kRenameJournal}) {
    files.push_back(SiblingPath(idxPath, e));
  }
  return files;
}

struct Plan {
  std::vector<std::string> removals;                         // old files, full paths
  std::vector<std::pair<std::string, std::string>> renames;  // staged -> final
};

bool IsSetFileName(const fs::path& name, const std::string& stem) {
  if (name.has_parent_path() || name.stem().string() != stem) return false;
  const std::string e = Lower(name.extension().string());
  // Any path works here, because only the extensions of the set's possible files are compared,
  // with case ignored.
  for (const std::string& file : AllSetFiles("x.idx")) {
    if (Lower(fs::path(file).extension().string()) == e) return true;
  }
  return false;
}

std::optional<Plan> ReadJournal(const std::string& journalPath, const std::string& idxPath) {
  std::ifstream in(journalPath, std::ios::binary);
  if (!in) return std::nullopt;
  const fs::path folder = fs::path(idxPath).parent_path();
  const std::string stem = fs::path(idxPath).stem().string();
  const std::string stagedStem = stem + std::string(kStagingSuffix);
  Plan plan;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    const std::string left = line.substr(0, tab);
    const fs::path right(line.substr(tab + 1));
    // Every right-hand name, whether a removal or a rename target, must be a file of this set.
    if (!IsSetFileName(right, stem)) return std::nullopt;
    if (left == kRemoveMark) {
      plan.removals.push_back((folder / right).string());
      continue;
    }
    const fs::path staged(left);
    // A staged name needs the "<base>.new$" stem and the same extension, in any case, as the file
    // it becomes.
    if (!IsSetFileName(staged, stagedStem) ||
        Lower(staged.extension().string()) != Lower(right.extension().string())) {
      return std::nullopt;
    }
    plan.renames.emplace_back((folder / staged).string(), (folder / right).string());
  }
  // A journal without any rename would install nothing and is treated as damaged.
  if (plan.renames.empty()) return std::nullopt;
  return plan;
}

// Removes the old files, then moves each staged file that is still there.
bool Carry(const Plan& plan) {
  for (const std::string& path : plan.removals) {
    // Removals run before renames; on a replay, a staged file that is already gone was moved
    // earlier and is skipped.
    if (!RemoveFile(path)) return false;
  }
  for (const auto& [staged, final] : plan.renames) {
    if (FileExists(staged) && !RenameOver(staged, final)) return false;
  }
  return true;
}

}  // namespace

std::string StagingIdx(const std::string& idxPath) {
  const fs::path path(idxPath);
  // For example, "/db/games.idx" gives "/db/games.new$.idx".
  return (path.parent_path() /
          (path.stem().string() + std::string(kStagingSuffix) + path.extension().string()))
      .string();
}

bool RemoveSetFiles(const std::string& idxPath) {
  bool removed = true;
  // Removal goes on after a failure, and false is returned if any removal failed.
  for (const std::string& path : AllSetFiles(idxPath)) removed = RemoveFile(path) && removed;
  return removed;
}

bool InstallStagedSet(const std::string& idxPath, UserMessages& messages) {
  const std::string staging = StagingIdx(idxPath);
  const std::string stem = fs::path(idxPath).stem().string();
  const fs::path folder = fs::path(idxPath).parent_path();
  Plan plan;
  std::vector<std::string> finals;
  for (const std::string& staged : NamedSetFiles(staging)) {
    if (!FileExists(staged)) continue;
    // Each final name is the database's stem with the staged file's own extension.
    const std::string final = (folder / (stem + fs::path(staged).extension().string())).string();
    plan.renames.emplace_back(staged, final);
    finals.push_back(Lower(FileName(final)));
  }
  for (const std::string& old : AllSetFiles(idxPath)) {
    if (!FileExists(old)) continue;
    // A file the new set replaces by the same name (in any case) is renamed over.
    bool replaced = false;
    for (const std::string& f : finals) replaced = replaced || f == Lower(FileName(old));
    // An old file is left for the rename to overwrite only when a staged file takes its name,
    // compared without case, and its name is exactly the stem plus its extension; otherwise it is
    // listed for removal.
    if (!replaced || FileName(old) != stem + fs::path(old).extension().string()) {
      plan.removals.push_back(old);
    }
  }
  // Removals are written before renames, the same order Carry follows on a replay.
  std::string text;
  for (const std::string& old : plan.removals)
    text += std::string(kRemoveMark) + "\t" + FileName(old) + "\n";
  for (const auto& [staged, final] : plan.renames)
    text += FileName(staged) + "\t" + FileName(final) + "\n";
  const std::string journalPath = SiblingPath(idxPath, ext::kInstallJournal);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!ReplaceFileContents(journalPath, std::span(bytes, text.size()))) {
    // A partly written journal is removed so that the next open does not act on it.
    RemoveFile(journalPath);
    ShowWriteError(messages, Utf8ToSjisLossy(journalPath));
    return false;
  }
  // The journal must be on disk before anything is removed or renamed.
  SyncFolderOf(idxPath);
  if (!Carry(plan)) {
    // The journal stays, so CompletePendingInstall takes up the plan at the next open.
    ShowWriteError(messages, Utf8ToSjisLossy(idxPath));
    return false;
  }
  SyncFolderOf(idxPath);
  RemoveFile(journalPath);
  SyncFolderOf(idxPath);
  return true;
}

PendingInstall CompletePendingInstall(const std::string& idxPath) {
  const std::string journalPath = SiblingPath(idxPath, ext::kInstallJournal);
  if (!FileExists(journalPath)) return PendingInstall::kNone;
  const std::optional<Plan> plan = ReadJournal(journalPath, idxPath);
  // A damaged journal and a step that fails again both give kFailed and leave the journal in
  // place.
  if (!plan || !Carry(*plan)) return PendingInstall::kFailed;
  SyncFolderOf(idxPath);
  if (!RemoveFile(journalPath)) return PendingInstall::kFailed;
  SyncFolderOf(idxPath);
  return PendingInstall::kCompleted;
}

}  // namespace sorvi
