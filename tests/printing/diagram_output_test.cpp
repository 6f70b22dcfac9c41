// The diagram commands offscreen: the title dialog's rounds and refusals, bitmap files
// at each colour depth read back with QImage, the overwrite question, the clipboard and
// phone pictures, the settings dialog, and a diagram printed to a PDF file.
#include "printing/ui/diagram_output.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <fstream>

#include "model/sjis.h"
#include "printing/ui/ban_bmp_dlg.h"
#include "printing/ui/ban_title_dlg.h"
#include "screenshot.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

// Sj turns a UTF-8 literal into the bytes that Utf8ToSjisLossy produces. Expectations then compare
// in the same encoding as DiagramOutput's strings. Q hands UTF-8 text to Qt widgets.
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }
std::string Sj(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }

// Answers question prompts from a script. Each asked text is recorded in order, and the preset
// answer (yes unless a test changes it) is returned.
class ScriptedQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons, const std::string& text) override {
    asked.push_back(text);
    return answer;
  }
  Answer answer = Answer::kYes;
  std::vector<std::string> asked;
};

// A middle-game position with promoted pieces of both sides and full hands.
Position SamplePosition() {
  Position p;
  p.SetUpStandard('0');
  // move rewrites the location, rank and kind of one entry of the piece table in place.
  // RebuildBoard then rebuilds the board from the edited table once all edits are done.
  const auto move = [&](int entry, std::uint8_t location, std::uint8_t rank, PieceKind kind) {
    p.pieces[static_cast<std::size_t>(entry)].location = location;
    p.pieces[static_cast<std::size_t>(entry)].rank = rank;
    p.pieces[static_cast<std::size_t>(entry)].kind = kind;
  };
  // taken sends an entry to a hand. The location picks side 1's or side 2's hand, the rank field
  // carries the hand kind, and side 2's kind is offset by kSide2Offset.
  const auto taken = [&](int entry, Side by, HandKind h) {
    const PieceKind k = KindOfHand(h);
    move(entry, by == 1 ? location::kSide1Hand : location::kSide2Hand, h,
         static_cast<PieceKind>(by == 1 ? k : k + kind::kSide2Offset));
  };
  move(14, 7, 6, kind::kPawn);  // ７六歩
  for (int entry : {32, 33, 34, 40}) taken(entry, 1, hand::kPawn);  // gote's 1三 2三 3三 9三
  move(8, 9, 3, kind::kProLance);                                    // ９三成香
  taken(19, 2, hand::kPawn);                                         // sente's ２七
  taken(4, 2, hand::kSilver);
  move(26, 2, 7, kind::kProKnight + kind::kSide2Offset);  // gote's ２七成桂
  move(30, 3, 3, kind::kHorse + kind::kSide2Offset);      // gote's ３三馬
  p.RebuildBoard();
  return p;
}

// Each test gets a fresh temporary folder, which is also the first folder offered for bitmaps.
class DiagramOutputTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // output_ is an optional so that it can be built after TempFolderTest::SetUp has made folder_.
    // Later changes to settings_ reach it. Because it is declared last, it is destroyed before the
    // members it is given.
    output_.emplace(nullptr, settings_, titleDialog_, messages_, questions_, folder_.string());
  }

  // Move 1 is ▲７六歩 with last-move square 7六, matching the pawn that SamplePosition moves.
  DiagramSource Source() const {
    DiagramSource s;
    s.position = SamplePosition();
    s.moveNumber = 1;
    s.currentMoveLine = Sj(u8"001  ▲７六歩");
    s.senteName = Sj(u8"先手の人");
    s.goteName = Sj(u8"後手の人");
    s.lastMoveFile = 7;
    s.lastMoveRank = 6;
    return s;
  }

  // Answers every round of the title dialog with OK.
  void AcceptTitles() {
    // The hook runs once for each round in which the title dialog is shown.
    output_->titleDialogHook = [](TBanTitleDlg& d) { d.OkBtnClick(); };
  }
  // Accepts the proposed name of the save dialog.
  void AcceptSave() {
    // Records the proposed file name before accepting, so a test can check it.
    output_->saveDialogHook = [this](QFileDialog& d) {
      chosenFiles_ = d.selectedFiles();
      static_cast<QDialog&>(d).accept();
    };
  }

  DiagramSettings settings_;
  TBanTitleDlg titleDialog_;
  RecordedMessages messages_;
  ScriptedQuestions questions_;
  std::optional<DiagramOutput> output_;
  QStringList chosenFiles_;
};

