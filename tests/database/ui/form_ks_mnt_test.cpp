// The player dialog on a real Ksname.dat: the amateur list and its three orders,
// registering into free slots, renaming, freeing, writing, and what it refuses.
#include "database/ui/form_ks_mnt.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "database/master_files.h"
#include "master_dialog_test_support.h"
#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::DialogMessages;
using testing::Q;
using testing::RunInside;
using testing::Sj;

// Each test gets its own player file with one 'A' entry and four 'E' slots: 501 and 503 are used,
// 502 and 505 are free. Only the used 'E' entries appear in the list. The free slots are what
// registration fills.
class FormKsMntTest : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    // original_ is kept so that the tests which close without saving can compare the file byte for
    // byte. Free 502 comes before free 505, so the first new player takes 502, and two
    // registrations leave no free amateur slot.
    original_ = testing::CrLf({
        testing::Used("  1", 'A', Sj(u8"高橋健"), Sj(u8"ﾀｶﾊｼ ｹﾝ")),
        testing::Used("501", 'E', Sj(u8"渡辺 進"), Sj(u8"ﾜﾀﾅﾍﾞ ｽｽﾑ")),
        testing::FreeSlot("502", 'E'),
        testing::Used("503", 'E', Sj(u8"上野太一"), Sj(u8"ｳｴﾉ ﾀｲﾁ")),
        testing::FreeSlot("505", 'E'),
    });
    WriteFile(kPlayerFileName, original_);
  }

  // The listed numbers, top to bottom.
  static QStringList Numbers(const TFormKsMnt& form) {
    // Column 0 holds the number, so the result shows the list's current sort order.
    QStringList numbers;
    for (int i = 0; i < form.List()->topLevelItemCount(); ++i)
      numbers << form.List()->topLevelItem(i)->text(0);
    return numbers;
  }
  // Makes the row with this number current, which is what fills the dialog's fields. If no row has
  // the number, the selection is left as it was.
  static void Select(TFormKsMnt& form, const QString& number) {
    for (int i = 0; i < form.List()->topLevelItemCount(); ++i) {
      if (form.List()->topLevelItem(i)->text(0) == number)
        form.List()->setCurrentItem(form.List()->topLevelItem(i));
    }
  }
  // The click lands 10 px inside the section's left edge at half height, so it reaches the header
  // as a real click and re-sorts the list. Section 0 is the number and section 1 the kanji name.
  static void ClickHeader(TFormKsMnt& form, int section) {
    QHeaderView* header = form.List()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
  }

  // The file as first written, for comparing after a close that should not have written.
  std::string original_;
  // Collects every message the dialog shows and answers its questions with messages_.answer.
  DialogMessages messages_;
};

TEST_F(FormKsMntTest, ListsTheAmateursInTheOrderOfTheClickedHeader) {
  TFormKsMnt form(Folder(), messages_);
  RunInside(form, [&] {
    EXPECT_EQ(Numbers(form), (QStringList{"503", "501"}));  // by kana at first
    // Sorting by number puts 501 before 503.
    ClickHeader(form, 0);
    EXPECT_EQ(Numbers(form), (QStringList{"501", "503"}));
    ClickHeader(form, 1);  // 上野 before 渡辺 in Shift-JIS order
    EXPECT_EQ(Numbers(form), (QStringList{"503", "501"}));
    EXPECT_EQ(form.List()->topLevelItem(0)->text(1), Q(u8"上野太一"));
    EXPECT_EQ(form.List()->topLevelItem(0)->text(2), Q(u8"ｳｴﾉ ﾀｲﾁ"));

    // The category box is fixed to the amateur category and can't be changed.
    EXPECT_FALSE(form.CategoryBox()->isEnabled());
    EXPECT_EQ(form.CategoryBox()->currentText(), Q(u8"アマ棋士"));
    // Of the category buttons, only index 4 is shown; indices 0 to 3 are hidden.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(form.CategoryButtons()[i]->isHidden());
    EXPECT_TRUE(form.CategoryButtons()[4]->isVisible());
    EXPECT_FALSE(form.StoreButton()->isEnabled());  // nothing chosen yet
  });
}

