// Printing game records (offscreen): the record sheet painted into an image with ink on
// its frame, PDF files of the sheet and of the plain-text forms, the printer setup's
// cancel paths and the print-type dialog.
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdio>

#include "model/sjis.h"
#include "listsearch/ui/fixed_width_text.h"
#include "printing/record_sheet.h"
#include "printing/simple_record_forms.h"
#include "printing/ui/form_print.h"
#include "printing/ui/record_printing.h"
#include "printing/ui/record_sheet_painter.h"
#include "screenshot.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

// The record model holds Shift JIS text, so every literal goes through Utf8ToSjisLossy.
std::string Sj(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }

// Builds a record of `moves` moves that cycles through 13 notations, with thinking times of n * 37
// % 400 seconds; move 11, for example, takes 407 % 400 = 7 seconds.
RecordPrintInput Game(int moves) {
  RecordPrintInput input;
  const char8_t* notations[] = {u8"７六歩", u8"３四歩", u8"２六歩", u8"８四歩", u8"２五歩",
                                u8"８五歩", u8"７八金", u8"３二金", u8"２四歩", u8"同　歩",
                                u8"同　飛", u8"２三歩打", u8"３三桂不成"};
  for (int n = 1; n <= moves; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", n);
    // Each line is the three-digit number, a mark and the notation; odd moves get ▲ for sente and
    // even moves get △.
    input.moveLines.push_back(std::string(number) + Sj(n % 2 ? u8"  ▲" : u8"  △") +
                              Sj(notations[(n - 1) % 13]));
    input.moveSeconds.push_back(n * 37 % 400);
  }
  input.closingLine = std::to_string(moves) + Sj(u8"手まで先手勝ち");
  input.senteName = Sj(u8"羽生善治");
  input.goteName = Sj(u8"谷川浩司");
  input.tournament = Sj(u8"名人戦");
  input.gameNumber = "04";
  input.openingName = Sj(u8"相掛かり");
  input.year = 1996;
  input.month = 2;
  input.day = 14;
  input.dateText = Sj(u8"1996年02月14日");
  return input;
}

// Adds the detailed-record fields that only a plus database prints: ranks, venue, record keeper,
// remarks, start and end times, breaks, the time allowance in minutes and a final thinking time in
// seconds.
RecordPrintInput PlusGame(int moves) {
  RecordPrintInput input = Game(moves);
  input.plusDatabase = true;
  PlusIndexRecord& p = input.plus;
  SetSenteRank(p, Sj(u8"七冠"));
  SetGoteRank(p, Sj(u8"九段"));
  const std::string venue = Sj(u8"東京・将棋会館");
  std::copy(venue.begin(), venue.end(), p.venue.begin());
  const std::string keeper = Sj(u8"記録太郎");
  std::copy(keeper.begin(), keeper.end(), p.recordKeeper.begin());
  const std::string remarks = Sj(u8"先手の七冠達成局。角換わりを避けて相掛かりに");
  // At most 40 bytes of the remarks are copied, so the longer text is cut.
  std::copy_n(remarks.begin(), std::min<std::size_t>(remarks.size(), 40), p.remarks.begin());
  p.startYear = 1996;
  // Read in the order month, day, hour, minute: the game starts on 2/13 at 9:00 and ends on 2/14
  // at 18:09.
  p.startMonthDayHourMinute = {2, 13, 9, 0};
  p.endYear = 1996;
  p.endMonthDayHourMinute = {2, 14, 18, 9};
  p.lunchBreak = {12, 10, 13, 0};
  p.dinnerBreak = {17, 30, 18, 0};
  p.senteTimeLimit = 480;
  p.endingTime = 180;
  return input;
}

// Twelve points at the given dots per inch in whole units; at 100 dpi this is 12 * 100 / 72 = 16.
QFont ListFontForTest(int dpi) { return ListFont(12 * dpi / 72); }

