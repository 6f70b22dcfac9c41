/*
 * Turns Ksname.dat into a vector of PlayerSlot, one per line position, and writes the edited slots
 * back as 46-byte lines. Open parses each line and counts what a save would lose;
 * BeginRegistration, StoreNames and FreeSlot change slots and set modified_; FileLines and Save
 * rebuild and write the file, and ConfirmClose checks modified_. Empty slots only hold line
 * positions and never reach the written file.
 */
#include "database/master_player_editor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "database/database_files.h"
#include "database/master_files.h"
#include "database/master_players.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Only the parsed fields are copied; a blank or faulty line leaves the default slot with category
// ' ', which IsEmpty reports. A free line keeps its kanji field starting with 0x40 and a space, so
// IsFree sees it without the parser's free flag.
PlayerSlot SlotOfLine(const std::string& line) {
  const PlayerLineParse parsed = ParsePlayerLine(line);
  PlayerSlot slot;
  if (parsed.line) {
    slot.number = parsed.line->number;
    slot.category = parsed.line->category;
    slot.kanji = parsed.line->kanji;
    slot.kana = parsed.line->kana;
  }
  return slot;
}

std::string NumberAndCategory(const PlayerSlot& slot) {
  char head[16];
  // Yields the five leading columns, e.g. number 7 and 'A' give "  7 A".
  std::snprintf(head, sizeof head, "%3d %c", slot.number, slot.category);
  return head;
}

}  // namespace

std::string PlayerCategoryName(char category) {
  switch (category) {
    case 'A':
      return "現役棋士";
    case 'B':
      return "引退棋士";
    case 'C':
      return "奨励会棋士";
    case 'D':
      return "女流棋士";
    case 'E':
      return "アマ棋士";
    default:
      return std::string(1, category);
  }
}

std::optional<PlayerFileEditor> PlayerFileEditor::Open(const std::string& datFolder,
                                                       UserMessages& messages) {
  std::string path = MasterFilePath(datFolder, kPlayerFileName);
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) {
    messages.Show(MessageKind::kWarning, "\r棋士名データが読めません。");
    return std::nullopt;
  }
  std::vector<PlayerSlot> slots;
  int dropped = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    // Blank lines add no slot and are not counted as dropped; a later line's resize fills their
    // positions with empty slots.
    if (Trim(line).empty()) continue;
    // Lines from index 9,999 on get no slot; each non-blank one is counted so Save keeps a backup.
    if (i >= kMaxPlayerSlots) {
      ++dropped;
      continue;
    }
    // Pads with empty slots up to index i, so the slot pushed next sits at the index of its line.
    slots.resize(i);
    slots.push_back(SlotOfLine(line));
    // A non-blank line that does not parse stays as an empty slot and counts as dropped.
    if (slots.back().IsEmpty()) ++dropped;
  }
  return PlayerFileEditor(std::move(path), std::move(slots), dropped);
}

std::vector<std::size_t> PlayerFileEditor::ListedSlots(char category, PlayerSortKey key) const {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].IsUsed() && slots_[i].category == category) listed.push_back(i);
  }
  // Each key is a tuple so one comparison serves every order: number only, kanji then kana, or
  // kana then kanji; stable_sort keeps slot order among equal keys.
  const auto sortKey = [this, key](std::size_t i) {
    const PlayerSlot& s = slots_[i];
    switch (key) {
      case PlayerSortKey::kNumber:
        return std::make_tuple(s.number, std::string_view(), std::string_view());
      case PlayerSortKey::kKanji:
        return std::make_tuple(0, std::string_view(s.kanji), std::string_view(s.kana));
      case PlayerSortKey::kKana:
        break;
    }
    return std::make_tuple(0, std::string_view(s.kana), std::string_view(s.kanji));
  };
  std::stable_sort(listed.begin(), listed.end(),
                   [&](std::size_t a, std::size_t b) { return sortKey(a) < sortKey(b); });
  return listed;
}

std::string PlayerFileEditor::ListRow(std::size_t slot) const {
  const PlayerSlot& s = slots_.at(slot);
  char number[16];
  std::snprintf(number, sizeof number, "%6d", s.number);
  return std::string(number) + "    " + PadToWidth(s.kanji, 16) + " " + PadToWidth(s.kana, 16);
}

