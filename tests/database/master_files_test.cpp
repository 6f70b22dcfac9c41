/*
 * Tests the reading and writing of the master text files and the fixed-width column handling used
 * on their lines: line splitting and writing, finding the required .dat files by name regardless
 * of case, choosing the folder that holds them, cutting fields without splitting a double-byte
 * character, parsing numbers and reporting skipped lines in one message.
 */
#include "database/master_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "database/text_field.h"
#include "master_test_support.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

using testing::CrLf;

class MasterFiles : public testing::MasterFolderTest {};

TEST_F(MasterFiles, LinesSplitOnEveryLineEndAndAFinalEndAddsNoLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Any of CR, LF or CRLF ends a line, a final ending adds no empty line, and an empty file has no
  // lines at all.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    WriteFile("x.txt", c.bytes);
    const auto lines = ReadTextLines(PathOf("x.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines) << c.bytes;
  }
  // A missing file yields no value, unlike an empty file.
  EXPECT_FALSE(ReadTextLines(PathOf("missing.txt")).has_value());
}

TEST_F(MasterFiles, WrittenLinesEndInCrLfAndReplaceTheFileWhole) {
  WriteFile("x.dat", "old content that is longer than the new one\r\n");
  ASSERT_TRUE(WriteTextLines(PathOf("x.dat"), {"１ 名人戦", "", "++01 A"}));
  // Each line, the empty one included, ends in CRLF, and nothing of the longer old content
  // remains.
  EXPECT_EQ(ReadFile("x.dat"), "１ 名人戦\r\n\r\n++01 A\r\n");
  // Nothing is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(MasterFiles, CheckDatFilesNamesEachMissingFile) {
  RecordedMessages messages;
  WriteFile("Ksname.dat", "");
  // With only the player file present, one message lists both missing names; with showing off, the
  // result is the same but nothing is shown.
  EXPECT_FALSE(CheckDatFiles(Folder(), true, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "以下のファイルがありません！\r\rSorvi.dat\rSenkei.dat");

  messages.shown.clear();
  EXPECT_FALSE(CheckDatFiles(Folder(), false, messages));
  EXPECT_TRUE(messages.shown.empty());

  // Names copied from a system that ignores case still count.
  WriteFile("SORVI.DAT", "");
  WriteFile("senkei.dat", "");
  EXPECT_TRUE(CheckDatFiles(Folder(), true, messages));
  EXPECT_TRUE(messages.shown.empty());
  // The path returned is the name as it exists on disk, not the expected spelling.
  EXPECT_EQ(MasterFilePath(Folder(), kTournamentFileName), PathOf("SORVI.DAT"));
}

TEST_F(MasterFiles, DatFolderFallsBackToTheProgramFolderUnlessComplete) {
  EXPECT_EQ(ResolveDatFolder("", "/prog"), "/prog");
  // A folder missing any of the three files is not used, and the program folder is returned
  // instead.
  EXPECT_EQ(ResolveDatFolder(Folder(), "/prog"), "/prog");
  for (auto name : {kPlayerFileName, kTournamentFileName, kOpeningFileName}) WriteFile(name, "");
  EXPECT_EQ(ResolveDatFolder(Folder(), "/prog"), Folder());
}

TEST(MasterColumns, FieldsNeverStartOrEndInsideADoubleByteCharacter) {
  // "ab" then 名 (two bytes) then "c": columns cut through 名 on either side.
  const std::string line = "ab名c";
  struct Case {
    std::size_t offset, width;
    std::string expected;
  };
  // Offset 3 lands on 名's second byte, and a width of 3 from 0 would end inside 名; such cut parts
  // become spaces. An offset past the end yields an empty text.
  const Case cases[] = {
      {0, 5, "ab名c"}, {0, 3, "ab "}, {3, 2, " c"}, {2, 2, "名"}, {1, 10, "b名c"}, {9, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColumnText(line, c.offset, c.width), c.expected) << c.offset << "," << c.width;
  }
  // Padding truncates at a character boundary, then fills with spaces up to the width.
  EXPECT_EQ(PadToWidth("ab名", 3), "ab ");
  EXPECT_EQ(PadToWidth("ab名", 6), "ab名  ");
}

// Every routine that cuts a fixed-width field agrees with IsLeadByte, byte by byte: a
// field of two bytes over "a", the byte, "x" ends after "a" exactly when the byte starts
// a double-byte character (0xFD..0xFF do not).
TEST(MasterColumns, FieldCutsCountCharactersAsIsLeadByteDoes) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string text = {'a', static_cast<char>(byte), 'x'};
    // A field of two bytes keeps "a" alone when the byte would lead a two-byte character, or "a"
    // and the byte when it stands alone.
    const std::size_t kept = IsLeadByte(byte) ? 1 : 2;
    EXPECT_EQ(CutLength(text, 2), kept) << b;
    std::array<char, 2> field{};
    EXPECT_EQ(TextToField(text, field), kept) << b;
    EXPECT_EQ(ColumnText(text, 0, 2), kept == 1 ? "a " : text.substr(0, 2)) << b;
    EXPECT_EQ(ColumnText(text, 2, 1), kept == 1 ? " " : "x") << b;
    EXPECT_EQ(PadToWidth(text, 2), kept == 1 ? "a " : text.substr(0, 2)) << b;
  }
}

TEST(MasterColumns, NumbersAreWholeDecimalTexts) {
  EXPECT_EQ(ParseMasterNumber("007"), 7);
  EXPECT_EQ(ParseMasterNumber("-12"), -12);
  // Only ASCII digits with an optional leading minus count; spaces, a bare minus, trailing letters
  // and full-width digits all fail.
  for (std::string_view bad : {"", "-", " 1", "1 ", "1a", "１"}) {
    EXPECT_FALSE(ParseMasterNumber(bad).has_value()) << bad;
  }
}

TEST(MasterBadLines, OneMessageNamesTheFileTheFirstLineAndHowManyMore) {
  // No bad lines gives an empty message, so callers can append it unconditionally.
  EXPECT_EQ(BadLinesMessage("Sorvi.dat", {}), "");
  EXPECT_EQ(BadLinesMessage("Sorvi.dat", {{101, BadLineReason::kTooManyEntries}}),
            "\rSorvi.dat の 101行目を読み飛ばしました。\r（登録数が上限を超えています）");
  // Only the first bad line is named with its reason; the other two are just counted.
  EXPECT_EQ(BadLinesMessage("Ksname.dat", {{3, BadLineReason::kNotANumber},
                                           {9, BadLineReason::kShortLine},
                                           {12, BadLineReason::kOutOfRange}}),
            "\rKsname.dat の 3行目を読み飛ばしました。\r（番号が数字ではありません）"
            "\rほかに 2 行を読み飛ばしました。");
}

}  // namespace
}  // namespace sorvi
