// What the player maintenance dialog ("棋士名登録・変更") does to Ksname.dat: it holds
// the file as slots (slot k = line k, at most 9,999 lines), lists the used slots of one
// category, stores names into a slot, frees a slot, and writes the whole file back.
// Only used and free-slot lines are written back; before a rewrite leaves out lines
// that were in the file (lines that do not parse, lines past the 9,999th), the old file
// is copied to Ksname.dat.bak.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_messages.h"

namespace sorvi {

inline constexpr std::size_t kMaxPlayerSlots = 9999;

// A line that is blank or does not parse gives an empty slot (category ' '), which is
// neither listed nor written back.
struct PlayerSlot {
  int number = 0;
  char category = ' ';
  std::string kanji;  // the 20-byte field; a free slot's starts with 0x40 0x20
  std::string kana;

  bool IsEmpty() const { return category == ' ' || kanji.empty(); }
  bool IsFree() const { return !IsEmpty() && kanji.starts_with("\x40 "); }
  bool IsUsed() const { return !IsEmpty() && !IsFree(); }
};

enum class PlayerSortKey { kNumber, kKanji, kKana };

// Which input the dialog should return the focus to after a refused change.
enum class PlayerNameCheck { kOk, kKanjiRejected, kKanaRejected, kNoSlot };

class PlayerFileEditor {
 public:
  // Reads Ksname.dat from `datFolder`; nullopt after "\r棋士名データが読めません。".
  static std::optional<PlayerFileEditor> Open(const std::string& datFolder, UserMessages& messages);

  const std::vector<PlayerSlot>& Slots() const { return slots_; }
  bool Modified() const { return modified_; }
  // Non-blank lines of the file that the next save leaves out.
  int DroppedLines() const { return droppedLines_; }

  // The used slots of a category in the list's order (ties keep file order).
  std::vector<std::size_t> ListedSlots(char category, PlayerSortKey key) const;
  // "%6d", four spaces, the first 16 bytes of the kanji, a space, the first 16 of the kana.
  std::string ListRow(std::size_t slot) const;

  // "新規登録": the first free slot of the category. Without one the registration is
  // refused with a message, so no listed player can be overwritten.
  std::optional<std::size_t> BeginRegistration(char category, UserMessages& messages) const;
  // "変更"/"登録": checks the trimmed names, then stores them padded to 20 bytes.
  PlayerNameCheck StoreNames(std::size_t slot, std::string_view kanji, std::string_view kana,
                             UserMessages& messages);
  // "削除": the slot becomes free again.
  void FreeSlot(std::size_t slot);

  // The file as "棋士名データ更新" writes it.
  std::vector<std::string> FileLines() const;
  // Writes beside Ksname.dat and renames it into place, then "\r棋士名データを更新しました。".
  // When lines are left out, the old file is first copied to BackupPath().
  bool Save(UserMessages& messages);
  std::string BackupPath() const { return path_ + ".bak"; }
  // True when the dialog may close: nothing changed, or the user agrees to drop the changes.
  bool ConfirmClose(UserMessages& messages) const;

 private:
  PlayerFileEditor(std::string path, std::vector<PlayerSlot> slots, int droppedLines)
      : path_(std::move(path)), slots_(std::move(slots)), droppedLines_(droppedLines) {}

  std::string path_;
  std::vector<PlayerSlot> slots_;
  int droppedLines_ = 0;
  bool modified_ = false;
};

// The dialog's name for a category letter ("アマ棋士" for 'E').
std::string PlayerCategoryName(char category);

}  // namespace sorvi
