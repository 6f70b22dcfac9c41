// The pattern dialogs on a temporary program folder (offscreen): saving a position,
// loading it back, deleting it, and the refusals that keep a dialog open.
#include "printing/ui/pattern_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "model/kif_data.h"
#include "model/sjis.h"
#include "pattern_test_support.h"
#include "printing/ui/form_km_load.h"
#include "printing/ui/form_km_save.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

// Q gives a QString for comparing widget texts, and Sj gives the Shift-JIS bytes that message
// texts and loaded titles are compared with.
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }
std::string Sj(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }

// Runs `act` on the modal dialog the next call opens; a dialog still open afterwards
// is cancelled so that the test goes on.
template <typename Dialog>
void Inside(std::function<void(Dialog&)> act) {
  // A zero-time timer runs once the event loop turns, which is inside the modal loop the following
  // call starts. So Inside must be called before the call that opens the dialog.
  QTimer::singleShot(0, [act] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no dialog of the expected kind";
      // Closing whatever modal widget is open lets the blocked call return, so one wrong dialog
      // fails a test instead of hanging it.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    act(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Gives the row texts in list order; the rows show titles, not file names.
QStringList Rows(const TFormKmLoad& form) {
  QStringList rows;
  for (int i = 0; i < form.List()->count(); ++i) rows << form.List()->item(i)->text();
  return rows;
}

class PatternDialogsTest : public testing::PatternFolderTest {
 protected:
  // A position of the editor: both kings and a side-1 gold on 5八, a pawn in each hand.
  static Position EditedPosition() {
    Position p;
    p.SetUpForEditing();
    // Location 5, rank 8 puts entry 2 on 5八, and entries 12 and 13 go to the two hands. Entry 13
    // also takes kind 15, the kind the pattern file test gives a pawn in side 2's hand.
    // RebuildBoard then brings the board and hands in line with the table, which the load check
    // compares.
    p.pieces[2].location = 5;
    p.pieces[2].rank = 8;
    p.pieces[12].location = location::kSide1Hand;
    p.pieces[13].location = location::kSide2Hand;
    p.pieces[13].kind = 15;
    p.RebuildBoard();
    return p;
  }
};

TEST_F(PatternDialogsTest, SavedPositionLoadsBack) {
  RecordedMessages messages;
  Inside<TFormKmSave>([](TFormKmSave& form) {
    EXPECT_EQ(form.windowTitle(), Q(u8"局面データのセーブ"));
    EXPECT_EQ(form.SaveButton()->text(), Q(u8"セーブ"));
    EXPECT_TRUE(form.findChild<QLabel*>()->text() == Q(u8"局面ファイル名："));
    form.NameEdit()->setText(Q(u8"矢倉 囲い"));
    QTest::keyClick(form.NameEdit(), Qt::Key_Return);  // "セーブ" is the default button
  });
  const Position saved = EditedPosition();
  // A nullptr parent is accepted here, since the dialog is found as the active modal widget rather
  // than through a parent.
  ASSERT_TRUE(SavePatternAs(nullptr, ProgramFolder(), saved, messages));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::exists(folder_ / "DATA" / "Kyokumen" / Utf8Bytes(u8"矢倉 囲い.pat")));

  std::optional<LoadedPattern> loaded;
  Inside<TFormKmLoad>([](TFormKmLoad& form) {
    EXPECT_EQ(form.windowTitle(), Q(u8"局面データのロード"));
    EXPECT_EQ(form.OkButton()->text(), Q(u8"ロード"));
    ASSERT_EQ(Rows(form), QStringList{Q(u8"矢倉 囲い")});
    QListWidget* list = form.List();
    const QRect row = list->visualItemRect(list->item(0));
    // The click selects the row and the double-click accepts it, with no press of ロード.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  });
  loaded = ChoosePatternToLoad(nullptr, ProgramFolder(), messages);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->title, Sj(u8"矢倉 囲い"));
  TKifData game;
  // The loaded text must set up a game whose board and both hands equal the saved position.
  ASSERT_TRUE(game.SetUpFromPositionText(loaded->positionText));
  EXPECT_EQ(game.pos.board, saved.board);
  EXPECT_EQ(game.pos.senteHand, saved.senteHand);
  EXPECT_EQ(game.pos.goteHand, saved.goteHand);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PatternDialogsTest, SaveDialogStaysOpenUntilTheNameIsUsable) {
  const fs::path folder = PatternFolder();
  PutFile(folder / "old.pat", "99\r\nold\r\n" + testing::StandardBody() + "\r\n");
  RecordedMessages messages(false);  // "No" to replacing the file
  // The empty name is refused with a warning. Then the existing old.pat raises the question, and
  // the "No" answer keeps the dialog open with the typed name still in place.
  Inside<TFormKmSave>([&](TFormKmSave& form) {
    form.SaveButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Sj(u8"\rファイル名が入力されていません！"));
    EXPECT_TRUE(form.isVisible());

    form.NameEdit()->setText(QStringLiteral("old"));
    form.SaveButton()->click();
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0], Sj(u8"old.pat は既に存在します。\r\r上書きしますか？"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.NameEdit()->text(), QStringLiteral("old"));
    // at(1) relies on the cancel button being the second push button among the dialog's children.
    form.findChildren<QPushButton*>().at(1)->click();  // ｷｬﾝｾﾙ
  });
  // Cancelling makes SavePatternAs return false, and old.pat keeps its bytes.
  EXPECT_FALSE(SavePatternAs(nullptr, ProgramFolder(), EditedPosition(), messages));
  EXPECT_EQ(FileBytes(folder / "old.pat"), "99\r\nold\r\n" + testing::StandardBody() + "\r\n");
}

