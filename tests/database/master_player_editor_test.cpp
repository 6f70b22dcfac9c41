/*
 * Tests PlayerFileEditor. Open reads the player file into one slot per line, up to 9999 lines.
 * Lines that are not player lines are counted as dropped instead. The tests then list slots by
 * category and order, register into the first free slot, store checked names, free slots and save.
 * Save rewrites the whole file, keeps a backup only when lines were dropped, and leaves the old
 * file intact when the write fails. Modified and ConfirmClose follow the unsaved edits.
 */
#include "database/master_player_editor.h"

#include <gtest/gtest.h>

#include "comment_test_support.h"
#include "database/master_players.h"
#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

using testing::FreeSlot;
using testing::Used;

class MasterPlayerEditor : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    // Six slots: one A player, and E players with free slots at 502 and 505. Two E players share
    // the kanji 上野太一 but have different kana, so kana and kanji sort orders can be told apart.
    original_ = CrLf({
        Used("  1", 'A', "高橋健", "ﾀｶﾊｼ ｹﾝ"),
        Used("501", 'E', "渡辺 進", "ﾜﾀﾅﾍﾞ ｽｽﾑ"),
        FreeSlot("502", 'E'),
        Used("503", 'E', "上野太一", "ｳｴﾉ ﾀｲﾁ"),
        Used("504", 'E', "上野太一", "ｱｹﾞﾉ ﾀｲﾁ"),
        FreeSlot("505", 'E'),
    });
    WriteFile(kPlayerFileName, original_);
  }

  // If Open yields nothing, a failure is recorded and the result is dereferenced anyway.
  PlayerFileEditor Open() {
    std::optional<PlayerFileEditor> editor = PlayerFileEditor::Open(Folder(), messages_);
    EXPECT_TRUE(editor.has_value());
    return *editor;
  }

  std::string original_;
  RecordedMessages messages_;
};

// There are no edits and no dropped lines, so the rewrite matches the original byte for byte, no
// backup file appears, and exactly one success message is shown.
TEST_F(MasterPlayerEditor, SavingUnchangedSlotsRewritesTheFileByteForByte) {
  PlayerFileEditor editor = Open();
  EXPECT_TRUE(editor.Slots()[2].IsFree());
  EXPECT_EQ(editor.DroppedLines(), 0);
  ASSERT_TRUE(editor.Save(messages_));
  EXPECT_EQ(ReadFile(kPlayerFileName), original_);
  EXPECT_FALSE(std::filesystem::exists(editor.BackupPath()));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋士名データを更新しました。");
}

// Lines that are no player line are not written back; the file they were in is kept
// as Ksname.dat.bak by the first rewrite, and only by that one.
TEST_F(MasterPlayerEditor, DroppedLinesAreKeptInABackupOfTheOldFile) {
  // Of these five lines, the comment line and the line without a kanji field are dropped. The
  // blank line is not counted among the dropped lines, and it is not written back either.
  const std::string old = CrLf({
      Used("  1", 'A', "高橋健", "ﾀｶﾊｼ ｹﾝ"),
      "# 別のプログラムのメモ",
      "",
      "  7 E ",  // no kanji field
      FreeSlot("502", 'E'),
  });
  WriteFile(kPlayerFileName, old);
  PlayerFileEditor editor = Open();
  EXPECT_EQ(editor.DroppedLines(), 2);
  EXPECT_EQ(editor.Slots().size(), 5u);  // slot k is still line k
  EXPECT_TRUE(editor.Slots()[4].IsFree());
  {
    // The save fails while the limit is in scope. After that the old file is unchanged and no
    // backup exists yet.
    testing::FileSizeLimit limit(16);
    EXPECT_FALSE(editor.Save(messages_));
  }
  EXPECT_EQ(ReadFile(kPlayerFileName), old);
  EXPECT_FALSE(std::filesystem::exists(editor.BackupPath()));

  messages_.shown.clear();
  // The successful save reports the dropped lines and the backup before the usual success message,
  // two messages in all.
  ASSERT_TRUE(editor.Save(messages_));
  const std::string cleaned = CrLf({Used("  1", 'A', "高橋健", "ﾀｶﾊｼ ｹﾝ"), FreeSlot("502", 'E')});
  EXPECT_EQ(ReadFile(kPlayerFileName), cleaned);
  EXPECT_EQ(ReadFile("Ksname.dat.bak"), old);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text,
            "\r読み取れない 2 行を除いて書き込みました。\r元のファイルを Ksname.dat.bak "
            "として残しました。");
  EXPECT_EQ(messages_.shown[1].text, "\r棋士名データを更新しました。");

  // After that save nothing is left to drop, so the next save leaves the first backup as it was.
  EXPECT_EQ(editor.DroppedLines(), 0);
  ASSERT_TRUE(editor.Save(messages_));
  EXPECT_EQ(ReadFile("Ksname.dat.bak"), old);
}