TEST_F(FormKsMntTest, RegistersRenamesFreesAndWritesTheFile) {
  TFormKsMnt form(Folder(), messages_);
  const int result = RunInside(form, [&] {
    // Picking an existing player loads his names, locks the number and turns the store button into
    // a change.
    Select(form, "501");
    EXPECT_EQ(form.NumberEdit()->text(), "501");
    EXPECT_TRUE(form.NumberEdit()->isReadOnly());
    EXPECT_EQ(form.KanjiEdit()->text(), Q(u8"渡辺 進"));
    EXPECT_EQ(form.KanaEdit()->text(), Q(u8"ﾜﾀﾅﾍﾞ ｽｽﾑ"));
    EXPECT_EQ(form.StoreButton()->text(), Q(u8"変更"));
    // Only the kanji name changes. The kana stays, and the renamed row stays current.
    form.KanjiEdit()->setText(Q(u8"渡部 進"));
    form.StoreButton()->click();
    EXPECT_EQ(form.List()->currentItem()->text(1), Q(u8"渡部 進"));

    // New clears the fields and offers the first free 'E' slot in number order: 502, not 505.
    form.NewButton()->click();
    EXPECT_EQ(form.StoreButton()->text(), Q(u8"登録"));
    EXPECT_EQ(form.NumberEdit()->text(), "502");  // the first free amateur slot
    EXPECT_TRUE(form.KanjiEdit()->text().isEmpty());
    EXPECT_EQ(form.List()->currentItem(), nullptr);
    // The spaces around the name are trimmed, but the inner space is kept, as the written file
    // below shows.
    form.KanjiEdit()->setText(Q(u8"  佐藤 一  "));
    form.KanaEdit()->setText(Q(u8"ｻﾄｳ ﾊｼﾞﾒ"));
    form.StoreButton()->click();
    // The list goes back to kana order. ｳｴﾉ, ｻﾄｳ and ﾜﾀﾅﾍﾞ put 503, 502 and 501 in that order.
    EXPECT_EQ(Numbers(form), (QStringList{"503", "502", "501"}));
    EXPECT_EQ(form.List()->currentItem()->text(0), "502");
    EXPECT_EQ(form.StoreButton()->text(), Q(u8"変更"));

    // Deleting 503 turns its line into a free slot and leaves nothing chosen, so storing is
    // disabled.
    Select(form, "503");
    form.DeleteAction()->trigger();
    EXPECT_EQ(Numbers(form), (QStringList{"502", "501"}));
    EXPECT_FALSE(form.StoreButton()->isEnabled());
    testing::KeepPicture(form, "player_dialog");

    // The message begins with \r, just as the test expects it.
    form.SaveButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"\r棋士名データを更新しました。"));
    form.reject();  // written: no question
    EXPECT_FALSE(form.isVisible());
  });
  // The dialog wrote the file, so it returns Accepted even though it was closed by reject.
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(messages_.questions.empty());
  // The 'A' line is untouched, 503 is now a free slot, 505 is still free, and the lines stay in
  // number order.
  EXPECT_EQ(ReadFile(kPlayerFileName),
            testing::CrLf({
                testing::Used("  1", 'A', Sj(u8"高橋健"), Sj(u8"ﾀｶﾊｼ ｹﾝ")),
                testing::Used("501", 'E', Sj(u8"渡部 進"), Sj(u8"ﾜﾀﾅﾍﾞ ｽｽﾑ")),
                testing::Used("502", 'E', Sj(u8"佐藤 一"), Sj(u8"ｻﾄｳ ﾊｼﾞﾒ")),
                testing::FreeSlot("503", 'E'),
                testing::FreeSlot("505", 'E'),
            }));
}

