/*
 * Carries out the load, save and delete steps for saved position patterns. Each step reports a
 * failure through UserMessages and returns nullopt or false. File names and paths are converted
 * from UTF-8 to Shift-JIS before they go into a message.
 */
#include "printing/pattern_commands.h"

#include <filesystem>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "model/sjis.h"
#include "printing/pattern_folder.h"
#include "printing/pattern_names.h"

namespace sorvi {

const char kNoPatternChosenText[] = "\r局面が選択されていません！";
const char kNoPatternFileNameText[] = "\rファイル名が入力されていません！";

std::string PatternOverwriteQuestion(std::string_view fileName) {
  return Utf8ToSjisLossy(fileName) + " は既に存在します。" + "\r\r" + "上書きしますか？";
}

std::string PatternDeleteFailedText(std::string_view fileName) {
  return "\r" + Utf8ToSjisLossy(fileName) + " は削除できません！";
}

std::optional<LoadedPattern> PatternToLoad(const PatternListEntry& entry, UserMessages& messages) {
  // A damaged entry, or a record of the wrong size, shows a read error with its path and loads
  // nothing.
  if (entry.damage != PatternDamage::kNone || entry.record.size() != kPatternRecordSize) {
    ShowReadError(messages, Utf8ToSjisLossy(entry.path));
    return std::nullopt;
  }
  return LoadedPattern{entry.fileName, entry.Title(), entry.record};
}

std::optional<PatternSaveName> CheckPatternSaveName(std::string_view typed,
                                                    const std::string& programFolder,
                                                    UserMessages& messages) {
  // A name that yields no file name is refused before any folder is searched.
  const std::string fileName = PatternFileNameOf(typed);
  if (fileName.empty()) {
    messages.Show(MessageKind::kWarning, kNoPatternFileNameText);
    return std::nullopt;
  }
  const std::optional<std::string> folder = FindPatternFolder(programFolder);
  // The overwrite question is asked only when the pattern folder exists and already holds the
  // file; answering no cancels the save.
  if (folder && FileExists(PatternFilePath(*folder, fileName)) &&
      !messages.Confirm(PatternOverwriteQuestion(fileName), ConfirmButtons::kYesNo)) {
    return std::nullopt;
  }
  return PatternSaveName{PatternTitleOf(fileName), fileName};
}

bool SavePattern(const std::string& programFolder, const PatternSaveName& name,
                 std::string_view positionBody, UserMessages& messages) {
  // When the folder cannot be made, the message names the expected DATA/Kyokumen folder under the
  // program folder.
  const std::optional<std::string> folder = MakePatternFolder(programFolder);
  if (!folder) {
    const std::filesystem::path wanted = std::filesystem::path(programFolder) / "DATA" / "Kyokumen";
    ShowWriteError(messages, Utf8ToSjisLossy(wanted.string()));
    return false;
  }
  const std::string path = PatternFilePath(*folder, name.fileName);
  if (!WritePatternFile(path, name.title, positionBody)) {
    ShowWriteError(messages, Utf8ToSjisLossy(path));
    return false;
  }
  return true;
}

bool DeletePattern(const PatternListEntry& entry, UserMessages& messages) {
  // If the file cannot be removed, the warning names it and false tells the caller to keep the
  // entry.
  if (RemoveFile(entry.path)) return true;
  messages.Show(MessageKind::kWarning, PatternDeleteFailedText(entry.fileName));
  return false;
}

}  // namespace sorvi