std::optional<std::size_t> PlayerFileEditor::BeginRegistration(char category,
                                                               UserMessages& messages) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The lowest-index free slot of the category wins; used and empty slots are passed over.
    if (slots_[i].category == category && slots_[i].IsFree()) return i;
  }
  messages.Show(MessageKind::kWarning,
                "\r" + PlayerCategoryName(category) + "の空き番号がありません。\r登録できません。");
  return std::nullopt;
}

PlayerNameCheck PlayerFileEditor::StoreNames(std::size_t slot, std::string_view kanji,
                                             std::string_view kana, UserMessages& messages) {
  // An index past the end or an empty slot is refused without a message.
  if (slot >= slots_.size() || slots_[slot].IsEmpty()) return PlayerNameCheck::kNoSlot;
  // Plain trimming: a full-width space is part of a name ("　" alone is a name).
  const std::string kanjiText = Trim(kanji);
  const std::string kanaText = Trim(kana);
  // Lengths are bytes against the 20-byte field; kanji length is checked before emptiness, and an
  // empty kana is accepted.
  if (kanjiText.size() > kPlayerNameBytes) {
    messages.Show(MessageKind::kWarning,
                  "漢字氏名が長すぎます。\r全角１０文字以内で入力して下さい。");
    return PlayerNameCheck::kKanjiRejected;
  }
  if (kanjiText.empty()) {
    messages.Show(MessageKind::kWarning, "\r漢字氏名を入力して下さい。");
    return PlayerNameCheck::kKanjiRejected;
  }
  if (kanaText.size() > kPlayerNameBytes) {
    messages.Show(MessageKind::kWarning,
                  "カナ氏名が長すぎます。\r半角２０文字以内で入力して下さい。");
    return PlayerNameCheck::kKanaRejected;
  }
  // Padding keeps both fields 20 bytes wide, so FileLines writes a 46-byte line.
  slots_[slot].kanji = PadToWidth(kanjiText, kPlayerNameBytes);
  slots_[slot].kana = PadToWidth(kanaText, kPlayerNameBytes);
  modified_ = true;
  return PlayerNameCheck::kOk;
}

void PlayerFileEditor::FreeSlot(std::size_t slot) {
  if (slot >= slots_.size() || !slots_[slot].IsUsed()) return;
  // Gives the same fields ParsePlayerLine gives a free-slot line, so IsFree holds afterwards and
  // FileLines writes the free form; free and empty slots are left alone.
  slots_[slot].kanji = "\x40" + std::string(kPlayerNameBytes - 1, ' ');
  slots_[slot].kana = std::string(kPlayerNameBytes, ' ');
  modified_ = true;
}

std::vector<std::string> PlayerFileEditor::FileLines() const {
  std::vector<std::string> lines;
  for (const PlayerSlot& s : slots_) {
    if (s.IsFree()) {
      // Five leading columns, the two-byte mark and 39 spaces make the 46-byte free line; empty
      // slots are skipped, so lines after them move up in the written file.
      lines.push_back(NumberAndCategory(s) + std::string(kFreeSlotMark) + std::string(39, ' '));
    } else if (s.IsUsed()) {
      lines.push_back(NumberAndCategory(s) + " " + PadToWidth(s.kanji, kPlayerNameBytes) +
                      PadToWidth(s.kana, kPlayerNameBytes));
    }
  }
  return lines;
}

bool PlayerFileEditor::Save(UserMessages& messages) {
  // The lines left out may be another program's data: keep the file they are in.
  const bool keepOld = droppedLines_ > 0 && FileExists(path_);
  // A failed backup copy stops the save before the file is touched.
  if ((keepOld && !CopyFileBeside(path_, BackupPath())) || !WriteTextLines(path_, FileLines())) {
    messages.Show(MessageKind::kWarning, "\r棋士名データを更新できませんでした。");
    return false;
  }
  if (keepOld) {
    messages.Show(MessageKind::kInformation,
                  "\r読み取れない " + std::to_string(droppedLines_) +
                      " 行を除いて書き込みました。" + "\r元のファイルを " +
                      std::filesystem::path(BackupPath()).filename().string() +
                      " として残しました。");
  }
  // The rewritten file no longer holds the dropped lines, so the next save needs no backup and
  // cannot replace the one just made.
  droppedLines_ = 0;
  modified_ = false;
  messages.Show(MessageKind::kInformation, "\r棋士名データを更新しました。");
  return true;
}

bool PlayerFileEditor::ConfirmClose(UserMessages& messages) const {
  return !modified_ ||
         messages.Confirm("棋士名データが変更されています！\r更新せずに終了してよろしいですか？",
                          ConfirmButtons::kYesCancel);
}

}  // namespace sorvi
