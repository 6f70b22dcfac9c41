/*
 * Tests for the tournament and opening name editors. Each fixture writes a name file, loads it
 * into a table and builds an editor over that table and the folder. The tests then edit names and
 * sub-entries and check several things: the lines the editor would write, its display rows, the
 * text saved to disk, and the question asked on close when edits are unsaved. Names are compared
 * and written with their spaces removed. Lines are emitted in code order, and entries without a
 * name are left out.
 */
#include "database/master_name_editors.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;

class MasterTournamentEditor : public testing::MasterFolderTest {
 protected:
  // The file must be written and loaded before the editor is built, so that the editor starts from
  // the loaded table rather than an empty one.
  TournamentFileEditor Load(const std::string& bytes) {
    WriteFile(kTournamentFileName, bytes);
    LoadTournamentTable(Folder(), table_, messages_);
    return TournamentFileEditor(table_, Folder());
  }

  TournamentTable table_;
  RecordedMessages messages_;
};

// The input mixes several cases: sub-entries under a named tournament, a nameless code 4 that owns
// a named sub-entry, and a name with an inner space. Saving without edits must reproduce every
// byte of it.
TEST_F(MasterTournamentEditor, AWrittenFileReadsBackIdentically) {
  const std::string written = CrLf(
      {" 1 青葉杯", "++01 予選", "++03 本戦", " 4 ", "++02 二次予選", "12 若葉 戦", "99 最後"});
  TournamentFileEditor editor = Load(written);
  ASSERT_TRUE(editor.Save(messages_));
  EXPECT_EQ(ReadFile(kTournamentFileName), written);
  EXPECT_EQ(messages_.shown.back().text, "\r棋戦名データを更新しました。");

  // The table is snapshotted before the reload, so the comparison checks the file that Save
  // produced against the state that fed it.
  const TournamentTable before = table_;
  LoadTournamentTable(Folder(), table_, messages_);
  EXPECT_EQ(table_.main, before.main);
  EXPECT_EQ(table_.subs, before.subs);
}

TEST_F(MasterTournamentEditor, FileIsWrittenInCodeOrderWithSubEntriesUnderTheirTournament) {
  // The dialog covers codes 1 to 99, so the code 0 line is not written back; nor is a
  // nameless line without sub-entries.
  TournamentFileEditor editor =
      Load(CrLf({"00 未分類", "12 若葉戦", "++02 決勝", " 3 青葉杯", " 7 ", "++01 "}));
  EXPECT_EQ(editor.Name(12), "若葉戦");
  EXPECT_EQ(editor.SubName(12, 2), "決勝");
  // Both the half-width and the full-width space are dropped, so the stored name, the file line
  // and the row all read 新人戦.
  EXPECT_TRUE(editor.SetName(5, "新 人　戦", messages_));
  EXPECT_TRUE(editor.SetSubName(5, 10, "第十", messages_));
  // Clearing a name keeps the tournament's sub-entries attached to it.
  EXPECT_TRUE(editor.SetName(12, "", messages_));
  EXPECT_TRUE(editor.Modified());
  // The expected lines start with codes 3 and 5 and end with 12, so they are sorted by code. Code
  // 7 is missing because neither it nor its only sub-entry has a name. Main codes are
  // right-aligned in two columns, and sub codes are zero-padded to two digits after ++.
  EXPECT_EQ(editor.FileLines(),
            (std::vector<std::string>{" 3 青葉杯", " 5 新人戦", "++10 第十", "12 ", "++02 決勝"}));
  // Row right-aligns the code in six columns and puts five spaces before the name. SubRow uses the
  // same layout for the sub code.
  EXPECT_EQ(editor.Row(5), "     5     新人戦");
  EXPECT_EQ(editor.SubRow(5, 10), "    10     第十");
}

