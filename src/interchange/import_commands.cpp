/*
 * Runs the import commands against one ImportSession. Chosen files, a folder's record files and
 * each clipboard game go through ReadTextRecordFile one file at a time, and a Halvane collection
 * goes through ReadHalvaneData. Each file's FileImportResult is merged into the session summary,
 * and a file that stores no game counts as failed, with a message. BeginImport must come first so
 * that EndImport can put back the game held in backup area 2 when nothing was stored. Clipboard
 * games are written to temporary files so the same reader handles them.
 */
#include "interchange/import_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "database/database_files.h"
#include "interchange/halvane_reader.h"
#include "interchange/sjis_search.h"
#include "interchange/text_file.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr int kImportBackupArea = 2;

std::string Upper(std::string s) {
  // Casts each char to unsigned char before calling toupper, which is undefined for negative
  // values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Counter(const char* format, long n, const std::string& name) {
  char buffer[32];
  // The format must take one long: "%5ld: " with 3 gives "    3: ", followed by the converted
  // name.
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer + Utf8ToSjisLossy(name);
}

void Merge(ImportSummary& summary, FileImportResult& file) {
  summary.gamesStored += file.gamesStored;
  summary.replacedChars += file.replacedChars;
  summary.commentsLost += file.commentsLost;
  for (ImportProblem& p : file.problems) summary.problems.push_back(std::move(p));
}

void FileFailed(const std::string& path, ImportSession& session) {
  ++session.summary.filesFailed;
  session.messages.Show(MessageKind::kInformation,
                        "棋譜のインポートに失敗しました。\r\r( " + Utf8ToSjisLossy(path) + " )");
}

// Reads one file; a file that gives nothing gets the failure message with its path.
void ImportOne(const std::string& path, ImportSession& session) {
  FileImportResult file;
  const int n =
      ReadTextRecordFile(path, session.target, session.game, session.messages, file, session.now);
  // Problems are merged even for a failed file, so its reasons appear alongside the failure count.
  if (n < 1) FileFailed(path, session);
  Merge(session.summary, file);
}

bool IsRecordFile(const fs::path& path) {
  const std::string ext = Upper(path.extension().string());
  return ext == ".KIF" || ext == ".KI2" || ext == ".KIFU" || ext == ".KI2U" || ext == ".CSA";
}

void AddFolderFiles(const fs::path& folder, std::vector<std::string>& out) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code, an unreadable folder yields no entries instead of throwing, and entries
  // whose type cannot be read are skipped.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file(ec) && IsRecordFile(e.path())) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) out.push_back(f.string());
}

bool HasMoveMark(const std::string& line) {
  return SjisContains(line, "▲") || SjisContains(line, "△");
}

}  // namespace

void BeginImport(ImportSession& session) { session.game.SaveBackup(kImportBackupArea); }

void EndImport(ImportSession& session) {
  const int count = session.summary.gamesStored;
  if (count < 1) {
    session.game.RestoreBackup(kImportBackupArea);
    session.messages.Show(MessageKind::kInformation, "\r棋譜はインポートされませんでした。");
    return;
  }
  std::string text = "\r" + std::to_string(count) + "件の棋譜をインポートしました。";
  if (session.summary.replacedChars > 0) {
    text += "\r\rShift-JISにない文字 " + std::to_string(session.summary.replacedChars) +
            " 字を〓に置き換えました。";
  }
  session.messages.Show(MessageKind::kInformation, text);
}

std::string ImportFilesQuestion(const std::vector<std::string>& paths) {
  const std::string subject =
      paths.size() == 1 ? Utf8ToSjisLossy(paths.front())
                        : "選択された " + std::to_string(paths.size()) + "個の棋譜ファイル";
  return subject + " を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？";
}

std::string ImportFolderQuestion(const std::string& folder) {
  return Utf8ToSjisLossy(folder) +
         " 内の\r棋譜ファイルをSorviプラス形式に変換して取り込みます。\r\rよろしいですか？";
}

std::string ImportClipboardQuestion() {
  return "クリップボードの棋譜を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？";
}

void ImportFiles(const std::vector<std::string>& paths, ImportSession& session) {
  long i = 0;
  for (const std::string& path : paths) {
    ++i;
    session.progress.Report(Counter("%5ld: ", i, fs::path(path).filename().string()), i);
    if (session.progress.Cancelled()) break;
    ImportOne(path, session);
  }
}

std::vector<std::string> FolderRecordFiles(const std::string& folder, bool subfolders) {
  std::vector<std::string> files;
  AddFolderFiles(folder, files);
  if (!subfolders) return files;
  std::vector<fs::path> inner;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    // Only folders directly inside are searched, and links to folders are skipped; their files
    // follow the top folder's, one folder at a time in sorted order.
    if (e.is_directory(ec) && !e.is_symlink(ec)) inner.push_back(e.path());
  }
  std::sort(inner.begin(), inner.end());
  for (const fs::path& dir : inner) AddFolderFiles(dir, files);
  return files;
}