TEST_F(DiagramOutputTest, TitleDialogAsksEachPlaceholderThenTakesTheComment) {
  settings_.titleNo = 2;  // "【第%i図は%sまで】"
  const auto first = Source();
  std::vector<QString> shown;
  output_->titleDialogHook = [&](TBanTitleDlg& d) {
    shown.push_back(d.titleLabel->text());
    EXPECT_EQ(d.promptLabel->text(), Q(u8"◆上記タイトルの ?? 部分に入れる文字列を入力してください。"));
    d.titleEdit->setText(Q(u8"１"));
    // The trailing line end does not produce a third, empty comment line.
    d.commentMemo->setPlainText(Q(u8"一行目\n二行目\n"));
    testing::SaveScreenshot(d.grab().toImage(), "diagram_title_dialog");
    d.OkBtnClick();
  };
  const std::optional<DiagramPicture> picture = output_->Prepare(first);
  ASSERT_TRUE(picture);
  EXPECT_EQ(shown, (std::vector<QString>{Q(u8"【第??図は▲７六歩まで】")}));
  EXPECT_EQ(picture->text.title, Sj(u8"【第１図は▲７六歩まで】"));
  EXPECT_EQ(picture->text.comment, (std::vector<std::string>{Sj(u8"一行目"), Sj(u8"二行目")}));
  EXPECT_EQ(titleDialog_.windowTitle(), Q(u8"局面図のタイトル／コメント入力"));

  // The next diagram starts from the previous comment; a "%d" template asks the title.
  settings_.titleNo = 4;
  output_->titleDialogHook = [&](TBanTitleDlg& d) {
    // The memo keeps the last comment, now without its trailing line end. The title edit starts
    // with the previous title.
    EXPECT_EQ(d.commentMemo->toPlainText(), Q(u8"一行目\n二行目"));
    EXPECT_EQ(d.promptLabel->text(), Q(u8"◆タイトルを入力してください。"));
    EXPECT_EQ(d.titleEdit->text(), Q(u8"【第１図は▲７六歩まで】"));
    d.titleEdit->setText(Q(u8"参考図"));
    d.OkBtnClick();
  };
  const std::optional<DiagramPicture> free = output_->Prepare(first);
  ASSERT_TRUE(free);
  EXPECT_EQ(free->text.title, Sj(u8"参考図"));
}

TEST_F(DiagramOutputTest, TitleDialogRefusesBadInputAndKeepsAsking) {
  settings_.titleNo = 3;  // "【%i図】"
  int rounds = 0;
  output_->titleDialogHook = [&](TBanTitleDlg& d) {
    // Every refusal happens within one round. A failed check keeps the dialog open and shows a
    // message instead of opening it again, so rounds stays 1.
    ++rounds;
    // A full-width space alone counts as a blank title.
    d.titleEdit->setText(Q(u8"　"));
    d.OkBtnClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.titleEdit->setText(Q(u8"Ａ"));
    d.commentMemo->setPlainText(Q(u8"1\n2\n3\n4\n5\n6"));
    d.OkBtnClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // 76 two-byte characters make 152 bytes, above the 150 a comment may hold.
    d.commentMemo->setPlainText(QString(76, QChar(0x3042)));  // 152 bytes
    d.OkBtnClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.commentMemo->clear();
    d.OkBtnClick();
  };
  const std::optional<DiagramPicture> picture = output_->Prepare(Source());
  ASSERT_TRUE(picture);
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(picture->text.title, Sj(u8"【Ａ図】"));
  // The three refusals leave their messages in order, and each begins with a carriage return.
  ASSERT_EQ(messages_.shown.size(), 3u);
  EXPECT_EQ(messages_.shown[0].text, Sj(u8"\rタイトルを入力して下さい！"));
  EXPECT_EQ(messages_.shown[1].text, Sj(u8"\rコメントは５行以内で入力して下さい！"));
  EXPECT_EQ(messages_.shown[2].text, Sj(u8"\rコメントは全角７０文字以内で入力して下さい。"));
}