TEST_F(MasterTournamentEditor, EditsAreCheckedAndSubEntriesNeedANamedTournament) {
  TournamentFileEditor editor = Load(CrLf({" 1 青葉 杯"}));
  // The loaded name 青葉 杯 is offered for editing without its space.
  EXPECT_EQ(editor.EditText(1), "青葉杯");
  // Eleven full-width characters exceed the ten-character limit. The rejection posts a message
  // that names which field was too long.
  EXPECT_FALSE(editor.SetName(1, "一二三四五六七八九十壱", messages_));
  EXPECT_EQ(messages_.shown.back().text,
            "棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。");
  EXPECT_FALSE(editor.SetSubName(1, 1, "一二三四五六七八九十壱", messages_));
  EXPECT_EQ(messages_.shown.back().text,
            "詳細棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。");
  // Spaces do not count against the limit.
  EXPECT_TRUE(editor.SetName(1, "一二三四五 六七八九十", messages_));
  // Main codes stop at 99 and sub codes at 10, so 100 and 11 are refused.
  EXPECT_FALSE(editor.SetName(100, "範囲外", messages_));
  EXPECT_FALSE(editor.SetSubName(1, 11, "範囲外", messages_));

  EXPECT_TRUE(editor.CanEditSubEntries(1, messages_));
  messages_.shown.clear();
  // Code 2 has no name, so its sub-entries cannot be opened. The refusal shows exactly one
  // message.
  EXPECT_FALSE(editor.CanEditSubEntries(2, messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r棋戦名が登録されていません。");

  // This recorder answers the close question negatively. The name was really changed just above,
  // so ConfirmClose asks with Yes/Cancel and returns false.
  RecordedMessages stay(false);
  EXPECT_FALSE(editor.ConfirmClose(stay));
  EXPECT_EQ(stay.questions.at(0),
            "棋戦名データが変更されています！\r更新せずに終了してよろしいですか？");
  EXPECT_EQ(stay.buttonsAsked.at(0), ConfirmButtons::kYesCancel);
}

TEST_F(MasterTournamentEditor, UnchangedNamesDoNotMarkTheEditorModified) {
  TournamentFileEditor editor = Load(CrLf({" 1 青葉杯"}));
  EXPECT_TRUE(editor.SetName(1, " 青葉　杯", messages_));
  EXPECT_FALSE(editor.Modified());
  EXPECT_TRUE(editor.ConfirmClose(messages_));
}

class MasterOpeningEditor : public testing::MasterFolderTest {
 protected:
  OpeningFileEditor Load(const std::string& bytes) {
    WriteFile(kOpeningFileName, bytes);
    LoadOpeningTable(Folder(), table_, messages_);
    return OpeningFileEditor(table_, Folder());
  }

  OpeningTable table_;
  RecordedMessages messages_;
};

// Opening codes use three right-aligned columns. Code 100 is read and written back, and the
// unedited name 四間 飛車 keeps its space.
TEST_F(MasterOpeningEditor, AWrittenFileReadsBackIdentically) {
  const std::string written = CrLf({"  1 矢倉", "  5 四間 飛車", " 40 相掛かり", "100 その他"});
  OpeningFileEditor editor = Load(written);
  ASSERT_TRUE(editor.Save(messages_));
  EXPECT_EQ(ReadFile(kOpeningFileName), written);
  EXPECT_EQ(messages_.shown.back().text, "\r戦型名データを更新しました。");
  const OpeningTable before = table_;
  LoadOpeningTable(Folder(), table_, messages_);
  EXPECT_EQ(table_.entries, before.entries);
}

// The file lists code 40 before code 1, yet FileLines puts code 1 first. Clearing code 40 removes
// its line, and code 101 is beyond the accepted range.
TEST_F(MasterOpeningEditor, EditsAreWrittenPerNamedCode) {
  OpeningFileEditor editor = Load(CrLf({" 40 相掛かり", "  1 矢倉"}));
  EXPECT_FALSE(editor.SetName(3, "一二三四五六七八九十壱", messages_));
  EXPECT_EQ(messages_.shown.back().text,
            "戦型名が長すぎます。\r全角１０文字以内で入力して下さい。");
  EXPECT_TRUE(editor.SetName(3, "中飛車", messages_));
  EXPECT_TRUE(editor.SetName(40, "", messages_));
  EXPECT_FALSE(editor.SetName(101, "範囲外", messages_));
  EXPECT_EQ(editor.FileLines(), (std::vector<std::string>{"  1 矢倉", "  3 中飛車"}));
  EXPECT_EQ(editor.Row(3), "     3     中飛車");
  RecordedMessages stay(false);
  EXPECT_FALSE(editor.ConfirmClose(stay));
  EXPECT_EQ(stay.questions.at(0),
            "戦型名データが変更されています！\r更新せずに終了してよろしいですか？");
  EXPECT_EQ(stay.buttonsAsked.at(0), ConfirmButtons::kYesCancel);
}

}  // namespace
}  // namespace sorvi
