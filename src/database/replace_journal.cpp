/*
 * Carries out the journalled replace: ReplaceThroughJournal writes the journal of bare-name
 * renames, renames each temporary over its final name and removes the journal, syncing the folder
 * between steps. CompletePendingReplace first finishes or undoes the other interrupted operations,
 * then checks every line of a leftover journal against kPairs and redoes the renames whose
 * temporaries remain.
 */
#include "database/replace_journal.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "database/database_files.h"
#include "database/database_rename.h"
#include "database/file_messages.h"
#include "database/staged_set.h"
#include "database/undo_journal.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// Temporary extension and the extension it replaces; also the journal's whitelist, so
// a damaged or planted journal can never rename anything else.
struct ExtensionPair {
  std::string_view temporary;
  std::string_view final;
};
// Index order is rename order, and RebuiltFiles takes the first two pairs or all four from the
// front of this table.
constexpr ExtensionPair kPairs[] = {
    {ext::kIdxTemp, ext::kIdx},
    {ext::kKifTemp, ext::kKif},
    {ext::kIpxTemp, ext::kIpx},
    {ext::kKpfTemp, ext::kKpf},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Renames are entries of the folder; they are on disk only once the folder is.
void SyncFolder(const std::string& idxPath) { SyncFolderOf(idxPath); }

// The index is zero-based, so index 2 shows "RenameError! No.03".
void ShowRenameError(std::size_t index, UserMessages& messages) {
  messages.Show(MessageKind::kError, "RenameError! No.0" + std::to_string(index + 1));
}

// Only bare file names are written, so the journal holds no folder and ReadJournal joins them to
// the database's folder again.
std::string JournalText(const std::vector<ReplacedFile>& files) {
  std::string text;
  for (const ReplacedFile& f : files) {
    text += fs::path(f.temporary).filename().string() + "\t" +
            fs::path(f.final).filename().string() + "\n";
  }
  return text;
}

bool IsAllowedLine(const fs::path& temporary, const fs::path& final, const std::string& stem) {
  // Both names must keep the database's own base name; stems compare case-sensitively, while
  // extensions are lowercased first.
  if (temporary.stem().string() != stem || final.stem().string() != stem) return false;
  const std::string tempExt = Lower(temporary.extension().string());
  const std::string finalExt = Lower(final.extension().string());
  return std::any_of(std::begin(kPairs), std::end(kPairs), [&](const ExtensionPair& p) {
    return tempExt == p.temporary && finalExt == p.final;
  });
}

// The journal's renames as full paths; nullopt when a line is not one a rebuild writes.
std::optional<std::vector<ReplacedFile>> ReadJournal(const std::string& journalPath,
                                                     const std::string& idxPath) {
  std::ifstream in(journalPath, std::ios::binary);
  if (!in) return std::nullopt;
  const fs::path folder = fs::path(idxPath).parent_path();
  const std::string stem = fs::path(idxPath).stem().string();
  std::vector<ReplacedFile> files;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // Exactly one tab per line; a missing tab or a second one rejects the whole journal.
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) {
      return std::nullopt;
    }
    const fs::path temporary(line.substr(0, tab));
    const fs::path final(line.substr(tab + 1));
    // A name with a folder part, a pair outside kPairs, or a fifth line marks the journal as
    // damaged rather than partly used.
    if (temporary.has_parent_path() || final.has_parent_path() ||
        !IsAllowedLine(temporary, final, stem) || files.size() == std::size(kPairs)) {
      return std::nullopt;
    }
    files.push_back({(folder / temporary).string(), (folder / final).string()});
  }
  // An empty journal has nothing to redo and also counts as damaged.
  if (files.empty()) return std::nullopt;
  return files;
}

}  // namespace

std::vector<ReplacedFile> RebuiltFiles(const std::string& idxPath, DatabaseKind kind) {
  // Any kind other than kPlus gets the first two pairs (.idx, .kif); kPlus gets all four.
  const std::size_t count = kind == DatabaseKind::kPlus ? 4 : 2;
  std::vector<ReplacedFile> files;
  for (std::size_t i = 0; i < count; ++i) {
    // The .idx keeps idxPath exactly as given; the other finals are derived siblings.
    const std::string final = i == 0 ? idxPath : SiblingPath(idxPath, kPairs[i].final);
    files.push_back({SiblingPath(idxPath, kPairs[i].temporary), final});
  }
  return files;
}

void RemoveTemporaries(const std::vector<ReplacedFile>& files) {
  for (const ReplacedFile& f : files) RemoveFile(f.temporary);
}

bool ReplaceThroughJournal(const std::string& idxPath, const std::vector<ReplacedFile>& files,
                           UserMessages& messages) {
  const std::string journalPath = SiblingPath(idxPath, ext::kReplaceJournal);
  const std::string text = JournalText(files);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // If the journal was not written, no rename has happened yet, so the temporaries are dropped and
  // the old set stays.
  if (!ReplaceFileContents(journalPath, std::span(bytes, text.size()))) {
    ShowWriteError(messages, journalPath);
    RemoveTemporaries(files);
    return false;
  }
  // The journal must be on disk before the first rename, or a crash could leave a mixed set with
  // nothing recorded to finish it.
  SyncFolder(idxPath);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (RenameOver(files[i].temporary, files[i].final)) continue;
    ShowRenameError(i, messages);
    // Nothing has changed yet: give the rebuild up and keep the old set.
    if (i == 0 && RemoveFile(journalPath)) RemoveTemporaries(files);
    return false;
  }
  // The renames reach disk before the journal is removed; the last sync makes the removal itself
  // durable.
  SyncFolder(idxPath);
  RemoveFile(journalPath);
  SyncFolder(idxPath);
  return true;
}

PendingReplace CompletePendingReplace(const std::string& idxPath) {
  // The other journals are handled first and any kFailed stops the open, so a replace journal is
  // acted on only after none of them failed.
  const PendingInstall install = CompletePendingInstall(idxPath);
  if (install == PendingInstall::kFailed) return PendingReplace::kFailed;
  const PendingRename rename = CompletePendingRename(idxPath);
  if (rename == PendingRename::kFailed) return PendingReplace::kFailed;
  const PendingUndo undo = RollBackPendingChange(idxPath);
  if (undo == PendingUndo::kFailed) return PendingReplace::kFailed;
  const std::string journalPath = SiblingPath(idxPath, ext::kReplaceJournal);
  if (!FileExists(journalPath)) {
    // Without a journal, the result is kCompleted if any earlier step did work, and kNone
    // otherwise.
    return undo == PendingUndo::kRolledBack || rename == PendingRename::kRolledBack ||
                   install == PendingInstall::kCompleted
               ? PendingReplace::kCompleted
               : PendingReplace::kNone;
  }
  const std::optional<std::vector<ReplacedFile>> files = ReadJournal(journalPath, idxPath);
  if (!files) return PendingReplace::kFailed;
  for (const ReplacedFile& f : *files) {
    // A temporary already gone was renamed before the interruption.
    if (FileExists(f.temporary)) {
      if (!RenameOver(f.temporary, f.final)) return PendingReplace::kFailed;
    } else if (!FileExists(f.final)) {
      return PendingReplace::kFailed;
    }
  }
  SyncFolder(idxPath);
  const bool removed = RemoveFile(journalPath);
  SyncFolder(idxPath);
  return removed ? PendingReplace::kCompleted : PendingReplace::kFailed;
}

}  // namespace sorvi
