// The record pages, the escaping of record texts in scripts and pages, and the board's
// double-click output as a whole.
#include "interchange/web_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "interchange/web_escape.h"
#include "interchange/web_output.h"
#include "interchange/web_script.h"
#include "temp_folder_test.h"
#include "web_test_games.h"

namespace sorvi {
namespace {

using testing::EvenGameWithResult;
using testing::OneMoveHandicapGame;

// Reads the whole file in binary mode, so the CR LF pairs of the written pages are compared
// exactly as written; a file that cannot be opened reads as an empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// RecordPageLines takes the template lines, the game, a flag, and the text for %UPDATE. Here the
// flag is set and the game is in a plus database, so the cells carry times. Sente's 4559 seconds
// show as 75 minutes, which leaves 4 hours 45 minutes of the 360-minute limit. Gote's 179 seconds
// give 2 minutes, and the 75-minute ending action raises that to 77, leaving 4:43.
TEST(RecordPageTest, MarkersOfAPlusGameWithTimes) {
  const std::vector<std::string> page = RecordPageLines(
      {"%TIME_S", "<TABLE>%KIF</TABLE>", "S:%TIME_S", "G:%TIME_G", "E:%E_TIME_S/%E_TIME_G",
       "%NOTIME", "<P>%KEKKA</P>", "<P>%E_KEKKA</P>", "更新 %UPDATE"},
      EvenGameWithResult(), true, "09:05");
  // With times shown, the move cells are 150 wide and the ending cell 180. The unrecorded third
  // move shows a lone ? in its parentheses, and once the table has met such a time, the later
  // totals carry a ? too.
  const std::vector<std::string> expected = {
      // Before the table no "?" has been seen yet.
      " 1 時間　15 分　［ 4 時間　45 分］",
      "    <TR>",
      R"(      <TD width="150" height="14">▲７六歩 (75?)</TD>)",
      R"(      <TD width="150" height="14">△３四歩 ( 2?)</TD>)",
      R"(      <TD width="150" height="14">▲２二角成 ( ?)</TD>)",
      R"(      <TD width="180" height="14">投了 (75)</TD>)",
      "    </TR>",
      "S: 1 時間　15 分 ?　［ 4 時間　45 分 ?］",
      // Gote's total takes the ending action, whose turn follows move 3.
      "G: 1 時間　17 分 ?　［ 4 時間　43 分 ?］",
      "E: 1h 15m/ 1h 17m",
      "（消費時間が？の分は含まれていません）",
      "<P>3手まで先手勝ち</P>",
      "<P>at 3moves, Black won. </P>",
      "更新 09:05",
  };
  EXPECT_EQ(page, expected);
}

// This is a plain game with the flag off. %KIF2 fills rows of two cells and %E_KIF rows of four,
// each padded with empty cells after the last move, all 140 wide. A marker with text after it, as
// in %NOTIME|, is removed and the rest of the line is kept.
TEST(RecordPageTest, TwoCellsEnglishNoTimesAndNoResult) {
  WebGame g = OneMoveHandicapGame();
  const std::vector<std::string> page =
      RecordPageLines({"%KIF2", "%E_KIF", "<P>%KEKKA</P>", "%NOTIME|"}, g, false, "10:00");
  const std::vector<std::string> expected = {
      "    <TR>",
      R"(      <TD width="140" height="14">△３四歩</TD>)",
      R"(      <TD width="140" height="14"></TD>)",
      "    </TR>",
      "    <TR>",
      R"(      <TD width="140" height="14">3-4 Fu </TD>)",
      R"(      <TD width="140" height="14"></TD>)",
      R"(      <TD width="140" height="14"></TD>)",
      R"(      <TD width="140" height="14"></TD>)",
      "    </TR>",
      // No result: the %KEKKA line is left out.
      "|",
  };
  EXPECT_EQ(page, expected);
}

// In %KIF2 only the first row's cells carry width and height. Without a plus database no times
// appear, although the flag is set.
TEST(RecordPageTest, SecondRowsCarryNoSizes) {
  WebGame g = EvenGameWithResult();
  g.plusDatabase = false;
  const std::vector<std::string> page = RecordPageLines({"%KIF2"}, g, true, "");
  // There are eight lines: two rows, each of an opening tag, two cells and a closing tag.
  ASSERT_EQ(page.size(), 8u);
  EXPECT_EQ(page[5], "      <TD>▲２二角成</TD>");
  EXPECT_EQ(page[6], "      <TD>投了</TD>");
}

TEST(WebEscapeTest, RecordTextsCannotBreakScriptsOrPages) {
  // JsEscape escapes the double quote and the backslash, turns CR and LF into \r and \n, and
  // writes </ as <\/, so a record text holding </script> does not end the script element.
  EXPECT_EQ(JsEscape("\"</script><b>"), R"(\"<\/script><b>)");
  EXPECT_EQ(JsEscape("a\r\nb\\c"), R"(a\r\nb\\c)");
  // 表 and ソ end in 0x5C; they stay single characters.
  EXPECT_EQ(JsEscape("表ソ"), "表ソ");

  // The same sequence is put into the start comment on both sides of %E, into a move comment after
  // CR LF, and into the first row; fullRows copies rows so both views of the record hold it.
  WebGame g = EvenGameWithResult();
  g.startComment = "\"</script><b>%E\"</script>";
  g.comments[0] = "1行目\r\n</script>";
  g.rows[0] = "001  ▲\"</script>";
  g.fullRows = g.rows;
  const std::vector<std::string> js = WebScriptLines({"%KIF"}, g);
  // js[0] is the title taken from the text before %E. js[4] is the first move entry, after the
  // title, sente, gote and teai lines, and its kif text is the row without its move number, blanks
  // and side mark.
  EXPECT_EQ(js[0], R"( title="\"<\/script><b>")");
  EXPECT_EQ(js[4], R"( k[0]="7776 "; kif[0]="\"<\/script>"; com[0]="1行目\r\n<\/script>";)");
  const std::vector<std::string> english = WebScriptEnglishLines({"%KIF"}, g);
  // The English title is the text after %E and, unlike the Japanese title, ends with a semicolon.
  EXPECT_EQ(english[0], R"( title="\"<\/script>";)");
  // No raw CR or LF may remain in any script line, so that each entry stays on one line of the
  // written file.
  for (const std::string& line : js) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }

