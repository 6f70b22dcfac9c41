// The diagram book window offscreen on a real book in a temporary program folder: the
// caption and pages, page keys, the right-button selection and its pop-up commands, the
// slot clipboard, 局面情報変更's checks, 局面図削除, and pages printed to a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "model/sjis.h"
#include "printing/ui/ban_title_dlg.h"
#include "printing/ui/book_pictures.h"
#include "printing/ui/diagram_output.h"
#include "printing/ui/form_kkm.h"
#include "printing/ui/form_km_del.h"
#include "printing/ui/form_prev1.h"
#include "screenshot.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

// Turns a UTF-8 literal into a QString for comparing captions and menu texts.
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }
// The book stores Shift-JIS bytes, so slot texts are built through this lossy conversion.
std::string Sj(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }
// UTF-8 bytes as a std::string, to compare against SjisToUtf8 results.
std::string U(const char8_t* utf8) { return sorvi::Utf8Bytes(utf8); }

// Answers yes to every question, so confirmations go ahead without a dialog.
class NoQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons, const std::string&) override { return Answer::kYes; }
};

KkmSlot Diagram(int n) {
  KkmSlot slot;
  slot.title = Sj(u8"【第") + std::to_string(n) + Sj(u8"図】");
  slot.senteLabel = Sj(u8"▲先手");
  slot.goteLabel = Sj(u8"△後手");
  // Pieces from index 12 are given rank 6, one more for each n but never past index 20, so every n
  // from 9 up yields the same position.
  Position position;
  position.SetUpStandard('0');
  // Each diagram a little different: its own number of sente's pawns moved up.
  for (int e = 12; e < 12 + n && e <= 20; ++e)
    position.pieces[static_cast<std::size_t>(e)].rank = 6;
  // Only the second diagram carries a comment, five lines each ended by CRLF.
  if (n == 2) slot.comment = Sj(u8"一行目のコメント\r\n二行目\r\n三行目\r\n四行目\r\n五行目\r\n");
  slot.pieces = position.pieces;
  return slot;
}

class BookWindowTest : public testing::TempFolderTest {
 protected:
  // The base SetUp runs first because the book and the output are built in folder_; services hold
  // pointers to members, and window_, declared after book_ and output_, is destroyed before them.
  void SetUp() override {
    TempFolderTest::SetUp();
    book_.emplace(folder_.string() + "/");
    output_.emplace(nullptr, settings_, titleDialog_, messages_, questions_, folder_.string());
    TFormPrev1::Services services;
    services.book = &*book_;
    services.settings = &settings_;
    services.output = &*output_;
    services.messages = &messages_;
    // Copies to the editor are recorded by title, so a test can check which slot was sent.
    services.copyToEditor = [this](const KkmSlot& slot) { copied_.push_back(slot.title); };
    window_.Attach(std::move(services));
  }
  void TearDown() override {
    // The window is closed before the temporary folder is removed by the base TearDown.
    window_.close();
    TempFolderTest::TearDown();
  }

  void Fill(int count) {
    // An ASSERT failure here returns only from Fill, so the calling test carries on.
    for (int n = 1; n <= count; ++n) ASSERT_TRUE(book_->Add(Diagram(n)));
  }
  // Reads every slot of every page in order; empty slots give "".
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int p = 0; p < book_->PageCount(); ++p) {
      for (int s = 0; s < kKkmSlotsPerPage; ++s)
        titles.push_back(SjisToUtf8(book_->ReadSlot({p, s}).title));
    }
    return titles;
  }
  // A right-button click on slot s of the page: selects it and opens its menu, whose
  // enabled captions are returned; `choose` (a caption) is then triggered.
  QStringList RightClick(int s, const QString& choose = {}) {
    QStringList shown;
    // The hook first gathers the captions of visible, enabled, non-separator actions, then
    // triggers the action whose text equals choose.
    window_.popupHook = [&](QMenu& menu) {
      for (QAction* a : menu.actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) shown << a->text();
      }
      for (QAction* a : menu.actions()) {
        if (a->text() == choose) a->trigger();
      }
    };
    // The offset (40, 60) puts the click inside the slot rather than on its edge.
    const QPoint at = BookSlotOrigin(s) + QPoint(40, 60);
    QTest::mousePress(window_.PageView(), Qt::RightButton, {}, at);
    // Checked between press and release: the press alone selects the slot.
    EXPECT_EQ(window_.Selected(), s);
    QTest::mouseRelease(window_.PageView(), Qt::RightButton, {}, at);
    return shown;
  }

  DiagramSettings settings_;
  TBanTitleDlg titleDialog_;
  RecordedMessages messages_{true};
  NoQuestions questions_;
  std::optional<DiagramBook> book_;
  std::optional<DiagramOutput> output_;
  TFormPrev1 window_;
  std::vector<std::string> copied_;
};