// Dark pixels in a small square around (x, y).
bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (qGray(image.pixel(x + dx, y + dy)) < 128) return true;
    }
  }
  return false;
}

// Counts page objects by "/Type /Page" followed by a line end, a space or ">", which leaves out
// the "/Type /Pages" tree node. Returns -1 for a file that cannot be read or that lacks the PDF
// header.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = file.readAll();
  if (!data.startsWith("%PDF-")) return -1;
  return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                          data.count("/Type /Page ") + data.count("/Type /Page>"));
}

// Every test gets a printer with no parent widget whose messages are recorded. Its print dialog is
// replaced by a hook that confirms at once and sends the output to record.pdf in the temporary
// folder.
class RecordPrintingTest : public sorvi::testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    printer_ = std::make_unique<RecordPrinter>(nullptr, messages_);
    printer_->printDialogHook = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf());
      return true;
    };
  }
  QString Pdf() const { return QString::fromStdString((folder_ / "record.pdf").string()); }

  // Holds what the printer would have shown the user; a successful print leaves it empty.
  RecordedMessages messages_;
  std::unique_ptr<RecordPrinter> printer_;
};

// At 150 dpi, 1240 by 1754 pixels is about 8.27 by 11.69 inches, which is an A4 page.
TEST_F(RecordPrintingTest, SheetIsInkedOnItsFrameAndBlankInsideItsCells) {
  // An A4 page at 150 dots per inch.
  constexpr int kDpi = 150, kWidth = 1240, kHeight = 1754;
  const SheetMetrics m = RecordSheetMetrics(kDpi);
  ASSERT_GT(m.u, 0);
  ASSERT_GT(m.r, m.h);
  // A scale between 0.5 and 1 means the sheet is shrunk to fit the page, but not by more than
  // half.
  const double scale = RecordSheetScale(m, kWidth, kHeight);
  EXPECT_GT(scale, 0.5);
  EXPECT_LE(scale, 1.0);
  const std::vector<SheetPage> pages = LayOutRecordSheet(PlusGame(40), true);
  const QImage image = RenderRecordSheetPage(pages.front(), kDpi, kWidth, kHeight);
  const struct {
    int u, r;  // in tenths of U and R from the origin
    bool ink;
  } probes[] = {
      {0, 0, true},        {720, 340, true},   // the frame's corners
      {360, 80, true},                         // the thick line over the moves
      {240, 200, true},                        // a thick column line
      {40, 305, false},                        // an empty move cell
      {-10, -10, false},                       // outside the sheet
  };
  for (const auto& p : probes) {
    // Turns a probe into pixels as (origin + tenths * unit / 10) * scale; u = 720 is 72 units
    // right of x0.
    const int x = static_cast<int>((m.x0 + p.u * m.u / 10) * scale);
    const int y = static_cast<int>((m.y0 + p.r * m.r / 10) * scale);
    SCOPED_TRACE(::testing::Message() << p.u << "," << p.r);
    // Checks that the far corner of the square InkNear reads lies inside the image.
    ASSERT_TRUE(image.rect().contains(x + 2, y + 2));
    EXPECT_EQ(InkNear(image, x, y), p.ink);
  }
  // Keeps the rendered page as a picture only when the screenshot folder is set.
  sorvi::testing::SaveScreenshot(image, "record_sheet");
}

TEST_F(RecordPrintingTest, SheetPagesBecomePdfPages) {
  // With 150 moves to a page, 151 moves need two pages.
  EXPECT_TRUE(printer_->PrintSheet(PlusGame(151), true, true, false));
  EXPECT_EQ(PdfPages(Pdf()), 2);
  EXPECT_TRUE(messages_.shown.empty());

  // The file is removed before each print, so every count reads a freshly written file.
  QFile::remove(Pdf());
  // A blank sheet (false for the second argument) prints one page even from an empty record.
  EXPECT_TRUE(printer_->PrintSheet(RecordPrintInput{}, false, true, false));  // the empty sheet
  EXPECT_EQ(PdfPages(Pdf()), 1);

  QFile::remove(Pdf());
  // Asking for a filled sheet with no moves fails and writes no file.
  EXPECT_FALSE(printer_->PrintSheet(RecordPrintInput{}, true, true, false));  // no moves
  EXPECT_FALSE(QFile::exists(Pdf()));
}