  // In pages: the record page's cells and the phone page's move text and names.
  const std::vector<std::string> page = RecordPageLines({"%KIF"}, g, false, "");
  // In pages the same row is HTML-escaped instead: the quote, < and > become entities while /
  // stays, and the side mark is kept.
  EXPECT_EQ(page[1], R"(      <TD width="140" height="14">▲&quot;&lt;/script&gt;</TD>)");
  // PhoneMoveText with current move 1 gives the move number, then the row text with its side mark,
  // each followed by <BR>.
  g.currentMove = 1;
  EXPECT_EQ(PhoneMoveText(g), "1手目<BR>▲&quot;&lt;/script&gt;<BR>");
}

// The fixture writes the templates into a temporary program folder and points every output setting
// at its out subfolder.
class WebOutputsTest : public testing::TempFolderTest {
 protected:
  // FakePictures records each picture request instead of drawing. DiagramBitmap returns whatever
  // answer holds, and converter starts as (not started) so a test can tell that StartConverter was
  // never called.
  class FakePictures : public WebPictures {
   public:
    bool PhonePicture(const std::string& path) override {
      phone = path;
      return true;
    }
    Outcome DiagramBitmap(const std::string& path, int size) override {
      diagram = path;
      diagramSize = size;
      return answer;
    }
    void StartConverter(const std::string& path) override { converter = path; }
    std::string phone, diagram, converter = "(not started)";
    int diagramSize = -1;
    Outcome answer = Outcome::kWritten;
  };