TEST_F(DiagramOutputTest, CancellingTheTitleWritesNothing) {
  // Rejecting the title dialog stops ToFile before the save dialog, so nothing is written.
  output_->titleDialogHook = [](TBanTitleDlg& d) { d.reject(); };
  bool saveAsked = false;
  output_->saveDialogHook = [&](QFileDialog&) { saveAsked = true; };
  output_->ToFile(Source());
  EXPECT_FALSE(saveAsked);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(DiagramOutputTest, BitmapFilesAtEachDepthReadBackAsTheRenderedDiagram) {
  AcceptTitles();
  AcceptSave();
  struct Case {
    int colour;
    int colours;
  } cases[] = {{1, 2}, {2, 16}, {3, 256}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    settings_.color = c.colour;
    // The size setting cycles through 0, 1 and 2 across the three cases.
    settings_.size = n % 3;
    output_->ToFile(Source());
    ++n;
    ASSERT_EQ(chosenFiles_.size(), 1);
    // Each earlier file now exists, so the proposed name moves on from BANT001 to BANT002 and
    // BANT003.
    const QString path = QString::fromStdString((folder_ / ("BANT00" + std::to_string(n) + ".bmp")).string());
    EXPECT_EQ(chosenFiles_.front(), path);
    const QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.colorCount(), c.colours);
    // Prepare runs the title dialog again, accepted by AcceptTitles, to get the same picture for
    // Render.
    const std::optional<DiagramPicture> picture = output_->Prepare(Source());
    ASSERT_TRUE(picture);
    const QImage rendered = output_->Render(*picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), rendered.size());
    // Comparing both images in RGB32 shows that the palette file kept every rendered pixel.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), rendered);
    if (c.colour == 2) testing::SaveScreenshot(rendered, "diagram_bitmap");
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DiagramOutputTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  AcceptTitles();
  const std::filesystem::path path = folder_ / "old.bmp";
  // The file holds three bytes, so an unchanged size proves that No left it alone.
  std::ofstream(path) << "old";
  // selectFile points the dialog at the existing file instead of the proposed name.
  output_->saveDialogHook = [&](QFileDialog& d) {
    d.selectFile(QString::fromStdString(path.string()));
    static_cast<QDialog&>(d).accept();
  };
  questions_.answer = Answer::kNo;
  output_->ToFile(Source());
  ASSERT_EQ(questions_.asked.size(), 1u);
  // The question is the path followed by the text from BitmapOverwriteQuestion.
  EXPECT_EQ(questions_.asked[0], path.string() + Sj(u8"は既に存在します。\r上書きしますか？"));
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  questions_.answer = Answer::kYes;
  output_->ToFile(Source());
  // After Yes, the old text has been replaced by a readable bitmap.
  EXPECT_FALSE(QImage(QString::fromStdString(path.string())).isNull());
  // The next proposal is in the folder last used.
  EXPECT_EQ(output_->BitmapFolder(), folder_.string());
}

