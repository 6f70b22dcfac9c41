/*
 * Copies the marks font from the program folder into a per-user fonts folder and tells the user
 * how it went. InstallMarksFont reads the whole source file first, then compares it byte for byte
 * with any file already at the target. It asks before overwriting a different file, and it writes
 * through ReplaceFileContents followed by SyncFolderOf. The message helpers build their text
 * around quoted paths, with carriage returns as line breaks. UserFontsFolder derives the target
 * folder from the two environment values it is given.
 */
#include "fontreg/marks_font_install.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "model/sjis.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

constexpr char kFailedMessage[] = "外字登録に失敗しました！";
constexpr char kMissingMessage[] = "外字ファイルが見つかりません";
constexpr char kDeclinedMessage[] = "外字の登録を中止しました";

std::string Quoted(const fs::path& path) { return "\"" + Utf8ToSjisLossy(path.string()) + "\""; }

// Returns nullopt for a path that is not a regular file (missing, a folder, or a status error),
// one that cannot be opened, or a read that sets badbit. An empty file gives an empty vector, not
// nullopt.
std::optional<std::vector<std::uint8_t>> ReadWhole(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string ReplaceQuestion(const fs::path& fontsFolder, const fs::path& installed,
                            const fs::path& source) {
  return Quoted(fontsFolder) + "には既に\r" + Quoted(installed) + " が設定されています。\r\r" +
         Quoted(source) + " を再設定してよろしいですか？";
}

std::string DoneMessage(const fs::path& installed) {
  return "外字の登録は正常に終了しました。\r" + Quoted(installed) +
         "\rに外字ファイルをコピーしました。";
}

std::string UnchangedMessage(const fs::path& installed) {
  return "外字は既に登録されています。\r" + Quoted(installed);
}

// create_directories leaves `ec` clear when the folder already exists, so only a real failure
// stops the write. The result of the folder sync is not checked.
bool WriteCopy(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec || !ReplaceFileContents(target.string(), bytes)) return false;
  SyncFolderOf(target.string());
  return true;
}

}  // namespace

// An empty or relative value is skipped, because fs::path("").is_absolute() is false. For example,
// xdgDataHome "data" with home "/home/u" gives "/home/u/.local/share/fonts". When both are null,
// the result is the empty path that InstallMarksFont reports as a failure.
fs::path UserFontsFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
    return fs::path(xdgDataHome) / "fonts";
  }
  if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / ".local/share/fonts";
  return {};
}

MarksFontInstall InstallMarksFont(const fs::path& programFolder, const fs::path& fontsFolder,
                                  UserMessages& messages, Questions& questions,
                                  const std::function<void(const fs::path&)>& fontsChanged) {
  // Nothing is read or written when no fonts folder could be found.
  if (fontsFolder.empty()) {
    messages.Show(MessageKind::kWarning, kFailedMessage);
    return MarksFontInstall::kFailed;
  }
  const fs::path source = programFolder / kMarksFontFile;
  const fs::path target = fontsFolder / kMarksFontFile;
  const std::optional<std::vector<std::uint8_t>> font = ReadWhole(source);
  if (!font) {
    messages.Show(MessageKind::kInformation, kMissingMessage);
    return MarksFontInstall::kMissing;
  }
  std::error_code ec;
  // A status error leaves `present` false, so the target is treated as absent.
  const bool present = fs::exists(target, ec);
  // If the target exists but cannot be read, ReadWhole gives nullopt, which never equals the
  // source's value, so the user is asked instead.
  if (present && ReadWhole(target) == font) {
    messages.Show(MessageKind::kInformation, UnchangedMessage(target));
    return MarksFontInstall::kUnchanged;
  }
  // Any answer other than yes, including closing the question, keeps the installed file.
  if (present && questions.Ask(MessageKind::kWarning, Buttons::kYesNo,
                               ReplaceQuestion(fontsFolder, target, source)) != Answer::kYes) {
    messages.Show(MessageKind::kInformation, kDeclinedMessage);
    return MarksFontInstall::kDeclined;
  }
  if (!WriteCopy(target, *font)) {
    messages.Show(MessageKind::kWarning, kFailedMessage);
    return MarksFontInstall::kFailed;
  }
  // An empty std::function is skipped. The callback runs before the closing message, so the cache
  // refresh comes first.
  if (fontsChanged) fontsChanged(fontsFolder);
  messages.Show(MessageKind::kInformation, DoneMessage(target));
  // `present` was taken before the write, so it still tells a replacement from a first install.
  return present ? MarksFontInstall::kReplaced : MarksFontInstall::kInstalled;
}

}  // namespace sorvi
