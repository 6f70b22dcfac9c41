// The record viewer's files: the JavaScript record in both languages and the applet
// record, compared byte for byte with files worked out by hand.
#include "interchange/web_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "interchange/web_output.h"
#include "temp_folder_test.h"
#include "web_test_games.h"

namespace sorvi {
namespace {

using testing::EvenGameWithResult;
using testing::OneMoveHandicapGame;

// Joins lines with CR LF after each one, the last included, which is how the written files end.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Reads the file in binary so CR LF pairs are compared as written; an unopenable file gives an
// empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The whole template line holding %KIF is replaced by the record block, so both the text before
// the marker and the text after it are absent from the output.
const std::vector<std::string> kTemplate = {"<script>", "var a;%KIF rest is dropped", "</script>"};

class WebScriptFileTest : public testing::TempFolderTest {
 protected:
  // The template is looked up under programFolder from a path written with a backslash.
  void SetUp() override {
    TempFolderTest::SetUp();
    folder = folder_.string() + "/";
    settings.dialogs.javaSource = "web\\record.js";
    std::filesystem::create_directories(folder_ / "web");
    std::ofstream(folder_ / "web" / "record.js", std::ios::binary) << Joined(kTemplate);
    context.settings = &settings;
    context.programFolder = folder;
  }
  std::string folder;
  Settings settings;
  WebOutputContext context;
};

// Entries run from the first move to the ending entry. The ending entry's code is five blanks, its
// text is the result row as it stands, and it carries the end comment. Move texts are the rows
// without number and mark, and comments have CR LF escaped. The sente and gote values are empty
// here although the game sets player names.
TEST_F(WebScriptFileTest, EvenGameWithResultAndComments) {
  const std::string path = folder + "kifu.js";
  ASSERT_TRUE(WriteWebScript(EvenGameWithResult(), context, path).ok);
  EXPECT_EQ(FileBytes(path),
            "<script>\r\n"
            " title=\"第1局\"\r\n"
            " sente=\"\";\r\n"
            " gote=\"\";\r\n"
            " teai=\"平手\";\r\n"
            " k[0]=\"7776 \"; kif[0]=\"７六歩\"; com[0]=\"\";\r\n"
            " k[1]=\"3334 \"; kif[1]=\"３四歩\"; com[1]=\"一行目\\r\\n二行目\";\r\n"
            " k[2]=\"8822+\"; kif[2]=\"２二角成\"; com[2]=\"\";\r\n"
            " k[3]=\"     \"; kif[3]=\"3手まで先手勝ち\"; com[3]=\"終局\";\r\n"
            " KifTesu=3\r\n"
            " Cur=4\r\n"
            "</script>\r\n");

  // The English file has no teai line, writes moves in the 7-6 Fu form with a trailing blank, and
  // leaves every comment empty, the end comment included.
  const std::string english = folder + "kifu_e.js";
  ASSERT_TRUE(WriteWebScriptEnglish(EvenGameWithResult(), context, english).ok);
  EXPECT_EQ(FileBytes(english),
            "<script>\r\n"
            " title=\"Game 1\";\r\n"
            " sente=\"\";\r\n"
            " gote=\"\";\r\n"
            " k[0]=\"7776 \"; kif[0]=\"7-6 Fu \"; com[0]=\"\";\r\n"
            " k[1]=\"3334 \"; kif[1]=\"3-4 Fu \"; com[1]=\"\";\r\n"
            " k[2]=\"8822+\"; kif[2]=\"2-2 Kaku Naru \"; com[2]=\"\";\r\n"
            " k[3]=\"     \"; kif[3]=\"at 3moves, Black won. \"; com[3]=\"\";\r\n"
            " KifTesu=3\r\n"
            " Cur=3\r\n"
            "</script>\r\n");
}

// Without a result, the ending entry's text is the move count alone: 1手まで in Japanese and at 1
// move in English. teai follows handicapIndex 2.
TEST_F(WebScriptFileTest, HandicapGameWithoutResultGetsAClosingEntry) {
  // No template file: the block alone.
  settings.dialogs.javaSource.clear();
  const std::string path = folder + "kifu.js";
  ASSERT_TRUE(WriteWebScript(OneMoveHandicapGame(), context, path).ok);
  EXPECT_EQ(FileBytes(path),
            " title=\"\"\r\n"
            " sente=\"\";\r\n"
            " gote=\"\";\r\n"
            " teai=\"角落ち\";\r\n"
            " k[0]=\"3334 \"; kif[0]=\"３四歩\"; com[0]=\"\";\r\n"
            " k[1]=\"     \"; kif[1]=\"1手まで\"; com[1]=\"\";\r\n"
            " KifTesu=1\r\n"
            " Cur=1\r\n");
  const std::vector<std::string> english = WebScriptEnglishLines({"%KIF"}, OneMoveHandicapGame());
  ASSERT_EQ(english.size(), 7u);
  EXPECT_EQ(english[0], " title=\"\";");
  EXPECT_EQ(english[4], " k[1]=\"     \"; kif[1]=\"at 1 move\"; com[1]=\"\";");
  EXPECT_EQ(english[6], " Cur=1");
}

TEST_F(WebScriptFileTest, AMissingTemplateFileMeansTheBlockAlone) {
  settings.dialogs.javaSource = "none.js";
  const std::string path = folder + "kifu.js";
  ASSERT_TRUE(WriteWebScript(OneMoveHandicapGame(), context, path).ok);
  EXPECT_EQ(FileBytes(path).substr(0, 12), " title=\"\"\r\n ");
  // An empty output path writes nothing and is no failure.
  EXPECT_TRUE(WriteWebScript(OneMoveHandicapGame(), context, "").ok);
}

// An output file in a folder that does not exist fails, and failedPath names that output path.
TEST_F(WebScriptFileTest, AnUnwritableOutputIsReported) {
  const std::string path = folder + "missing/folder/kifu.js";
  const WebOutputResult r = WriteWebScript(OneMoveHandicapGame(), context, path);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedPath, path);
}

// Each record line is code;minutes;text, with the minutes in three digits plus a fourth column.
// With times on, 4559 seconds give 075? and 179 give 002?, and the minutes also follow the move
// text padded to two places. The unrecorded third move gives 999 and a lone ? after its text. With
// times off, every field is 000 and no text has a suffix.
TEST(AppletRecordTest, TimesByTheMinuteUnrecordedAndNone) {
  EXPECT_EQ(Joined(AppletRecordLines(EvenGameWithResult(), true)),
            "003\r\n"
            "004\r\n"
            "7776 ;075?;７六歩 75?\r\n"
            "3334 ;002?;３四歩  2?\r\n"
            "8822+;999 ;２二角成 ?\r\n"
            "     ;000 ;3手まで先手勝ち\r\n");
  EXPECT_EQ(Joined(AppletRecordLines(EvenGameWithResult(), false)),
            "003\r\n"
            "004\r\n"
            "7776 ;000 ;７六歩\r\n"
            "3334 ;000 ;３四歩\r\n"
            "8822+;000 ;２二角成\r\n"
            "     ;000 ;3手まで先手勝ち\r\n");
  // In this game the first move took 0 seconds and shows no suffix, while the ending entry's 179
  // seconds give 002 without a ?.
  WebGame open = OneMoveHandicapGame();
  open.times = {0, 179};
  EXPECT_EQ(Joined(AppletRecordLines(open, true)),
            "001\r\n"
            "001\r\n"
            "3334 ;000 ;３四歩\r\n"
            "     ;002 ;1手まで\r\n");
  EXPECT_EQ(Joined(AppletRecordLines(open, false)),
            "001\r\n"
            "001\r\n"
            "3334 ;000 ;３四歩\r\n"
            "     ;000 ;1手まで\r\n");
}

// Without %E the whole start comment is the Japanese title and the English title is empty.
TEST(WebTitleTest, TheStartCommentSplitsAtE) {
  EXPECT_EQ(JapaneseTitle("名人戦%ETitle match"), "名人戦");
  EXPECT_EQ(EnglishTitle("名人戦%ETitle match"), "Title match");
  EXPECT_EQ(JapaneseTitle("名人戦"), "名人戦");
  EXPECT_EQ(EnglishTitle("名人戦"), "");
}

}  // namespace
}  // namespace sorvi