TEST_F(BookWindowTest, CaptionNamesTheBookAndItsPages) {
  // Five diagrams fill page 1 and the first slot of page 2.
  Fill(5);
  window_.BeginShowing();  // writes the fifth diagram's page
  EXPECT_EQ(window_.Pages(), 2);
  EXPECT_EQ(window_.Page(), 1);  // first shown on the last page
  EXPECT_EQ(window_.windowTitle(), Q(u8"局面図 - （無題） --- 2 / 2 ﾍﾟｰｼﾞ"));
  EXPECT_FALSE(window_.nextButton->isEnabled());
  window_.show();
  QTest::keyClick(&window_, Qt::Key_Home);
  EXPECT_EQ(window_.windowTitle(), Q(u8"局面図 - （無題） --- 1 / 2 ﾍﾟｰｼﾞ"));
  QTest::keyClick(&window_, Qt::Key_PageDown);
  EXPECT_EQ(window_.Page(), 1);
  QTest::keyClick(&window_, Qt::Key_PageUp);
  EXPECT_EQ(window_.Page(), 0);
  QTest::keyClick(&window_, Qt::Key_End);
  EXPECT_EQ(window_.Page(), 1);
  window_.FinishShowing();
  EXPECT_EQ(book_->ShownPage(), 1);
  // After FinishShowing the append point is page index 1, slot 1, right after the fifth diagram.
  EXPECT_EQ(book_->PageIndex(), 1);  // the sixth diagram goes after the fifth
  EXPECT_EQ(book_->NextSlot(), 1);
}

TEST_F(BookWindowTest, DigitKeysAskForThePage) {
  Fill(9);
  window_.BeginShowing();
  window_.show();
  struct Case {
    QString typed;
    int page;
  } cases[] = {{"2", 1}, {"3", 2}, {"4", 2}, {"x", 2}, {"1", 0}, {"0", 0}};
  for (const Case& c : cases) {
    QString caption, prompt, preset;
    // The hook records the dialog's texts, types the case's text and accepts.
    window_.pageInputHook = [&](QInputDialog& d) {
      caption = d.windowTitle();
      prompt = d.labelText();
      preset = d.textValue();
      d.setTextValue(c.typed);
      d.accept();
    };
    QTest::keyClick(&window_, Qt::Key_2);
    EXPECT_EQ(caption, Q(u8"局面図ページ移動"));
    EXPECT_EQ(prompt, Q(u8"移動ページ"));
    EXPECT_EQ(preset, "2");
    EXPECT_EQ(window_.Page(), c.page) << c.typed.toStdString();
  }
}

