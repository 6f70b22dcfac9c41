/*
 * Backs the two master-name maintenance dialogs with editable copies of the loaded tables. Each
 * constructor copies the names by code, the setters change them through StoreEditedName and set
 * the modified flag, and Save writes FileLines through WriteTextLines and clears the flag only
 * when the write succeeds. ConfirmClose reads that flag, so it asks only while edits are unsaved.
 * Codes out of range read as the shared empty kNoName and are refused by the setters.
 */
#include "database/master_name_editors.h"

#include <cstdio>

#include "database/master_files.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Returned by reference for out-of-range codes, so it is a static object that outlives every
// caller's reference.
const std::string kNoName;

std::string ListRow(int code, const std::string& name) {
  char number[16];
  // Code right-aligned in six columns, then five spaces: code 7 gives "     7     " before the
  // name.
  std::snprintf(number, sizeof number, "%6d     ", code);
  return number + name;
}

std::string CodeLine(const char* format, int code, const std::string& name) {
  char head[16];
  // The format carries the code: "%2d " with 5 gives " 5 ", "++%02d " with 3 gives "++03 ", "%3d "
  // with 42 gives " 42 ".
  std::snprintf(head, sizeof head, format, code);
  return head + name;
}

// Checks and stores one edited name; true when it was accepted.
bool StoreEditedName(std::string& target, std::string_view typed, const char* tooLongMessage,
                     bool& modified, UserMessages& messages) {
  std::string name = RemoveSpaces(typed);
  // The limit is in bytes, so 20 bytes hold the ten double-byte characters the message names; a
  // refused name leaves the target and the flag untouched.
  if (name.size() > kMasterNameBytes) {
    messages.Show(MessageKind::kWarning, tooLongMessage);
    return false;
  }
  // Storing a name equal to the current one does not mark the editor modified.
  if (name != target) {
    target = std::move(name);
    modified = true;
  }
  return true;
}

bool SaveLines(const std::string& path, const std::vector<std::string>& lines, bool& modified,
               const char* doneMessage, const char* failedMessage, UserMessages& messages) {
  // On failure the flag stays set, so ConfirmClose still asks about the unsaved edits.
  if (!WriteTextLines(path, lines)) {
    messages.Show(MessageKind::kWarning, failedMessage);
    return false;
  }
  modified = false;
  messages.Show(MessageKind::kInformation, doneMessage);
  return true;
}

}  // namespace

// --- Tournaments ---

TournamentFileEditor::TournamentFileEditor(const TournamentTable& table,
                                           const std::string& datFolder)
    : path_(MasterFilePath(datFolder, kTournamentFileName)) {
  // The first entry of a code wins, as the lookups find it.
  for (const NamedEntry& entry : table.main) {
    // At is null for codes outside 1..99, so such entries are dropped here and FileLines never
    // writes them back.
    Tournament* t = At(entry.code);
    if (!entry.IsEmpty() && t != nullptr && t->name.empty()) t->name = entry.name;
  }
  for (int code = 1; code <= kCodes; ++code) {
    // Sub-entries are read from subs[code] for codes 1..99 only; a sub-code outside
    // 1..kSubEntriesPerTournament is dropped, and for a repeated sub-code the first name is kept.
    for (const NamedEntry& sub : table.subs[static_cast<std::size_t>(code)]) {
      if (sub.IsEmpty() || sub.code < 1 || sub.code > kSubEntriesPerTournament) continue;
      std::string& target = At(code)->subs[sub.code - 1u];
      if (target.empty()) target = sub.name;
    }
  }
}

TournamentFileEditor::Tournament* TournamentFileEditor::At(int code) {
  return code >= 1 && code <= kCodes ? &codes_[static_cast<std::size_t>(code - 1)] : nullptr;
}

const std::string& TournamentFileEditor::Name(int code) const {
  return code >= 1 && code <= kCodes ? codes_[static_cast<std::size_t>(code - 1)].name : kNoName;
}

const std::string& TournamentFileEditor::SubName(int code, int subCode) const {
  if (code < 1 || code > kCodes || subCode < 1 || subCode > kSubEntriesPerTournament) {
    return kNoName;
  }
  return codes_[static_cast<std::size_t>(code - 1)].subs[static_cast<std::size_t>(subCode - 1)];
}

std::string TournamentFileEditor::EditText(int code) const { return RemoveSpaces(Name(code)); }

std::string TournamentFileEditor::SubEditText(int code, int subCode) const {
  return RemoveSpaces(SubName(code, subCode));
}

std::string TournamentFileEditor::Row(int code) const { return ListRow(code, Name(code)); }

std::string TournamentFileEditor::SubRow(int code, int subCode) const {
  return ListRow(subCode, SubName(code, subCode));
}