TEST_F(MasterPlayerEditor, OnlyTheFirst9999LinesAreSlots) {
  std::vector<std::string> lines(9998, FreeSlot("  9", 'E'));
  lines.push_back(Used("998", 'E', "最後", "ｻｲｺﾞ"));
  lines.push_back(Used("999", 'E', "溢れ", "ｱﾌﾚ"));
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFile(kPlayerFileName, bytes);

  PlayerFileEditor editor = Open();
  ASSERT_EQ(editor.Slots().size(), 9999u);
  EXPECT_EQ(editor.DroppedLines(), 1);
  // Only slot 9998 holds an E player. The lone used line past the limit is not listed.
  EXPECT_EQ(editor.ListedSlots('E', PlayerSortKey::kNumber), std::vector<std::size_t>{9998});
  ASSERT_TRUE(editor.Save(messages_));
  lines.pop_back();
  EXPECT_EQ(editor.FileLines(), lines);
  // A line was dropped, so the backup keeps the full 10000-line original.
  EXPECT_EQ(ReadFile("Ksname.dat.bak"), bytes);
}

TEST_F(MasterPlayerEditor, ListShowsUsedSlotsOfTheCategoryInTheChosenOrder) {
  const PlayerFileEditor editor = Open();
  // By kana, ｱｹﾞﾉ comes before ｳｴﾉ, which comes before ﾜﾀﾅﾍﾞ. By kanji, the two slots named 上野太一
  // still come out as 4 then 3. By number the order is 501, 503, 504.
  EXPECT_EQ(editor.ListedSlots('E', PlayerSortKey::kKana), (std::vector<std::size_t>{4, 3, 1}));
  EXPECT_EQ(editor.ListedSlots('E', PlayerSortKey::kKanji), (std::vector<std::size_t>{4, 3, 1}));
  EXPECT_EQ(editor.ListedSlots('E', PlayerSortKey::kNumber), (std::vector<std::size_t>{1, 3, 4}));
  EXPECT_EQ(editor.ListedSlots('A', PlayerSortKey::kKana), std::vector<std::size_t>{0});
  // ListRow right-aligns the number in six columns, adds four spaces, then the padded kanji and
  // kana fields.
  EXPECT_EQ(editor.ListRow(1), "   501    渡辺 進          ﾜﾀﾅﾍﾞ ｽｽﾑ       ");
}

TEST_F(MasterPlayerEditor, RegistrationFillsTheFirstFreeSlotOfTheCategory) {
  PlayerFileEditor editor = Open();
  // Slot 2 (number 502) is the first free E slot in file order, ahead of 505.
  const std::optional<std::size_t> slot = editor.BeginRegistration('E', messages_);
  ASSERT_EQ(slot, 2u);
  EXPECT_EQ(editor.Slots()[*slot].number, 502);
  // Half-width spaces at the ends are trimmed and the inner space is kept. The stored kanji is 森
  // さくら.
  EXPECT_EQ(editor.StoreNames(*slot, " 森 さくら ", "ﾓﾘ ｻｸﾗ", messages_), PlayerNameCheck::kOk);
  EXPECT_TRUE(editor.Modified());
  // Freeing slot 1 rewrites number 501 as a free line in the expected file below.
  editor.FreeSlot(1);
  ASSERT_TRUE(editor.Save(messages_));
  EXPECT_FALSE(editor.Modified());

  const std::string expected = CrLf({
      Used("  1", 'A', "高橋健", "ﾀｶﾊｼ ｹﾝ"),
      FreeSlot("501", 'E'),
      Used("502", 'E', "森 さくら", "ﾓﾘ ｻｸﾗ"),
      Used("503", 'E', "上野太一", "ｳｴﾉ ﾀｲﾁ"),
      Used("504", 'E', "上野太一", "ｱｹﾞﾉ ﾀｲﾁ"),
      FreeSlot("505", 'E'),
  });
  EXPECT_EQ(ReadFile(kPlayerFileName), expected);

  // The table reads what the dialog wrote.
  PlayerTable table;
  LoadPlayerTable(Folder(), PlayerOrder::kByName, table, messages_);
  // The table matches by short name, which has no spaces, so 森さくら finds 502. Number 501 is now
  // unused.
  EXPECT_EQ(PlayerNumberByName(table, "森さくら"), 502);
  EXPECT_FALSE(table.entries[501].IsUsed());
}