// After one printer setup, each later game goes to the next numbered file: record.pdf, then
// record-2.pdf, then record-3.pdf. The 151-move game is the one that fills two pages.
TEST_F(RecordPrintingTest, OneSetupThenGameAfterGameIntoNumberedFiles) {
  ASSERT_TRUE(printer_->SetUpPrinter(false));
  for (int moves : {3, 151, 5}) {
    EXPECT_TRUE(printer_->Print(RecordSheetKind::kOfficial, PlusGame(moves), false, false));
  }
  EXPECT_EQ(PdfPages(Pdf()), 1);
  EXPECT_EQ(PdfPages(QString::fromStdString((folder_ / "record-2.pdf").string())), 2);
  EXPECT_EQ(PdfPages(QString::fromStdString((folder_ / "record-3.pdf").string())), 1);
}

TEST_F(RecordPrintingTest, SimpleFormsPrintAsText) {
  for (RecordSheetKind kind : {RecordSheetKind::kSimple1, RecordSheetKind::kSimple2}) {
    SCOPED_TRACE(static_cast<int>(kind));
    QFile::remove(Pdf());
    // Form 1 breaks before move 201 and form 2 breaks in games over 210 moves, so 230 moves give
    // both forms a second page.
    EXPECT_TRUE(printer_->Print(kind, PlusGame(230), true, false));
    EXPECT_GE(PdfPages(Pdf()), 2);  // both forms break the page in a game this long
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(RecordPrintingTest, CancelledSetupPrintsNothing) {
  // A dialog hook that returns false stands for the user cancelling the printer setup.
  printer_->printDialogHook = [](QPrinter&) { return false; };
  EXPECT_FALSE(printer_->PrintSheet(Game(3), true, true, false));
  // A file printout without a name asks for one; cancelling that stops too.
  printer_->printDialogHook = [](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    return true;
  };
  // An empty optional is a cancelled file prompt: nothing is printed and no file appears.
  printer_->outputFileHook = [] { return std::optional<QString>(); };
  EXPECT_FALSE(printer_->Print(RecordSheetKind::kSimple1, Game(3), true, true));
  EXPECT_FALSE(QFile::exists(Pdf()));
  // When the prompt returns a path, the same setup prints one page to that path.
  printer_->outputFileHook = [this] { return std::optional<QString>(Pdf()); };
  EXPECT_TRUE(printer_->Print(RecordSheetKind::kOfficial, Game(3), true, true));
  EXPECT_EQ(PdfPages(Pdf()), 1);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(RecordPrintingTest, UnwritablePrinterShowsThePrinterError) {
  // The folder does not exist, so the PDF cannot be written and the printer reports exactly one
  // error message.
  printer_->printDialogHook = [](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/record.pdf"));
    return true;
  };
  EXPECT_FALSE(printer_->PrintSheet(Game(3), true, true, false));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, Sj(u8"プリンタ・エラー！"));
}

// Pictures to look at (kept when SORVI_SCREENSHOT_DIR is set): the empty sheet and the
// second page of a handicap game with a final thinking time.
TEST(RecordSheetPictures, EmptySheetAndHandicapGame) {
  // A blank layout is always a single page.
  const std::vector<SheetPage> empty = LayOutRecordSheet(RecordPrintInput{}, false);
  ASSERT_EQ(empty.size(), 1u);
  sorvi::testing::SaveScreenshot(RenderRecordSheetPage(empty[0], 150, 1240, 1754),
                                 "record_sheet_empty");
  // 160 moves with a crossed first cell need 161 cells, which is two pages.
  RecordPrintInput handicap = PlusGame(160);
  handicap.handicapGame = true;
  handicap.handicapIndex = 2;
  const std::vector<SheetPage> pages = LayOutRecordSheet(handicap, true);
  ASSERT_EQ(pages.size(), 2u);
  sorvi::testing::SaveScreenshot(RenderRecordSheetPage(pages[0], 150, 1240, 1754),
                                 "record_sheet_handicap");
}

// Plain text onto image pages: long lines wrap or are cut, form feeds and full pages
// begin new pages; the forms' first pages are kept as pictures to look at.
TEST(PlainTextPages, WrapCutAndPageBreaks) {
  // A page of 8 by 11 inches at 100 dpi.
  constexpr int kDpi = 100, kWidth = 800, kHeight = 1100;
  std::vector<QImage> pages;
  QPainter painter;
  // PaintPlainText calls this each time it needs a page. It ends the painter on the current image,
  // adds a white one and returns whether painting could begin on it.
  auto newPage = [&] {
    painter.end();
    pages.emplace_back(kWidth, kHeight, QImage::Format_RGB32);
    pages.back().fill(Qt::white);
    return painter.begin(&pages.back());
  };
  // Starts again from a single white page, paints the lines, and checks that the page count it
  // returns matches the images actually made.
  auto paint = [&](const std::vector<std::string>& lines, bool wrap) {
    pages.clear();
    pages.emplace_back(kWidth, kHeight, QImage::Format_RGB32);
    pages.back().fill(Qt::white);
    painter.begin(&pages.back());
    const int used = PaintPlainText(painter, kWidth, kHeight, kDpi, lines, wrap, newPage);
    painter.end();
    EXPECT_EQ(used, static_cast<int>(pages.size()));
    return used;
  };
  // The number of list-font lines that fit the page height; with 20-pixel lines, for example, this
  // would be 1100 / 20 = 55.
  const int perPage = static_cast<int>(kHeight / QFontMetricsF(ListFontForTest(kDpi)).height());
  const std::vector<std::string> longLines(static_cast<std::size_t>(perPage), std::string(400, 'x'));
  // Without wrapping, each 400-character line stays one line and is cut at the edge.
  EXPECT_EQ(paint(longLines, false), 2);  // two empty lines first push the last ones over
  // With wrapping, each 400-character line takes several lines, so the same lines fill at least
  // four pages.
  EXPECT_GE(paint(longLines, true), 4);
  // A kFormFeed line starts a new page, so "a", "b" and "c" each land on their own page.
  EXPECT_EQ(paint({"a", kFormFeed, "b", kFormFeed, "c"}, false), 3);

  const RecordPrintInput game = PlusGame(230);
  paint(SimpleForm1Lines(game), false);
  sorvi::testing::SaveScreenshot(pages.front(), "record_simple_form1");
  paint(SimpleForm2Lines(game), true);
  sorvi::testing::SaveScreenshot(pages.front(), "record_simple_form2");
}

TEST(FormPrint, ChoosesTheFormOrCancels) {
  // The callback acts on the dialog before it returns. Accepting without a change yields the
  // official sheet.
  const std::optional<RecordSheetKind> official =
      AskRecordSheetKind(nullptr, [](TFormPrint& d) { d.accept(); });
  EXPECT_EQ(official, RecordSheetKind::kOfficial);
  const std::optional<RecordSheetKind> second = AskRecordSheetKind(nullptr, [](TFormPrint& d) {
    // The third type button selects the second simple form.
    d.typeBtn3->setChecked(true);
    d.accept();
  });
  EXPECT_EQ(second, RecordSheetKind::kSimple2);
  // Rejecting the dialog gives no kind, which means printing is cancelled.
  EXPECT_EQ(AskRecordSheetKind(nullptr, [](TFormPrint& d) { d.reject(); }), std::nullopt);
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // QPrinter, QPainter text and the dialog widgets all need an application object before any test
  // runs.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
