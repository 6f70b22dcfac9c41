// Phone pages: names taken from titles (folder parts never kept), the texts marked in a
// comment, and pages written from the configured templates beside the bitmap.
#include "printing/phone_page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/sjis.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

// Each case pins one part of the naming rule: the text before ";" becomes the name with ".bmp"
// added, a ";" later than the 11th character or at the very start gives no name, a folder part
// before the last "/" or "\" is dropped, and a name left as ".." or empty gives none.
TEST(PhonePage, BitmapNamesComeFromTheTitleAsBareFileNames) {
  struct Case {
    std::string title;
    // An empty optional means no bitmap name can be taken from this title.
    std::optional<std::string> name;
  } cases[] = {
      {"q01;第一問", "q01.bmp"},
      {"詰将棋１２３;x", Utf8Bytes(u8"詰将棋１２３") + ".bmp"},
      {"abcdefghij;x", "abcdefghij.bmp"},  // ";" is the 11th character
      {"abcdefghijk;x", std::nullopt},     // the 12th
      {"no mark", std::nullopt},
      {";x", std::nullopt},
      {"../../x;", "x.bmp"},
      {"C:\\win\\a;", "a.bmp"},
      {"..;", std::nullopt},
      {"/etc/;", std::nullopt},
  };
  for (const Case& c : cases) {
    // Streaming the title names the failing case in the test output.
    EXPECT_EQ(PhoneBitmapName(c.title), c.name) << c.title;
  }
  // 0x5C as the trail byte of a double-byte character is no folder separator.
  EXPECT_EQ(PhoneBitmapName("表;"), Utf8Bytes(u8"表") + ".bmp");
}

// A mark is "%" plus a letter, and its text runs to the next "%" or to the end, CR LF included. In
// a page name, "imode_" is replaced by the given name, or the name is put in front when "imode_"
// is absent, as "page.htm" becoming "q01page.htm" shows.
TEST(PhonePage, CommentMarksAndPageNames) {
  EXPECT_EQ(CommentMarkedText("%T第1問%H3手詰\r\n", 'T'), "第1問");
  EXPECT_EQ(CommentMarkedText("%T第1問%H3手詰\r\n", 'H'), "3手詰\r\n");
  EXPECT_EQ(CommentMarkedText("no marks", 'T'), "");
  EXPECT_EQ(PhonePageName("imode_q.html", "q01"), "q01q.html");
  EXPECT_EQ(PhonePageName("page_imode_.htm", "q01"), "page_q01.htm");
  EXPECT_EQ(PhonePageName("page.htm", "q01"), "q01page.htm");
}

class PhonePageFiles : public testing::TempFolderTest {};

// Only "imode_a.html" exists inside the program folder. The empty name, the missing file and the
// "../" name that reaches outside are all skipped, and none of them counts as a failure.
TEST_F(PhonePageFiles, EachExistingTemplateIsFilledBesideTheBitmap) {
  const std::string program = folder_.string() + "/program";
  const std::string out = folder_.string() + "/out";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(out);
  std::ofstream(program + "/imode_a.html", std::ios::binary)
      << "<h1>%TIT</h1>\r\n<img src=\"%FLN.bmp\">\r\n";
  std::ofstream(folder_ / "imode_b.html", std::ios::binary) << "outside the program folder\r\n";
  PageTemplateValues values;
  // The angle brackets show that the title is HTML-escaped when it fills %TIT.
  values.title = "<b>";
  values.pictureName = out + "/q01.bmp";
  const PhonePageResult result =
      WritePhonePages({"imode_a.html", "", "missing.html", "../imode_b.html"}, program, out,
                      out + "/q01.bmp", values);
  EXPECT_EQ(result.written, std::vector<std::string>{out + "/q01a.html"});
  EXPECT_TRUE(result.failed.empty());
  std::ifstream in(out + "/q01a.html", std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // %FLN became "q01", the picture's bare name, because the template itself supplies ".bmp".
  EXPECT_EQ(page, "<h1>&lt;b&gt;</h1>\r\n<img src=\"q01.bmp\">\r\n");
  // A "q01b.html" would have come from the template outside the program folder.
  EXPECT_FALSE(std::filesystem::exists(out + "/q01b.html"));
}

}  // namespace
}  // namespace sorvi