TEST_F(MasterPlayerEditor, RegistrationWithoutAFreeSlotIsRefused) {
  PlayerFileEditor editor = Open();
  // Every A slot is used, so registration is refused with one message and nothing changes.
  EXPECT_FALSE(editor.BeginRegistration('A', messages_).has_value());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r現役棋士の空き番号がありません。\r登録できません。");
  EXPECT_FALSE(editor.Modified());
}

TEST_F(MasterPlayerEditor, NamesAreCheckedBeforeAnythingIsStored) {
  struct Case {
    std::string kanji, kana;
    PlayerNameCheck result;
    std::string message;
  };
  // Rejections: eleven full-width kanji, a kanji field that is blank (tabs included), and 21
  // half-width kana. Each case shows only its own message.
  const Case cases[] = {
      {"一二三四五六七八九十壱", "ｱ", PlayerNameCheck::kKanjiRejected,
       "漢字氏名が長すぎます。\r全角１０文字以内で入力して下さい。"},
      {" \t ", "ｱ", PlayerNameCheck::kKanjiRejected, "\r漢字氏名を入力して下さい。"},
      {"青木", "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", PlayerNameCheck::kKanaRejected,
       "カナ氏名が長すぎます。\r半角２０文字以内で入力して下さい。"},
  };
  PlayerFileEditor editor = Open();
  for (const Case& c : cases) {
    messages_.shown.clear();
    EXPECT_EQ(editor.StoreNames(1, c.kanji, c.kana, messages_), c.result);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.message);
  }
  // The editor has six slots, so index 99 gives kNoSlot. None of the rejected calls marked the
  // editor modified.
  EXPECT_EQ(editor.StoreNames(99, "青木", "ｱｵｷ", messages_), PlayerNameCheck::kNoSlot);
  EXPECT_FALSE(editor.Modified());
  // Exactly twenty bytes still fit.
  EXPECT_EQ(editor.StoreNames(1, "一二三四五六七八九十", "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", messages_),
            PlayerNameCheck::kOk);
}

TEST_F(MasterPlayerEditor, NamesLoseOnlyHalfWidthSpacesAtTheEnds) {
  PlayerFileEditor editor = Open();
  EXPECT_EQ(editor.StoreNames(1, " 　 ", " ｱ ", messages_), PlayerNameCheck::kOk);
  EXPECT_EQ(editor.Slots()[1].kanji, Pad("　", 20));
  // Full-width spaces at both ends of 上野 are kept, and each field is padded to 20.
  EXPECT_EQ(editor.StoreNames(3, "　上野　", "ｳｴﾉ", messages_), PlayerNameCheck::kOk);
  EXPECT_EQ(editor.Slots()[3].kanji, Pad("　上野　", 20));
  EXPECT_EQ(editor.Slots()[3].kana, Pad("ｳｴﾉ", 20));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MasterPlayerEditor, ClosingWithChangesAsks) {
  PlayerFileEditor editor = Open();
  // An unmodified editor closes without asking anything.
  EXPECT_TRUE(editor.ConfirmClose(messages_));
  EXPECT_TRUE(messages_.questions.empty());
  // After FreeSlot the editor is modified. The recorder answers no, so ConfirmClose returns false.
  editor.FreeSlot(0);
  RecordedMessages stay(false);
  EXPECT_FALSE(editor.ConfirmClose(stay));
  ASSERT_EQ(stay.questions.size(), 1u);
  EXPECT_EQ(stay.questions[0],
            "棋士名データが変更されています！\r更新せずに終了してよろしいですか？");
  EXPECT_EQ(stay.buttonsAsked.at(0), ConfirmButtons::kYesCancel);  // Cancel stays
}

TEST_F(MasterPlayerEditor, AFailedSaveLeavesTheOldFileWhole) {
  PlayerFileEditor editor = Open();
  editor.FreeSlot(0);
  {
    // Writes are limited while this guard is alive, so Save fails.
    testing::FileSizeLimit limit(16);
    EXPECT_FALSE(editor.Save(messages_));
  }
  // After the failure the original bytes are intact, the edit is still pending, and only the
  // failure message was shown.
  EXPECT_EQ(ReadFile(kPlayerFileName), original_);
  EXPECT_TRUE(editor.Modified());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋士名データを更新できませんでした。");
}

TEST_F(MasterPlayerEditor, MissingFileCannotBeEdited) {
  std::filesystem::remove(PathOf(kPlayerFileName));
  // With no player file, Open gives no editor and shows the read-error message once.
  EXPECT_FALSE(PlayerFileEditor::Open(Folder(), messages_).has_value());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋士名データが読めません。");
}

}  // namespace
}  // namespace sorvi