void ImportFolder(const std::string& folder, bool subfolders, ImportSession& session) {
  // The own move file is compared by full path, ignoring case, so it is skipped only when the
  // folder's path leads to the same spelling.
  const std::string ownMoveFile = Upper(SiblingPath(session.target.idxPath, ".kif"));
  long counter = 0;
  for (const std::string& file : FolderRecordFiles(folder, subfolders)) {
    ++counter;
    // The counter includes the skipped own file, and progress is reported before the cancel check,
    // so the name of the file that was cancelled has already been shown.
    session.progress.Report(Counter("%6ld: ", counter, fs::path(file).filename().string()),
                            counter);
    if (session.progress.Cancelled()) break;
    if (Upper(file) == ownMoveFile) continue;
    ImportOne(file, session);
  }
}

std::string HalvaneMissingMessage() { return "\rHalvaneが正しくインストールされていません。"; }

std::string ImportHalvaneQuestion(std::uint64_t count) {
  return std::to_string(count) +
         " 件のHalvane 棋譜を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？";
}

bool ImportHalvane(const std::string& kifuKifPath, ImportSession& session) {
  // Checked here so the warning can be shown; ReadHalvaneData looks the files up again itself.
  if (!FindHalvaneFiles(kifuKifPath)) {
    session.messages.Show(MessageKind::kWarning, HalvaneMissingMessage());
    return false;
  }
  FileImportResult file;
  const int n = ReadHalvaneData(kifuKifPath, session.target, session.game, session.messages,
                                session.progress, file);
  if (n < 1) FileFailed(kifuKifPath, session);
  Merge(session.summary, file);
  // True once the files were found, even when no game was stored; that case counts as a failed
  // file instead.
  return true;
}

std::vector<std::vector<std::string>> SplitClipboardGames(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> games;
  std::size_t start = 0;
  // Example: the lines A, ▲7六歩, △3四歩, まで2手, blank, B give one game A .. まで2手. The blank line is
  // skipped, and B starts the next game; lines before the first move line belong to that game.
  while (start < lines.size()) {
    std::size_t first = start;
    while (first < lines.size() && !HasMoveMark(lines[first])) ++first;
    std::size_t end = first;
    while (end < lines.size() && !Trim(lines[end]).empty() && !SjisContains(lines[end], "まで")) {
      ++end;
    }
    // With no move mark or no ending line left, the game takes every remaining line; lines is not
    // empty here, because start < size.
    if (end >= lines.size()) end = lines.size() - 1;
    std::vector<std::string> game;
    // The ending line itself, whether empty or the まで line, is kept, trimmed, as the game's last
    // line.
    for (std::size_t i = start; i <= end; ++i) game.push_back(Trim(lines[i]));
    games.push_back(std::move(game));
    start = end + 1;
    while (start < lines.size() && Trim(lines[start]).empty()) ++start;
  }
  return games;
}

void ImportClipboardText(std::string_view text, const std::string& tempFolder,
                         ImportSession& session) {
  const TextLines decoded = DecodeRecordText(text, false);
  session.summary.replacedChars += decoded.replacedChars;
  long n = 0;
  for (const std::vector<std::string>& game : SplitClipboardGames(decoded.lines)) {
    // The label shows the number the next stored game would get, while n counts clipboard games.
    session.progress.Report(
        Counter("%5ld: ", session.summary.gamesStored + 1, "") + "クリップボード", ++n);
    std::string path;
    if (!WriteClipboardTempFile(tempFolder, game, path)) {
      session.summary.problems.push_back(
          {"", static_cast<int>(n), 0, "一時ファイルが作れません。"});
      continue;
    }
    FileImportResult file;
    // Its count of stored games is not checked, so a clipboard game that stores nothing does not
    // add to filesFailed.
    ReadTextRecordFile(path, session.target, session.game, session.messages, file, session.now);
    ::unlink(path.c_str());
    // Each problem is relabelled with the clipboard and the game's position n, in place of the
    // temporary file's path.
    for (ImportProblem& p : file.problems) {
      p.file = "クリップボード";
      p.game = static_cast<int>(n);
    }
    Merge(session.summary, file);
  }
}

bool WriteClipboardTempFile(const std::string& folder, const std::vector<std::string>& lines,
                            std::string& path) {
  std::string pattern = (fs::path(folder) / "sorvi-clip-XXXXXX").string();
  // mkstemp replaces the XXXXXX in the buffer and creates the file exclusively, so pattern then
  // holds the real name.
  const int fd = ::mkstemp(pattern.data());  // created with mode 0600
  if (fd < 0) return false;
  path = pattern;
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  std::size_t done = 0;
  // write may write less than asked, so the loop continues from done until everything is written
  // or a call returns 0 or an error.
  while (done < text.size()) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  // Success needs close to return 0 and every byte to be written; on failure the file is removed,
  // though path still holds its name.
  const bool ok = ::close(fd) == 0 && done == text.size();
  if (!ok) ::unlink(path.c_str());
  return ok;
}

std::string UserTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace sorvi
