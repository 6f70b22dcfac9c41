#include "database/database_rename.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

#include "database/comment_file.h"
#include "database/database_files.h"
#include "database/replace_journal.h"
#include "database/undo_journal.h"
#include "model/path_case.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr char kBadNameText[] = "\rファイル名が不正です。";
constexpr char kFailedText[] = "\rファイル名の変更に失敗しました。";
constexpr char kRenamedText[] = "\r棋譜ファイル名を変更しました。";

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

struct Move {
  std::string from;
  std::string to;
};

// The extensions a rename may move; also the journal's whitelist, so that a damaged or
// planted journal can never rename anything else.
bool IsSetExtension(const std::string& extension) {
  const std::string e = LowerPathCase(extension);
  if (e == ext::kIdx || e == ext::kKif || e == ext::kKf2 || e == ext::kIpx || e == ext::kKpf ||
      e == ext::kKp2) {
    return true;
  }
  return e.size() == 4 && e.starts_with(".cp") && std::isxdigit(static_cast<unsigned char>(e[3]));
}

bool IsIdx(const std::string& path) {
  return LowerPathCase(fs::path(path).extension().string()) == ext::kIdx;
}

bool Rename(const Move& m) { return RenameOver(m.from, m.to); }
bool RenameBack(const Move& m) { return RenameOver(m.to, m.from); }

std::string JournalText(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& m : moves) text += FileName(m.from) + "\t" + FileName(m.to) + "\n";
  return text;
}

// The journal's renames; nullopt when it is not one a rename writes for this database.
std::optional<std::vector<Move>> ReadJournal(const std::string& journalPath,
                                             const std::string& idxPath) {
  std::ifstream in(journalPath, std::ios::binary);
  if (!in) return std::nullopt;
  const fs::path folder = fs::path(idxPath).parent_path();
  const std::string stem = fs::path(idxPath).stem().string();
  std::vector<Move> moves;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    const fs::path from(line.substr(0, tab));
    const fs::path to(line.substr(tab + 1));
    if (from.has_parent_path() || to.has_parent_path() || from.stem().string() != stem ||
        to.stem().empty() || !IsSetExtension(from.extension().string()) ||
        LowerPathCase(from.extension().string()) != LowerPathCase(to.extension().string())) {
      return std::nullopt;
    }
    moves.push_back({(folder / from).string(), (folder / to).string()});
  }
  // The .idx moves last; a journal without it at the end was not written by a rename.
  if (moves.empty() || !IsIdx(moves.back().from)) return std::nullopt;
  return moves;
}

// Takes back the renames done so far (the first `done` moves), newest first.
bool RollBack(const std::vector<Move>& moves, std::size_t done) {
  for (std::size_t i = done; i-- > 0;) {
    if (!RenameBack(moves[i])) return false;
  }
  return true;
}

// The set's file under the new base name, keeping the extension as found.
std::string Renamed(const std::string& path, const std::string& newStem) {
  return (fs::path(path).parent_path() / (newStem + fs::path(path).extension().string())).string();
}

// The name the user typed without folder parts and spaces around it; empty when nothing
// usable is left.
std::string BareName(const std::string& typed) {
  std::string name = Trim(typed);
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = Trim(name.substr(slash + 1));
  if (name == "." || name == ".." || fs::path(name).stem().empty()) return {};
  return name;
}

}  // namespace

std::vector<std::string> NamedSetFiles(const std::string& idxPath) {
  std::vector<std::string> files;
  for (std::string_view e : {ext::kIdx, ext::kKif, ext::kKf2, ext::kIpx, ext::kKpf, ext::kKp2}) {
    files.push_back(e == ext::kIdx ? idxPath : SiblingPath(idxPath, e));
  }
  for (int k = 0; k < kCommentFileCount; ++k) files.push_back(CommentFilePath(idxPath, k));
  return files;
}

std::string CurrentDatabaseFileName(const DatabaseState& state) {
  if (state.kind == DatabaseKind::kPlus) return FileName(SiblingPath(state.idxPath, ext::kIpx));
  return FileName(state.idxPath);
}

