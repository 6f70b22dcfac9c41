// The import commands without their dialogs: chosen files, a folder (optionally with
// the folders directly inside it) and clipboard text, each appended to the open
// database. The window asks its questions, shows the panel and reopens the database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/game_store.h"
#include "interchange/text_record_reader.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

struct ImportSummary {
  int gamesStored = 0;
  int filesFailed = 0;
  int replacedChars = 0;
  int commentsLost = 0;
  std::vector<ImportProblem> problems;
};

// What the commands share: where to store, the game record they read into, and the
// channels to the user.
struct ImportSession {
  ImportTarget target;
  TKifData& game;
  UserMessages& messages;
  Progress& progress;
  std::string now;  // empty: the current date-time per file
  ImportSummary summary;
};

// Keeps the game the game record holds (backup area 2) before an import.
void BeginImport(ImportSession& session);
// Restores that game when nothing was imported; shows the closing message.
void EndImport(ImportSession& session);

// The confirmation texts of the commands.
std::string ImportFilesQuestion(const std::vector<std::string>& paths);
std::string ImportFolderQuestion(const std::string& folder);
std::string ImportClipboardQuestion();

// Each file in order; a file that gives no game is reported by name and skipped.
void ImportFiles(const std::vector<std::string>& paths, ImportSession& session);
// The .kif / .ki2 (and .kifu / .ki2u, .csa) files of the folder, and with `subfolders` those of
// the folders directly inside it. The database's own move file is never read.
void ImportFolder(const std::string& folder, bool subfolders, ImportSession& session);
// The record files ImportFolder reads, in its order: each folder's sorted by name.
std::vector<std::string> FolderRecordFiles(const std::string& folder, bool subfolders);

// The warning for a Halvane collection whose files are not all there.
std::string HalvaneMissingMessage();
// The confirmation text for a collection of `count` games.
std::string ImportHalvaneQuestion(std::uint64_t count);
// The games of the Halvane collection whose kifu.kif is given. False, after the warning
// HalvaneMissingMessage(), when files are missing.
bool ImportHalvane(const std::string& kifuKifPath, ImportSession& session);

// The clipboard's games: each runs from its start to the first empty line or "まで"
// line after its first move line (▲ or △). Each game is read through a private
// temporary file in `tempFolder` (created with mode 0600, removed afterwards).
void ImportClipboardText(std::string_view text, const std::string& tempFolder,
                         ImportSession& session);
// The clipboard text cut into games as ImportClipboardText reads them.
std::vector<std::vector<std::string>> SplitClipboardGames(const std::vector<std::string>& lines);

// Writes the lines (CR LF) to a new file only the user can read (mode 0600) in
// `folder`; its path goes to `path`. False, leaving nothing behind, on failure.
bool WriteClipboardTempFile(const std::string& folder, const std::vector<std::string>& lines,
                            std::string& path);

// The user's temporary folder: $TMPDIR, else /tmp.
std::string UserTempFolder();

}  // namespace sorvi
