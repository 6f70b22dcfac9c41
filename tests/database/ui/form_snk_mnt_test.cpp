// The opening dialog on a real Senkei.dat: renaming and adding, the refusal, writing and
// the close question.
#include "database/ui/form_snk_mnt.h"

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

// Codes 1 and 2 are named and every other code is empty.
class FormSnkMntTest : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    original_ = testing::CrLf({Sj(u8"  1 矢倉"), Sj(u8"  2 振り飛車")});
    WriteFile(kOpeningFileName, original_);
    DialogMessages loading;
    // The table is loaded before the form is built, using its own DialogMessages so that load
    // messages don't reach messages_.
    LoadOpeningTable(Folder(), table_, loading);
  }

  std::string original_;
  OpeningTable table_;
  DialogMessages messages_;
};

TEST_F(FormSnkMntTest, NamesACodeRefusesALongNameAndWritesTheFile) {
  TFormSnkMnt form(table_, Folder(), messages_);
  NameListPanel* panel = form.Panel();
  const int result = RunInside(form, [&] {
    // There is one row for each code from 1 to 100, named or not. Row 99 is code 100 with an empty
    // name.
    ASSERT_EQ(panel->List()->count(), 100);
    EXPECT_EQ(panel->List()->item(99)->text(), Q(u8"   100     "));
    // Row 2 is code 3, which has no name yet.
    panel->List()->setCurrentRow(2);
    // The text is committed as an input method would commit it, so the dialog treats it as an
    // edit.
    Type(panel->Edit(), Q(u8"一二三四五六七八九十壱"));
    panel->ChangeButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"戦型名が長すぎます。\r全角１０文字以内で入力して下さい。"));
    EXPECT_EQ(form.focusWidget(), panel->Edit());
    // A refused name leaves nothing to save.
    EXPECT_FALSE(form.SaveButton()->isEnabled());

    Type(panel->Edit(), Q(u8"中飛車"));
    panel->ChangeButton()->click();
    // The code is padded in front of the name.
    EXPECT_EQ(panel->List()->item(2)->text(), Q(u8"     3     中飛車"));
    testing::KeepPicture(form, "opening_dialog");
    form.SaveButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"\r戦型名データを更新しました。"));
    form.reject();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Only named codes are written, so code 3 is added after code 2.
  EXPECT_EQ(ReadFile(kOpeningFileName),
            testing::CrLf({Sj(u8"  1 矢倉"), Sj(u8"  2 振り飛車"), Sj(u8"  3 中飛車")}));
}

TEST_F(FormSnkMntTest, ClosingWithChangesAsksAndCancelStays) {
  TFormSnkMnt form(table_, Folder(), messages_);
  const int result = RunInside(form, [&] {
    Type(form.Panel()->Edit(), Q(u8"相矢倉"));
    form.Panel()->ChangeButton()->click();
    messages_.answer = false;
    form.reject();
    EXPECT_TRUE(form.isVisible());
    messages_.answer = true;
    // This time the answer is yes, so the second reject closes the dialog without writing.
    form.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(messages_.questions.size(), 2u);
  EXPECT_EQ(messages_.questions[0],
            Sj(u8"戦型名データが変更されています！\r更新せずに終了してよろしいですか？"));
  EXPECT_EQ(messages_.buttonsAsked[0], ConfirmButtons::kYesCancel);
  EXPECT_EQ(ReadFile(kOpeningFileName), original_);
}

}  // namespace
}  // namespace sorvi