TEST_F(PatternDialogsTest, ListNeedsASelectedRowAndRefusesDamagedFiles) {
  const fs::path folder = PatternFolder("data", "kyokumen");
  PutFile(folder / "good.PAT", "99\r\ngood\r\n" + testing::StandardBody() + "\r\n");
  PutFile(folder / "broken.pat", "7\r\nbroken\r\n");
  RecordedMessages messages;
  Inside<TFormKmLoad>([&](TFormKmLoad& form) {
    // broken.pat's number "7" puts it before good.PAT's "99".
    EXPECT_EQ(Rows(form), (QStringList{QStringLiteral("broken"), QStringLiteral("good")}));
    form.OkButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::kWarning);
    EXPECT_EQ(messages.shown[0].text, Sj(u8"\r局面が選択されていません！"));
    EXPECT_TRUE(form.isVisible());
    form.List()->setCurrentRow(0);
    // Loading the selected damaged file gives no pattern and adds a read error naming its path, as
    // the second message.
    form.OkButton()->click();
  });
  EXPECT_FALSE(ChoosePatternToLoad(nullptr, ProgramFolder(), messages));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, (folder / "broken.pat").string() + Sj(u8" 読込エラー！"));
}

TEST_F(PatternDialogsTest, DeleteRemovesTheChosenFile) {
  const fs::path folder = PatternFolder();
  PutFile(folder / "a.pat", "99\r\na\r\n" + testing::StandardBody() + "\r\n");
  PutFile(folder / "b.pat", "99\r\nb\r\n" + testing::StandardBody() + "\r\n");
  RecordedMessages messages;
  Inside<TFormKmLoad>([](TFormKmLoad& form) {
    EXPECT_EQ(form.windowTitle(), Q(u8"局面データの削除"));
    EXPECT_EQ(form.OkButton()->text(), Q(u8"削除"));
    // Both numbers are 99, so the rows follow the titles and row 1 is b.
    form.List()->setCurrentRow(1);
    form.OkButton()->click();
  });
  EXPECT_TRUE(DeleteChosenPattern(nullptr, ProgramFolder(), messages));
  EXPECT_TRUE(fs::exists(folder / "a.pat"));
  EXPECT_FALSE(fs::exists(folder / "b.pat"));

  Inside<TFormKmLoad>([](TFormKmLoad& form) { form.reject(); });  // ｷｬﾝｾﾙ deletes nothing
  EXPECT_FALSE(DeleteChosenPattern(nullptr, ProgramFolder(), messages));
  EXPECT_TRUE(fs::exists(folder / "a.pat"));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // QApplication must exist before any widget is made, and it takes out its own command-line
  // options before Google Test reads the rest.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