TEST_F(DiagramOutputTest, ClipboardGetsTheDiagramAndThePhonePictures) {
  AcceptTitles();
  // Size 1 is medium. With no comment, the clipboard image matches the medium canvas at zoom 1.
  settings_.size = 1;
  output_->ToClipboard(Source());
  const QImage diagram = QGuiApplication::clipboard()->image();
  const DiagramCanvas canvas = BitmapDiagramCanvas(DiagramSize::kMedium, 1, 0);
  EXPECT_EQ(diagram.size(), QSize(canvas.width, canvas.height));
  for (const auto& [view, name] : {std::pair{PhoneView::k6x5, "diagram_phone_6x5"},
                                   std::pair{PhoneView::k7x6, "diagram_phone_7x6"},
                                   std::pair{PhoneView::k9x9, "diagram_phone_9x9"}}) {
    output_->PhoneToClipboard(Source().position, view);
    const QImage phone = QGuiApplication::clipboard()->image();
    // Every phone view gives a 94 by 84 picture; the saved copy is scaled four times.
    EXPECT_EQ(phone.size(), QSize(94, 84));
    testing::SaveScreenshot(phone.scaled(94 * 4, 84 * 4), name);
  }
}

TEST_F(DiagramOutputTest, PrintedDiagramBecomesAPdfFile) {
  AcceptTitles();
  const QString pdf = QString::fromStdString((folder_ / "diagram.pdf").string());
  bool asked = false;
  // Pointing the printer at a PDF file and returning true lets printing go ahead.
  output_->printDialogHook = [&](QPrinter& printer) {
    asked = true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  output_->Print(Source(), false);
  ASSERT_TRUE(asked);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A PDF file starts with "%PDF-". The size check shows that more than a header was written.
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  EXPECT_GT(file.size(), 2000);
  EXPECT_TRUE(messages_.shown.empty());

  // Returning false cancels printing. The file, removed first, is not made again.
  output_->printDialogHook = [](QPrinter&) { return false; };
  std::filesystem::remove(pdf.toStdString());
  output_->Print(Source(), true);
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DiagramOutputTest, SettingsDialogStoresEveryChoiceOnOk) {
  // With mkDisp 1 the custom empty text stays disabled until the third empty choice is picked.
  settings_.mkDisp = 1;
  output_->settingsDialogHook = [](TBanBmpDlg& d) {
    EXPECT_EQ(d.windowTitle(), Q(u8"局面図作成オプション（文字モード）"));
    EXPECT_EQ(d.pages->tabText(0), Q(u8"　タイトル　"));
    EXPECT_EQ(d.pages->tabText(3), Q(u8" その他 "));
    EXPECT_FALSE(d.emptyText->isEnabled());
    d.emptyChoice[2]->setChecked(true);
    EXPECT_TRUE(d.emptyText->isEnabled());
    d.emptyText->setText(Q(u8" 無 し　"));
    // titleChoice[2] gives titleNo 3 and titleChoice[5] gives titleNo2 2, so both groups are
    // chosen independently. titleEdit[5] is stored in titles[5].
    d.titleChoice[2]->setChecked(true);
    d.titleChoice[5]->setChecked(true);
    d.titleEdit[5]->setText(Q(u8"第%i図"));
    // These choices are stored one higher than their index: emptyChoice[2] as mkDisp 3,
    // nameChoice[3] as tNameNo 4, colourChoice[0] as color 1, countChoice[1] as mtKoma 2, and zoom
    // index 2 as bmpZoom 3. sizeChoice[2] is stored as size 2.
    d.nameChoice[3]->setChecked(true);
    d.tNameS->setText(Q(u8"甲"));
    d.sizeChoice[2]->setChecked(true);
    d.colourChoice[0]->setChecked(true);
    EXPECT_EQ(d.zoom->count(), 10);
    EXPECT_EQ(d.zoom->itemText(9), Q(u8"10倍"));
    d.zoom->setCurrentIndex(2);
    d.gaiji->setChecked(true);
    d.countChoice[1]->setChecked(true);
    // Every tab is grabbed so that all pages get a screenshot.
    for (int page = 0; page < d.pages->count(); ++page) {
      d.pages->setCurrentIndex(page);
      testing::SaveScreenshot(d.grab().toImage(), ("diagram_settings_" + std::to_string(page)).c_str());
    }
    d.OkBtnClick();
  };
  ASSERT_TRUE(output_->EditSettings());
  EXPECT_EQ(settings_.mkDisp, 3);
  EXPECT_EQ(settings_.mkChar, Sj(u8"無し"));
  EXPECT_EQ(settings_.titleNo, 3);
  EXPECT_EQ(settings_.titleNo2, 2);
  EXPECT_EQ(settings_.titles[5], Sj(u8"第%i図"));
  EXPECT_EQ(settings_.tNameNo, 4);
  EXPECT_EQ(settings_.tNameS, Sj(u8"甲"));
  EXPECT_EQ(settings_.size, 2);
  EXPECT_EQ(settings_.color, 1);
  EXPECT_EQ(settings_.bmpZoom, 3);
  EXPECT_TRUE(settings_.kmGaiji);
  EXPECT_EQ(settings_.mtKoma, 2);

  // A rejected dialog returns false and leaves every setting as it was, even a changed size
  // choice.
  const DiagramSettings before = settings_;
  output_->settingsDialogHook = [](TBanBmpDlg& d) {
    d.sizeChoice[0]->setChecked(true);
    d.reject();
  };
  EXPECT_FALSE(output_->EditSettings());
  EXPECT_EQ(settings_, before);
}

// Pictures to look at (kept when SORVI_SCREENSHOT_DIR is set): each size, a comment, a
// handicap mate problem with gote's hand hidden, the external marks and a zoom.
TEST_F(DiagramOutputTest, SamplePictures) {
  AcceptTitles();
  struct Case {
    int size;
    int zoom;
    int tNameNo;
    bool gaiji;
    const char* name;
  } cases[] = {{0, 1, 1, false, "diagram_small"},    {1, 1, 2, false, "diagram_medium"},
               {2, 1, 3, false, "diagram_large"},    {1, 2, 1, true, "diagram_medium_zoom2"}};
  for (const Case& c : cases) {
    settings_.size = c.size;
    settings_.bmpZoom = c.zoom;
    settings_.tNameNo = c.tNameNo;
    settings_.kmGaiji = c.gaiji;
    // The hook captures c by reference and is replaced on each pass, so it sees the current case.
    // Only size 1 gets a two-line comment.
    output_->titleDialogHook = [&](TBanTitleDlg& d) {
      if (c.size == 1) d.commentMemo->setPlainText(Q(u8"▲７六歩と角道を開けた局面。\n次の一手は？"));
      d.OkBtnClick();
    };
    const std::optional<DiagramPicture> picture = output_->Prepare(Source());
    ASSERT_TRUE(picture);
    const QImage image = output_->Render(*picture);
    // The canvas grows with the number of comment lines, so the expected size uses
    // picture->text.comment.
    const DiagramCanvas canvas = BitmapDiagramCanvas(DiagramSizeOfSetting(c.size), c.zoom,
                                                     static_cast<int>(picture->text.comment.size()));
    EXPECT_EQ(image.size(), QSize(canvas.width, canvas.height)) << c.name;
    testing::SaveScreenshot(image, c.name);
  }
  // The printed layout as a 150 dots-per-inch A4 page, in two of its quarters.
  const std::optional<DiagramPicture> picture = output_->Prepare(Source());
  ASSERT_TRUE(picture);
  // 1240 by 1754 pixels is A4 at 150 dots per inch. Quarters 0 and 3 are the top left and the
  // bottom right.
  QImage page(1240, 1754, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  const DiagramGeometry printed = PrintedDiagramGeometry(false, 150);
  PaintPrintedDiagram(painter, *picture, printed, 0);
  PaintPrintedDiagram(painter, *picture, printed, 3);
  painter.end();
  testing::SaveScreenshot(page, "diagram_printed");
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // The QApplication is created before any test, because the tests build widgets and use the
  // clipboard.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