RenameResult RenameDatabase(const DatabaseState& state, const std::string& typedName,
                            UserMessages& messages) {
  RenameResult result{RenameOutcome::kBadName, state.idxPath};
  const std::string oldName = CurrentDatabaseFileName(state);
  const std::string name = BareName(typedName);
  if (!name.empty() && LowerPathCase(name) == LowerPathCase(oldName)) {
    result.outcome = RenameOutcome::kUnchanged;
    return result;
  }
  if (name.empty() ||
      LowerPathCase(fs::path(name).extension().string()) != LowerPathCase(fs::path(oldName).extension().string())) {
    messages.Show(MessageKind::kWarning, kBadNameText);
    return result;
  }
  const std::string newStem = fs::path(name).stem().string();
  const std::string newIdx = Renamed(state.idxPath, newStem);

  // Leftover journals of the new name would act on the set the next time it opens.
  std::vector<std::string> taken = NamedSetFiles(newIdx);
  for (std::string_view e : {ext::kReplaceJournal, ext::kUndoJournal, ext::kRenameJournal}) {
    taken.push_back(SiblingPath(newIdx, e));
  }
  for (const std::string& path : taken) {
    if (!FileExists(path)) continue;
    messages.Show(MessageKind::kWarning, "同じ名前のファイルがあるため変更できません。\r\r　[ " +
                                             Utf8ToSjisLossy(FileName(path)) + " ]");
    result.outcome = RenameOutcome::kNameTaken;
    return result;
  }

  std::vector<Move> moves;
  for (const std::string& path : NamedSetFiles(state.idxPath)) {
    if (!IsIdx(path) && FileExists(path)) moves.push_back({path, Renamed(path, newStem)});
  }
  moves.push_back({state.idxPath, newIdx});

  const std::string journalPath = SiblingPath(state.idxPath, ext::kRenameJournal);
  const std::string text = JournalText(moves);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  result.outcome = RenameOutcome::kFailed;
  if (!ReplaceFileContents(journalPath, std::span(bytes, text.size()))) {
    RemoveFile(journalPath);
    messages.Show(MessageKind::kWarning, kFailedText);
    return result;
  }
  SyncFolderOf(state.idxPath);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (Rename(moves[i])) continue;
    // Back to the old names; when even that fails the journal stays for the next open.
    if (RollBack(moves, i)) {
      SyncFolderOf(state.idxPath);
      RemoveFile(journalPath);
    }
    SyncFolderOf(state.idxPath);
    messages.Show(MessageKind::kWarning, kFailedText);
    return result;
  }
  SyncFolderOf(state.idxPath);
  RemoveFile(journalPath);
  SyncFolderOf(state.idxPath);
  messages.Show(MessageKind::kInformation, kRenamedText);
  result.outcome = RenameOutcome::kRenamed;
  result.idxPath = newIdx;
  return result;
}

PendingRename CompletePendingRename(const std::string& idxPath) {
  const std::string journalPath = SiblingPath(idxPath, ext::kRenameJournal);
  if (!FileExists(journalPath)) return PendingRename::kNone;
  const std::optional<std::vector<Move>> moves = ReadJournal(journalPath, idxPath);
  if (!moves) return PendingRename::kFailed;
  const Move& idx = moves->back();
  // With the .idx still under the old name the rename never finished: each file that
  // moved goes back. Otherwise (or when a database of the new name exists) the journal
  // is a leftover and nothing moves.
  if (FileExists(idx.from) && !FileExists(idx.to)) {
    for (std::size_t i = moves->size(); i-- > 0;) {
      const Move& m = (*moves)[i];
      if (FileExists(m.from) || !FileExists(m.to)) continue;
      if (!RenameBack(m)) return PendingRename::kFailed;
    }
    SyncFolderOf(idxPath);
  }
  if (!RemoveFile(journalPath)) return PendingRename::kFailed;
  SyncFolderOf(idxPath);
  return PendingRename::kRolledBack;
}

}  // namespace sorvi