TEST_F(BookWindowTest, PopupOffersEveryCommandAndPasteOnlyWhileTheClipboardIsFilled) {
  // Two diagrams: slots 0 and 1 filled, 2 and 3 empty.
  Fill(2);
  window_.BeginShowing();
  window_.show();
  const QStringList used = RightClick(0);
  EXPECT_TRUE(used.contains(Q(u8"局面情報変更(&M)")));
  EXPECT_TRUE(used.contains(Q(u8"局面作成画面へコピー(&S)")));
  EXPECT_FALSE(used.contains(Q(u8"貼り付け(&V)")));
  EXPECT_FALSE(used.contains(Q(u8"挿入貼り付け(&W)")));
  // Ten captions are enabled for a filled slot with the clipboard empty.
  EXPECT_EQ(used.size(), 10);            // the hidden items stay hidden
  EXPECT_TRUE(RightClick(3).isEmpty());  // an empty slot without anything to paste

  // Copies the second diagram to the slot clipboard.
  RightClick(1, Q(u8"コピー(&C)"));
  EXPECT_TRUE(window_.ClipboardFilled());
  EXPECT_EQ(RightClick(3), QStringList{Q(u8"貼り付け(&V)")});
  EXPECT_TRUE(RightClick(0).contains(Q(u8"挿入貼り付け(&W)")));

  // Pasting into an empty slot numbers the copy for its place and empties the clipboard.
  RightClick(3, Q(u8"貼り付け(&V)"));
  EXPECT_FALSE(window_.ClipboardFilled());
  // The pasted copy is numbered for slot 3 of page 0: 0 × 4 + 3 + 1 = 4.
  EXPECT_EQ(book_->ReadSlot({0, 3}).number, 4);
  EXPECT_EQ(Titles(),
            (std::vector<std::string>{U(u8"【第1図】"), U(u8"【第2図】"), "", U(u8"【第2図】")}));
}

TEST_F(BookWindowTest, CutThenInsertMovesADiagramForward) {
  Fill(5);
  window_.BeginShowing();
  window_.GoToPage(1);
  window_.show();
  // Cutting the only diagram of page 2 removes that page, so the window falls back to page index
  // 0.
  RightClick(0, Q(u8"カット(&X)"));  // the fifth, alone on page 2
  EXPECT_TRUE(window_.ClipboardFilled());
  EXPECT_EQ(window_.Pages(), 1);
  EXPECT_EQ(window_.Page(), 0);
  EXPECT_TRUE(messages_.questions.empty());  // cut asks nothing
  // Inserting before slot 0 moves the first four diagrams one place on, so the fourth spills onto
  // a new page 2.
  RightClick(0, Q(u8"挿入貼り付け(&W)"));
  EXPECT_FALSE(window_.ClipboardFilled());
  EXPECT_EQ(Titles(),
            (std::vector<std::string>{U(u8"【第5図】"), U(u8"【第1図】"), U(u8"【第2図】"),
                                      U(u8"【第3図】"), U(u8"【第4図】"), "", "", ""}));
  // The fourth diagram now sits at page 1, slot 0, renumbered 5.
  EXPECT_EQ(book_->ReadSlot({1, 0}).number, 5);
  EXPECT_EQ(window_.windowTitle(), Q(u8"局面図 - （無題） --- 1 / 2 ﾍﾟｰｼﾞ"));
}

TEST_F(BookWindowTest, DeleteAsksWithTheTitleAndLabels) {
  Fill(3);
  window_.BeginShowing();
  window_.show();
  RightClick(1, Q(u8"局面削除(&D)"));
  ASSERT_EQ(messages_.questions.size(), 1u);
  EXPECT_EQ(SjisToUtf8(messages_.questions[0]),
            U(u8"局面図を削除します！\r\rタイトル：【第2図】\r先手\r後手\r\rよろしいですか？"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{U(u8"【第1図】"), U(u8"【第3図】"), "", ""}));
  EXPECT_TRUE(book_->Modified());
}

TEST_F(BookWindowTest, EditInfoChecksTheTextsAndRewritesTheSlot) {
  Fill(1);
  window_.BeginShowing();
  window_.show();
  bool refusedFirst = false;
  // The first OK with a 36-character title is refused, the dialog stays open and focus moves to
  // the title; the second OK with valid texts rewrites the slot.
  window_.kkmDialogHook = [&](TFormKkm& d) {
    EXPECT_EQ(d.windowTitle(), Q(u8"局面情報変更"));
    d.titleEdit->setText(QString(36, 'a'));
    d.commentMemo->setFocus();
    d.OkBtnClick();
    refusedFirst = d.result() != QDialog::Accepted && d.focusWidget() == d.titleEdit;
    d.titleEdit->setText(Q(u8"  新しい題  "));
    d.senteEdit->setText(Q(u8"▲羽生"));
    d.commentMemo->setPlainText(Q(u8"一\n二"));
    d.OkBtnClick();
  };
  RightClick(0, Q(u8"局面情報変更(&M)"));
  EXPECT_TRUE(refusedFirst);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(SjisToUtf8(messages_.shown[0].text),
            U(u8"\rタイトルは半角34(全角17)文字以内で入力して下さい。"));
  const KkmSlot slot = book_->ReadSlot({0, 0});
  // The title is stored trimmed, and the comment's LF line ends become CRLF with a final CRLF
  // added.
  EXPECT_EQ(SjisToUtf8(slot.title), U(u8"新しい題"));
  EXPECT_EQ(SjisToUtf8(slot.senteLabel), U(u8"▲羽生"));
  EXPECT_EQ(SjisToUtf8(slot.comment), U(u8"一\r\n二\r\n"));
  EXPECT_EQ(slot.number, 1);
}

