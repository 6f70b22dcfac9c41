// The tournament dialog on a real Sorvi.dat: renaming, the sub-entry panel, the
// refusals, writing, and the close question.
#include "database/ui/form_sorvi_mnt.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include "database/master_files.h"
#include "database/ui/name_list_panel.h"
#include "master_dialog_test_support.h"
#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::DialogMessages;
using testing::Q;
using testing::RunInside;
using testing::Sj;
using testing::Type;

// The "++01" line is a sub-entry of tournament 1, the line just before it.
class FormSorviMntTest : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    original_ = testing::CrLf({Sj(u8" 1 青葉杯"), Sj(u8"++01 予選"), Sj(u8" 2 若葉戦")});
    WriteFile(kTournamentFileName, original_);
    DialogMessages loading;
    LoadTournamentTable(Folder(), table_, loading);
  }

  std::string original_;
  TournamentTable table_;
  DialogMessages messages_;
};

TEST_F(FormSorviMntTest, RenamesTournamentsAndSubEntriesAndWritesTheFile) {
  TFormSorviMnt form(table_, Folder(), messages_);
  NameListPanel* panel = form.Panel();
  const int result = RunInside(form, [&] {
    // There are 99 tournament rows, one for each code from 1 to 99.
    ASSERT_EQ(panel->List()->count(), 99);
    EXPECT_EQ(panel->List()->item(0)->text(), Q(u8"     1     青葉杯"));
    EXPECT_FALSE(form.SaveButton()->isEnabled());
    // Row 1 is code 2, and choosing it loads its name into the field.
    panel->List()->setCurrentRow(1);
    EXPECT_EQ(panel->Edit()->text(), Q(u8"若葉戦"));
    EXPECT_FALSE(panel->ChangeButton()->isEnabled());  // nothing typed yet
    Type(panel->Edit(), Q(u8"若葉 新人戦"));
    panel->ChangeButton()->click();
    // The stored name drops the inner space: "若葉 新人戦" becomes "若葉新人戦".
    EXPECT_EQ(panel->List()->item(1)->text(), Q(u8"     2     若葉新人戦"));
    // After storing, the change button waits for the next edit.
    EXPECT_FALSE(panel->ChangeButton()->isEnabled());
    EXPECT_TRUE(form.SaveButton()->isEnabled());

    panel->List()->setCurrentRow(0);
    // With row 0 current, the detail action opens the sub-entry panel of tournament 1.
    form.DetailAction()->trigger();
    ASSERT_TRUE(form.ShowingSubEntries());
    NameListPanel* subs = form.SubPanel();
    // Ten sub-entry rows. Row 0 is its existing "予選".
    ASSERT_EQ(subs->List()->count(), 10);
    EXPECT_EQ(subs->List()->item(0)->text(), Q(u8"     1     予選"));
    // Row 1 is sub-entry 2, which is empty so far.
    subs->List()->setCurrentRow(1);
    Type(subs->Edit(), Q(u8"決勝"));
    subs->ChangeButton()->click();
    EXPECT_EQ(subs->List()->item(1)->text(), Q(u8"     2     決勝"));
    testing::KeepPicture(form, "tournament_dialog_sub_entries");
    form.BackButton()->click();
    EXPECT_FALSE(form.ShowingSubEntries());
    testing::KeepPicture(form, "tournament_dialog");

    form.SaveButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"\r棋戦名データを更新しました。"));
    // After writing there is nothing left to save.
    EXPECT_FALSE(form.SaveButton()->isEnabled());
    form.reject();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(messages_.questions.empty());
  // Each sub-entry is written right after its tournament, in number order.
  EXPECT_EQ(ReadFile(kTournamentFileName),
            testing::CrLf(
                {Sj(u8" 1 青葉杯"), Sj(u8"++01 予選"), Sj(u8"++02 決勝"), Sj(u8" 2 若葉新人戦")}));
}

TEST_F(FormSorviMntTest, RefusesLongNamesAndSubEntriesOfAnUnnamedTournament) {
  TFormSorviMnt form(table_, Folder(), messages_);
  NameListPanel* panel = form.Panel();
  RunInside(form, [&] {
    panel->List()->setCurrentRow(2);  // code 3 has no name
    form.DetailAction()->trigger();
    EXPECT_EQ(messages_.Last(), Sj(u8"\r棋戦名が登録されていません。"));
    EXPECT_FALSE(form.ShowingSubEntries());

    Type(panel->Edit(), Q(u8"一二三四五六七八九十壱"));
    panel->ChangeButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。"));
    EXPECT_EQ(form.focusWidget(), panel->Edit());
    // The refused name isn't stored, so code 3 stays unnamed.
    EXPECT_EQ(panel->List()->item(2)->text(), Q(u8"     3     "));

    // Tournament 1 has a name, so its sub-entries open.
    panel->List()->setCurrentRow(0);
    form.DetailAction()->trigger();
    Type(form.SubPanel()->Edit(), Q(u8"一二三四五六七八九十壱"));
    form.SubPanel()->ChangeButton()->click();
    EXPECT_EQ(messages_.Last(),
              Sj(u8"詳細棋戦名が長すぎます。\r全角１０文字以内で入力して下さい。"));
    EXPECT_EQ(form.focusWidget(), form.SubPanel()->Edit());
    // None of the refusals counted as a change, so there is nothing to save.
    EXPECT_FALSE(form.Editor().Modified());
    EXPECT_FALSE(form.SaveButton()->isEnabled());
  });
}

TEST_F(FormSorviMntTest, ClosingWithChangesAsksAndCancelStays) {
  TFormSorviMnt form(table_, Folder(), messages_);
  const int result = RunInside(form, [&] {
    Type(form.Panel()->Edit(), Q(u8"青葉王座戦"));
    form.Panel()->ChangeButton()->click();
    messages_.answer = false;
    // Cancel keeps the dialog open.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    messages_.answer = true;
    form.reject();
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(messages_.questions.size(), 2u);
  EXPECT_EQ(messages_.questions[0],
            Sj(u8"棋戦名データが変更されています！\r更新せずに終了してよろしいですか？"));
  EXPECT_EQ(messages_.buttonsAsked[0], ConfirmButtons::kYesCancel);
  // Nothing was written, so the file is unchanged.
  EXPECT_EQ(ReadFile(kTournamentFileName), original_);
}

}  // namespace
}  // namespace sorvi