TEST_F(FormKsMntTest, RefusedNamesKeepTheSlotAndReturnToTheField) {
  const struct {
    const char8_t* kanji;
    const char8_t* kana;
    const char8_t* message;
    // The field that should get focus back after the refusal.
    QLineEdit* (TFormKsMnt::*field)() const;
  } kCases[] = {
      {u8"一二三四五六七八九十壱", u8"ｱ",
       u8"漢字氏名が長すぎます。\r全角１０文字以内で入力して下さい。", &TFormKsMnt::KanjiEdit},
      {u8"   ", u8"ｱ", u8"\r漢字氏名を入力して下さい。", &TFormKsMnt::KanjiEdit},
      {u8"上野", u8"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅ",
       u8"カナ氏名が長すぎます。\r半角２０文字以内で入力して下さい。", &TFormKsMnt::KanaEdit},
  };
  TFormKsMnt form(Folder(), messages_);
  RunInside(form, [&] {
    for (const auto& c : kCases) {
      // Reselecting 503 on each round reloads its stored names, so every case starts from the same
      // row.
      Select(form, "503");
      form.KanjiEdit()->setText(Q(c.kanji));
      form.KanaEdit()->setText(Q(c.kana));
      form.StoreButton()->click();
      EXPECT_EQ(messages_.Last(), Sj(c.message));
      // After the message, focus goes back to the field that was refused.
      EXPECT_EQ(form.focusWidget(), (form.*c.field)());
      EXPECT_EQ(form.List()->currentItem()->text(1), Q(u8"上野太一"));
    }
    // None of the three refusals counts as a change.
    EXPECT_FALSE(form.Editor().Modified());
  });
}

// With every amateur slot taken, 新規登録 is refused and the selected player keeps his
// names and the "変更" caption.
TEST_F(FormKsMntTest, NoFreeSlotRefusesRegistration) {
  TFormKsMnt form(Folder(), messages_);
  RunInside(form, [&] {
    // These two registrations fill 502 and then 505, which uses up every free 'E' slot.
    for (const char8_t* name : {u8"佐藤", u8"鈴木"}) {
      form.NewButton()->click();
      form.KanjiEdit()->setText(Q(name));
      form.StoreButton()->click();
    }
    // The list now holds 501, 502, 503 and 505.
    EXPECT_EQ(Numbers(form).size(), 4);
    Select(form, "503");
    // With no slot left, New leaves 503's fields and caption as they were.
    form.NewButton()->click();
    EXPECT_EQ(messages_.Last(), Sj(u8"\rアマ棋士の空き番号がありません。\r登録できません。"));
    EXPECT_EQ(form.StoreButton()->text(), Q(u8"変更"));
    EXPECT_EQ(form.NumberEdit()->text(), "503");
    EXPECT_EQ(form.KanjiEdit()->text(), Q(u8"上野太一"));
  });
}

TEST_F(FormKsMntTest, ClosingWithChangesAsksAndCancelStays) {
  TFormKsMnt form(Folder(), messages_);
  const int result = RunInside(form, [&] {
    Select(form, "501");
    // Deleting makes an unsaved change without writing anything.
    form.DeleteAction()->trigger();
    // false answers the question with Cancel, so reject keeps the dialog open.
    messages_.answer = false;
    form.reject();
    EXPECT_TRUE(form.isVisible());
    messages_.answer = true;
    form.close();  // the title bar's close asks the same
    EXPECT_FALSE(form.isVisible());
  });
  // Rejected, because nothing was written.
  EXPECT_EQ(result, QDialog::Rejected);
  // One question for each close attempt.
  ASSERT_EQ(messages_.questions.size(), 2u);
  EXPECT_EQ(messages_.questions[0],
            Sj(u8"棋士名データが変更されています！\r更新せずに終了してよろしいですか？"));
  EXPECT_EQ(messages_.buttonsAsked[0], ConfirmButtons::kYesCancel);
  EXPECT_EQ(ReadFile(kPlayerFileName), original_);
}

TEST_F(FormKsMntTest, AMissingFileGivesNoDialog) {
  // Without the player file, the constructor can't load anything.
  std::filesystem::remove(PathOf(kPlayerFileName));
  TFormKsMnt form(Folder(), messages_);
  EXPECT_FALSE(form.Loaded());
  // exec is called here without RunInside, so nothing would close a dialog that opened. The test
  // finishes because an unloaded form returns Rejected at once.
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_EQ(messages_.Last(), Sj(u8"\r棋士名データが読めません。"));
}

}  // namespace
}  // namespace sorvi