  void SetUp() override {
    TempFolderTest::SetUp();
    folder = folder_.string() + "/";
    out = folder_ / "out";
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(folder_ / "web");
    Put("web/page.html", "<HTML>\r\n%KIF\r\n%UPDATE\r\n");
    Put("web/phone1.html", "%SNM-%GNM\r\n%SAS\r\n<IMG width=%WID height=%HEI>\r\n");
    Put("web/phone2.html", "%KIF\r\n");
    DialogOwnedSettings& d = settings.dialogs;
    d.javaOutPath = (out / "kifu.js").string();
    d.javaOutPathAp = (out / "kifu.txt").string();
    d.javaOutPathE = (out / "kifu_e.js").string();
    d.source[0] = "web\\page.html";
    d.outPath[0] = (out / "page1.html").string();
    d.source[1] = "web\\none.html";  // missing: the page is skipped
    d.outPath[1] = (out / "page2.html").string();
    d.iHtml[0] = "web\\phone1.html";
    d.iPath[0] = (out / "phone1.html").string();
    d.iHtml[1] = "web/phone2.html";
    d.iPath[1] = (out / "phone2.html").string();
    d.iBmpPath[0] = (out / "phone.bmp").string();
    context.settings = &settings;
    context.programFolder = folder;
    context.now = "12:34";
  }
  // Binary mode keeps the templates' CR LF line ends as written.
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  std::string folder;
  std::filesystem::path out;
  Settings settings;
  WebOutputContext context;
  FakePictures pictures;
};

// WriteAllWebOutputs writes the three script files, each record page whose template exists, and
// both phone pages. In the phone pages %SNM is HTML-escaped, %SAS becomes the current move (2)
// with its row, and phone2's %KIF rows lose the blanks between the move number and the mark.
TEST_F(WebOutputsTest, EveryConfiguredFileIsWritten) {
  WebGame g = EvenGameWithResult();
  g.senteName = "<b>先手";
  ASSERT_TRUE(WriteAllWebOutputs(g, context, pictures).ok);
  for (const char* name :
       {"kifu.js", "kifu.txt", "kifu_e.js", "page1.html", "phone1.html", "phone2.html"}) {
    EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(out / "page2.html"));
  EXPECT_EQ(pictures.phone, (out / "phone.bmp").string());
  EXPECT_EQ(pictures.diagram, "");  // i_BmpPath02 is empty
  EXPECT_NE(FileBytes(out / "page1.html").find("12:34"), std::string::npos);
  EXPECT_EQ(FileBytes(out / "phone1.html"),
            "&lt;b&gt;先手-後手名\r\n2手目<BR>△３四歩<BR>\r\n<IMG width=94 height=84>\r\n");
  EXPECT_EQ(FileBytes(out / "phone2.html").substr(0, 11), "001▲７六歩");
}

// DiagramBitmap is called once the second bitmap path is set and receives the size setting. After
// a written answer, StartConverter runs with gixConv. The second run resets converter first, so
// its check sees only that run. A cancelled bitmap is no failure, and the phone pages are still
// written.
TEST_F(WebOutputsTest, TheDiagramBitmapStartsTheConverterUnlessCancelled) {
  settings.dialogs.iBmpPath[1] = (out / "diagram.bmp").string();
  settings.dialogs.iBmpSize02 = 3;
  settings.dialogs.gixConv = "/usr/bin/converter";
  ASSERT_TRUE(WritePhonePages(EvenGameWithResult(), context, pictures).ok);
  EXPECT_EQ(pictures.diagram, (out / "diagram.bmp").string());
  EXPECT_EQ(pictures.diagramSize, 3);
  EXPECT_EQ(pictures.converter, "/usr/bin/converter");

  pictures.converter = "(not started)";
  pictures.answer = WebPictures::Outcome::kCancelled;
  ASSERT_TRUE(WritePhonePages(EvenGameWithResult(), context, pictures).ok);
  EXPECT_EQ(pictures.converter, "(not started)");
  EXPECT_TRUE(std::filesystem::exists(out / "phone1.html"));
}

// Output stops at the first failing template and reports that template's path, resolved against
// programFolder with / as separator. Record pages written earlier remain, and the phone page after
// the failing one is never written.
TEST_F(WebOutputsTest, AMissingPhoneTemplateStopsTheOutput) {
  settings.dialogs.iHtml[0] = "web\\gone.html";
  const WebOutputResult r = WriteAllWebOutputs(EvenGameWithResult(), context, pictures);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedPath, folder + "web/gone.html");
  // What came before it stays.
  EXPECT_TRUE(std::filesystem::exists(out / "page1.html"));
  EXPECT_FALSE(std::filesystem::exists(out / "phone2.html"));
}

// With no current move, %SAS is left in the page unreplaced.
TEST_F(WebOutputsTest, AtTheStartThePhoneMoveMarkerStays) {
  WebGame g = EvenGameWithResult();
  g.currentMove = 0;
  ASSERT_TRUE(WritePhonePages(g, context, pictures).ok);
  EXPECT_NE(FileBytes(out / "phone1.html").find("%SAS"), std::string::npos);
}

}  // namespace
}  // namespace sorvi
