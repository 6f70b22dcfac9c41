// sorvi web: the web output of a stored game written into a folder under the names of
// the program folder's settings, or the standard names when a setting is empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_test_support.h"

namespace {

namespace fs = std::filesystem;
using sorvi::clitest::RunResult;
using sorvi::clitest::Sorvi;

// Fixture with one stored game of three moves whose comment on move 2 holds a quote, "</script>"
// and CRLF, plus two page templates in program/web that contain %KIF.
class WebCommandTest : public sorvi::clitest::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
    sorvi::clitest::TestGame game;
    game.index.result = 1;
    game.moves = {"7776 ", "3334 ", "8822+"};
    game.commentOn = 2;
    game.comment = "\"</script>\r\n2";
    sorvi::clitest::StoreTestGame(Path("games.idx"), sorvi::DatabaseKind::kPlus, game);
    fs::create_directories(Path("program/web"));
    Put("program/web/page.html", "<TABLE>\r\n%KIF\r\n</TABLE>\r\n");
    Put("program/web/phone2.html", "%KIF\r\n");
  }
  void Put(const std::string& name, const std::string& text) {
    // Writes in binary mode so the CRLF line ends reach the file unchanged; Contents reads back
    // the same way, byte for byte.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Web(const std::string& options) {
    // Builds a web command for game 1 of the fixture database, with the program folder whose
    // SORVIWIN.INI each test writes before running it.
    return "web " + Path("games.ipx") + " 1 --program " + Path("program") + " " + options;
  }
};

TEST_F(WebCommandTest, StandardNamesWhenTheSettingsNameNone) {
  Put("program/SORVIWIN.INI", "[HTML]\r\nsource01=web\\page.html\r\n");
  const std::string out = Path("out");
  const RunResult r = Sorvi(Web("--out " + out));
  ASSERT_EQ(r.code, 0) << r.out;
  // The four written files are printed one per line in this order; only the HTML file takes its
  // name from the settings, as page1.html for source01.
  EXPECT_EQ(r.out, out + "/kifu.js\n" + out + "/kifu.txt\n" + out + "/kifu_e.js\n" + out +
                       "/page1.html\n");
  const std::string script = Contents(out + "/kifu.js");
  EXPECT_NE(script.find(" KifTesu=3\r\n Cur=4\r\n"), std::string::npos) << script;
  // The comment cannot end the script.
  EXPECT_NE(script.find("com[1]=\"\\\"<\\/script>\\r\\n2\";"), std::string::npos) << script;
  EXPECT_NE(Contents(out + "/page1.html").find("<TD"), std::string::npos);
  EXPECT_EQ(Contents(out + "/kifu.txt").substr(0, 10), "003\r\n004\r\n");
}

TEST_F(WebCommandTest, SettingsNamesAtAPly) {
  Put("program/SORVIWIN.INI",
      "[JAVA]\r\nOutPath=C:\\site\\record.js\r\nOutPathAp=\"/srv/site/applet.kf\"\r\n"
      "[HTML]\r\ni_html02=web\\phone2.html\r\ni_Path02=/srv/site/list.html\r\n");
  const std::string out = Path("out");
  const RunResult r = Sorvi(Web("--ply 1 --out " + out));
  ASSERT_EQ(r.code, 0) << r.out;
  // OutPath and OutPathAp give only their file names to the --out folder, whether written as a
  // Windows path or as a quoted Unix one; kifu_e.js has no setting here and keeps its standard
  // name.
  EXPECT_EQ(r.out, out + "/record.js\n" + out + "/applet.kf\n" + out + "/kifu_e.js\n" + out +
                       "/list.html\n");
  EXPECT_NE(Contents(out + "/list.html").find("003"), std::string::npos);
}

TEST_F(WebCommandTest, Failures) {
  // A template setting that names a file that does not exist fails with 1, as does game 9 of a
  // one-game database; a missing --out, or a --ply that is not a number, fails with 2.
  Put("program/SORVIWIN.INI", "[HTML]\r\ni_html02=web\\gone.html\r\n");
  EXPECT_EQ(Sorvi(Web("--out " + Path("out"))).code, 1);
  EXPECT_EQ(Sorvi("web " + Path("games.ipx") + " 9 --out " + Path("out")).code, 1);
  EXPECT_EQ(Sorvi("web " + Path("games.ipx") + " 1").code, 2);
  EXPECT_EQ(Sorvi("web " + Path("games.ipx") + " 1 --ply x --out " + Path("out")).code, 2);
}

}  // namespace