TEST_F(BookWindowTest, KeyDDeletesTheCheckedDiagramsOfThePage) {
  Fill(3);
  window_.BeginShowing();
  window_.show();
  std::vector<bool> enabled;
  // One check box per slot of the page; only the three used slots are enabled.
  window_.kmDelDialogHook = [&](TFormKmDel& d) {
    for (QCheckBox* box : d.boxes) enabled.push_back(box->isEnabled());
    d.boxes[0]->setChecked(true);
    d.boxes[2]->setChecked(true);
    d.accept();
  };
  QTest::keyClick(&window_, Qt::Key_D);
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false}));
  ASSERT_EQ(messages_.questions.size(), 1u);
  EXPECT_EQ(SjisToUtf8(messages_.questions[0]),
            U(u8"選択された局面図を削除します。\r\rよろしいですか？"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{U(u8"【第2図】"), "", "", ""}));

  // OK with nothing checked acts as cancel.
  window_.kmDelDialogHook = [](TFormKmDel& d) { d.accept(); };
  QTest::keyClick(&window_, Qt::Key_D);
  EXPECT_EQ(messages_.questions.size(), 1u);
}

TEST_F(BookWindowTest, OutputsOfOneDiagram) {
  Fill(1);
  window_.BeginShowing();
  window_.show();
  RightClick(0, Q(u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力(&B)"));
  const QImage upright = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(upright.isNull());
  RightClick(0, Q(u8"局面図ｸﾘｯﾌﾟﾎﾞｰﾄ出力@(&B)"));
  const QImage turned = QGuiApplication::clipboard()->image();
  // The second command rotates the image, swapping width and height.
  EXPECT_EQ(turned.size(), upright.size().transposed());
  // Pixel (x, y) of the diagram goes to (y, H - 1 - x) when counted from 0.
  const QImage a = upright.convertToFormat(QImage::Format_RGB32);
  const QImage b = turned.convertToFormat(QImage::Format_RGB32);
  for (const QPoint p : {QPoint(30, 50), QPoint(100, 120), QPoint(200, 80)}) {
    // Compares three sample pixels against the rotation formula above.
    EXPECT_EQ(a.pixel(p), b.pixel(p.y(), b.height() - 1 - p.x()));
  }

  // Accepting the save dialog keeps its proposed name, BANT001.bmp in the bitmap folder.
  output_->saveDialogHook = [](QFileDialog& d) { static_cast<QDialog&>(d).accept(); };
  RightClick(0, Q(u8"局面図ﾌｧｲﾙ出力(&F)"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString((folder_ / "BANT001.bmp").string())));

  RightClick(0, Q(u8"局面作成画面へコピー(&S)"));
  EXPECT_EQ(copied_, std::vector<std::string>{Sj(u8"【第1図】")});
}

TEST_F(BookWindowTest, PagesPrintFourDiagramsToASheet) {
  // Nine diagrams make three pages, so the print dialog offers pages up to 3.
  Fill(9);
  window_.BeginShowing();
  const QString pdf = QString::fromStdString((folder_ / "book.pdf").string());
  struct Case {
    int from, to;
    int sheets;
  } cases[] = {{0, 0, 3}, {2, 3, 2}, {3, 3, 1}};
  for (const Case& c : cases) {
    QFile::remove(pdf);
    window_.printDialogHook = [&](QPrinter& printer) {
      EXPECT_EQ(printer.toPage(), 3);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      if (c.from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(c.from, c.to);
      } else {
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
      }
      return true;
    };
    window_.PrintBtnClick();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counts page objects of the PDF; requiring a newline, return or space after "/Type /Page"
    // keeps "/Type /Pages" out of the count.
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        c.sheets)
        << c.from;
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(BookWindowTest, HiddenCommandsWritePhonePagesAndOneFilePerDiagram) {
  Fill(5);
  KkmSlot named = Diagram(1);
  named.title = "../q01;x";
  // The %T and %H parts of the comment become the page's title and hint fields.
  named.comment = "%T<first>%Hhint";
  ASSERT_TRUE(book_->WriteSlot({0, 0}, named));
  const std::string program = folder_.string() + "/program/";
  std::filesystem::create_directories(program);
  // A template whose fields take the title, hint, file name and width, each separated by '|'.
  std::ofstream(program + "imode_p.html", std::ios::binary) << "%TIT|%HNT|%FLN|%WID\r\n";
  TFormPrev1::Services services;
  services.book = &*book_;
  services.settings = &settings_;
  services.output = &*output_;
  services.messages = &messages_;
  services.programFolder = program;
  services.phoneTemplates = {"imode_p.html"};
  // Attach again with a program folder and the phone page template.
  window_.Attach(std::move(services));
  window_.BeginShowing();
  window_.GoToPage(0);
  window_.show();
  // The phone page command is hidden until Reveal.
  EXPECT_FALSE(RightClick(0).contains(Q(u8"局面図出力[i mode 6x5] (&i)")));
  window_.Reveal(TFormPrev1::Hidden::kPhonePages);
  window_.Reveal(TFormPrev1::Hidden::kContinuousPrint);
  QString proposed;
  output_->saveDialogHook = [&](QFileDialog& d) {
    proposed = d.selectedFiles().value(0);
    static_cast<QDialog&>(d).accept();
  };
  RightClick(0, Q(u8"局面図出力[i mode 6x5] (&i)"));
  // The title names the bitmap, in the bitmap folder whatever folders it tried to name.
  const std::string bitmap = folder_.string() + "/q01.bmp";
  EXPECT_EQ(proposed.toStdString(), bitmap);
  EXPECT_EQ(QImage(QString::fromStdString(bitmap)).size(), QSize(94, 84));
  std::ifstream in(folder_ / "q01p.html", std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The title's angle brackets are escaped; the file name q01 and the width 94 match the bitmap
  // written above.
  EXPECT_EQ(page, "&lt;first&gt;|hint|q01|94\r\n");

  const std::string pdfs = folder_.string() + "/pdf";
  std::filesystem::create_directories(pdfs);
  window_.folderDialogHook = [&] { return QString::fromStdString(pdfs); };
  RightClick(0, Q(u8"局面図連続印刷(&Z)"));
  // Continuous printing writes one PDF per diagram, named by page and slot: page 1 holds four,
  // page 2 only one, so K002_2 is absent.
  for (const char* name : {"K001_1.pdf", "K001_4.pdf", "K002_1.pdf"}) {
    EXPECT_TRUE(std::filesystem::exists(pdfs + "/" + name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(pdfs + "/K002_2.pdf"));
  EXPECT_TRUE(messages_.shown.empty());
}

// The page as the window shows it (kept when SORVI_SCREENSHOT_DIR is set).
TEST_F(BookWindowTest, PagePicture) {
  Fill(4);
  window_.BeginShowing();
  window_.show();
  window_.Select(1);
  testing::SaveScreenshot(window_.grab().toImage(), "book_window");
  // The page view's pixmap has exactly BookPageSize.
  testing::SaveScreenshot(window_.PageView()->pixmap().toImage(), "book_page");
  EXPECT_EQ(window_.PageView()->pixmap().size(), BookPageSize());
  // A printed sheet as a 150 dots-per-inch A4 page.
  QImage sheet(1240, 1754, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  PaintBookSheet(painter, book_->ReadPage(0), PrintedDiagramGeometry(false, 150), settings_);
  painter.end();
  testing::SaveScreenshot(sheet, "book_sheet");
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // The QApplication is created before any test builds a widget, including the fixture's window.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