bool TournamentFileEditor::SetName(int code, std::string_view name, UserMessages& messages) {
  Tournament* t = At(code);
  return t != nullptr &&
         StoreEditedName(t->name, name, "棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。",
                         modified_, messages);
}

bool TournamentFileEditor::SetSubName(int code, int subCode, std::string_view name,
                                      UserMessages& messages) {
  Tournament* t = At(code);
  // Returns false with no message for an out-of-range code or sub-code.
  if (t == nullptr || subCode < 1 || subCode > kSubEntriesPerTournament) return false;
  return StoreEditedName(t->subs[static_cast<std::size_t>(subCode - 1)], name,
                         "詳細棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。", modified_,
                         messages);
}

bool TournamentFileEditor::CanEditSubEntries(int code, UserMessages& messages) const {
  // Name is also empty for an out-of-range code, so such a code gets the same refusal.
  if (!Name(code).empty()) return true;
  messages.Show(MessageKind::kWarning, "\r棋戦名が登録されていません。");
  return false;
}

std::vector<std::string> TournamentFileEditor::FileLines() const {
  std::vector<std::string> lines;
  for (int code = 1; code <= kCodes; ++code) {
    const Tournament& t = codes_[static_cast<std::size_t>(code - 1)];
    std::vector<std::string> subLines;
    for (int s = 1; s <= kSubEntriesPerTournament; ++s) {
      const std::string& sub = t.subs[static_cast<std::size_t>(s - 1)];
      if (!sub.empty()) subLines.push_back(CodeLine("++%02d ", s, sub));
    }
    // A code with neither a name nor sub-entries writes no line; code 3 with only sub-entry 2
    // named X writes " 3 " then "++02 X".
    if (t.name.empty() && subLines.empty()) continue;
    lines.push_back(CodeLine("%2d ", code, t.name));
    lines.insert(lines.end(), subLines.begin(), subLines.end());
  }
  return lines;
}

bool TournamentFileEditor::Save(UserMessages& messages) {
  return SaveLines(path_, FileLines(), modified_, "\r棋戦名データを更新しました。",
                   "\r棋戦名データを更新できませんでした。", messages);
}

bool TournamentFileEditor::ConfirmClose(UserMessages& messages) const {
  // Closing goes ahead at once when nothing changed, otherwise only when Confirm returns true.
  return !modified_ ||
         messages.Confirm("棋戦名データが変更されています！\r更新せずに終了してよろしいですか？",
                          ConfirmButtons::kYesCancel);
}

// --- Openings ---

OpeningFileEditor::OpeningFileEditor(const OpeningTable& table, const std::string& datFolder)
    : path_(MasterFilePath(datFolder, kOpeningFileName)) {
  for (const NamedEntry& entry : table.entries) {
    // Only codes 1..100 are kept; code 0 and larger codes, which the opening table can hold, are
    // dropped here and so are not written back by FileLines.
    if (entry.IsEmpty() || entry.code < 1 || entry.code > kCodes) continue;
    std::string& target = names_[entry.code - 1u];
    if (target.empty()) target = entry.name;
  }
}

const std::string& OpeningFileEditor::Name(int code) const {
  return code >= 1 && code <= kCodes ? names_[static_cast<std::size_t>(code - 1)] : kNoName;
}

std::string OpeningFileEditor::EditText(int code) const { return RemoveSpaces(Name(code)); }

std::string OpeningFileEditor::Row(int code) const { return ListRow(code, Name(code)); }

bool OpeningFileEditor::SetName(int code, std::string_view name, UserMessages& messages) {
  if (code < 1 || code > kCodes) return false;
  return StoreEditedName(names_[static_cast<std::size_t>(code - 1)], name,
                         "戦型名が長すぎます。\r全角１０文字以内で入力して下さい。", modified_,
                         messages);
}

std::vector<std::string> OpeningFileEditor::FileLines() const {
  std::vector<std::string> lines;
  for (int code = 1; code <= kCodes; ++code) {
    const std::string& name = names_[static_cast<std::size_t>(code - 1)];
    // Codes ascend and unnamed codes write nothing; code 42 gives " 42 " before its name.
    if (!name.empty()) lines.push_back(CodeLine("%3d ", code, name));
  }
  return lines;
}

bool OpeningFileEditor::Save(UserMessages& messages) {
  return SaveLines(path_, FileLines(), modified_, "\r戦型名データを更新しました。",
                   "\r戦型名データを更新できませんでした。", messages);
}

bool OpeningFileEditor::ConfirmClose(UserMessages& messages) const {
  return !modified_ ||
         messages.Confirm("戦型名データが変更されています！\r更新せずに終了してよろしいですか？",
                          ConfirmButtons::kYesCancel);
}

}  // namespace sorvi
