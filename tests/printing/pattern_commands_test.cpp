// The pattern list, the save dialog's name rules, saving and deleting, on a temporary
// program folder.
#include "printing/pattern_commands.h"

#include <gtest/gtest.h>

#include "database/file_faults.h"
#include "model/sjis.h"
#include "pattern_test_support.h"
#include "printing/pattern_folder.h"
#include "printing/pattern_names.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

// A file-system (UTF-8) name from a UTF-8 literal.
std::string Fs(const char8_t* utf8) { return Utf8Bytes(utf8); }

// Adds to the folder fixture a TearDown that switches file faults off before the base one runs, so
// a test stopping between CrashAt and Off leaves no fault for the next test.
class PatternCommandsTest : public testing::PatternFolderTest {
 protected:
  void TearDown() override {
    file_faults::Off();
    testing::PatternFolderTest::TearDown();
  }
  // Writes a pattern file as a number line, a title line and the standard position body, each
  // ended by CRLF.
  void PutPattern(const fs::path& folder, const std::string& fileName, const std::string& number,
                  const std::string& title) {
    PutFile(folder / fileName, number + "\r\n" + title + "\r\n" + testing::StandardBody() + "\r\n");
  }
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const PatternListEntry& e : ListPatterns(ProgramFolder())) names.push_back(e.fileName);
    return names;
  }
};

// Only files ending in .pat, in any case, are listed: the .txt file, the leftover .pat.new and the
// directory named dir.pat are skipped. The number "7" sorts as "07", before the "99" files, which
// then order by title.
TEST_F(PatternCommandsTest, ListFindsPatternsInAnyCaseAndSortsByNumberThenTitle) {
  EXPECT_TRUE(ListPatterns(ProgramFolder()).empty());  // no folder yet

  const fs::path folder = PatternFolder("data", "KYOKUMEN");
  PutPattern(folder, "b.PAT", "99", "beta");
  PutPattern(folder, "a.pat", "99", "Alpha");
  PutPattern(folder, "hand.pat", "7", "zz made by hand");  // "07" before "99"
  PutPattern(folder, Fs(u8"矢倉 囲い.pat"), "99", "矢倉 囲い");
  PutPattern(folder, "notes.txt", "99", "not a pattern");
  PutPattern(folder, "a.pat.new", "99", "left by a failed save");
  fs::create_directory(folder / "dir.pat");

  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"hand.pat", "a.pat", "b.PAT", Fs(u8"矢倉 囲い.pat")}));
  const std::vector<PatternListEntry> listed = ListPatterns(ProgramFolder());
  EXPECT_EQ(listed[0].Title(), "zz made by hand");
  EXPECT_EQ(listed[3].Title(), "矢倉 囲い");
  // path is the folder joined with the file name, as a string.
  EXPECT_EQ(listed[3].path, (folder / Fs(u8"矢倉 囲い.pat")).string());
}

// The record keeps 30 title bytes, so the 30th is the lead byte of the first double-byte
// character, and Title() drops it.
TEST_F(PatternCommandsTest, ListTitleNeverEndsInHalfACharacter) {
  // 29 single bytes and a double-byte character: the record cuts it after its lead byte.
  PutPattern(PatternFolder(), "long.pat", "99", std::string(29, 'x') + "局面");
  const std::vector<PatternListEntry> listed = ListPatterns(ProgramFolder());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Title(), std::string(29, 'x'));
}

// A typed name loses surrounding spaces and any folder part before "/" or "\". Its last extension
// becomes .pat unless it already is .pat in any case, and the title is the name without its
// extension, in Shift-JIS. None of these names raises a question or a message.
TEST_F(PatternCommandsTest, SaveNameRules) {
  struct Case {
    const char8_t* typed;
    const char8_t* fileName;
    const char* title;  // Shift-JIS
  } cases[] = {
      {u8"矢倉", u8"矢倉.pat", "矢倉"},
      {u8"test.txt", u8"test.pat", "test"},
      {u8"a.PAT", u8"a.PAT", "a"},
      {u8"  two words  ", u8"two words.pat", "two words"},
      {u8"C:\\patterns\\y.pat", u8"y.pat", "y"},
      {u8"sub/dir/z", u8"z.pat", "z"},
      {u8"a.b.c", u8"a.b.pat", "a.b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Fs(c.typed));
    RecordedMessages messages;
    const std::optional<PatternSaveName> name =
        CheckPatternSaveName(Fs(c.typed), ProgramFolder(), messages);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fileName, Fs(c.fileName));
    EXPECT_EQ(name->title, c.title);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(messages.questions.empty());
  }
  // A name that is empty, only spaces, ends in a separator, or is ".." gets the same single
  // warning and no result.
  for (const char* typed : {"", "   ", "folder/", ".."}) {
    SCOPED_TRACE(typed);
    RecordedMessages messages;
    EXPECT_FALSE(CheckPatternSaveName(typed, ProgramFolder(), messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::kWarning);
    EXPECT_EQ(messages.shown[0].text, "\rファイル名が入力されていません！");
  }
}

TEST_F(PatternCommandsTest, SavingOverAnExistingNameAsksFirst) {
  const fs::path folder = PatternFolder();
  PutPattern(folder, "A.PAT", "99", "A");
  for (const bool answer : {false, true}) {
    RecordedMessages messages(answer);
    // "A.PAT" is found for the typed "a.pat", so the case-blind match asks first. The question
    // quotes the typed name, and the answer decides whether a name comes back.
    const std::optional<PatternSaveName> name = CheckPatternSaveName("a.pat", ProgramFolder(), messages);
    EXPECT_EQ(name.has_value(), answer);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0], "a.pat は既に存在します。\r\r上書きしますか？");
    EXPECT_EQ(messages.buttonsAsked[0], ConfirmButtons::kYesNo);
  }
  // The file differing only in case is replaced rather than joined by a twin.
  RecordedMessages messages;
  std::string body = testing::StandardBody();
  // Sets a piece character, and its owner character 81 places on, to '0', so the saved body
  // differs from the one already on disk.
  body[0] = '0';
  body[81] = '0';
  ASSERT_TRUE(SavePattern(ProgramFolder(), {"a", "a.pat"}, body, messages));
  // The save wrote into the existing A.PAT under its own name, with number 99 and the title from
  // the save name.
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"A.PAT"});
  EXPECT_EQ(FileBytes(folder / "A.PAT"), "99\r\na\r\n" + body + "\r\n");
}

// With no folder, saving makes DATA/Kyokumen. Once a lower-case data/kyokumen exists it is used
// instead, and no DATA folder appears; neither save shows a message.
TEST_F(PatternCommandsTest, SaveMakesTheFolderOrUsesItInAnyCase) {
  RecordedMessages messages;
  const std::string body = testing::StandardBody();
  ASSERT_TRUE(SavePattern(ProgramFolder(), {"矢倉", Fs(u8"矢倉.pat")}, body, messages));
  EXPECT_EQ(FileBytes(folder_ / "DATA" / "Kyokumen" / Fs(u8"矢倉.pat")), "99\r\n矢倉\r\n" + body + "\r\n");

  fs::remove_all(folder_ / "DATA");
  const fs::path lower = PatternFolder("data", "kyokumen");
  ASSERT_TRUE(SavePattern(ProgramFolder(), {"x", "x.pat"}, body, messages));
  EXPECT_TRUE(fs::exists(lower / "x.pat"));
  EXPECT_FALSE(fs::exists(folder_ / "DATA"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PatternCommandsTest, SaveFailuresShowTheWriteErrorAndKeepTheOldFile) {
  const std::string body = testing::StandardBody();
  const fs::path folder = PatternFolder();
  PutPattern(folder, "keep.pat", "99", "old");
  const std::string before = FileBytes(folder / "keep.pat");

  RecordedMessages messages;
  // A fault at the first file step makes the save fail. The old file's bytes stay as they were,
  // and the one message names its full path.
  file_faults::CrashAt(1);
  EXPECT_FALSE(SavePattern(ProgramFolder(), {"keep", "keep.pat"}, body, messages));
  file_faults::Off();
  EXPECT_EQ(FileBytes(folder / "keep.pat"), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, (folder / "keep.pat").string() + " 書込エラー！");

  // A file named DATA stands where the folder belongs.
  fs::remove_all(folder_ / "DATA");
  // Only the kind of this message is checked, not its text.
  PutFile(folder_ / "DATA", "not a folder");
  messages.shown.clear();
  EXPECT_FALSE(SavePattern(ProgramFolder(), {"x", "x.pat"}, body, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::kError);
}

TEST_F(PatternCommandsTest, DeleteRemovesTheFileOrSaysItCannot) {
  PutPattern(PatternFolder(), Fs(u8"振り 飛車.pat"), "99", "振り 飛車");
  std::vector<PatternListEntry> listed = ListPatterns(ProgramFolder());
  ASSERT_EQ(listed.size(), 1u);

  RecordedMessages messages;
  // With the fault, the delete fails with a warning naming the file, and the file is still listed.
  // Without it, the same listed entry deletes the file.
  file_faults::CrashAt(1);
  EXPECT_FALSE(DeletePattern(listed[0], messages));
  file_faults::Off();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::kWarning);
  EXPECT_EQ(messages.shown[0].text, "\r振り 飛車.pat は削除できません！");
  EXPECT_EQ(ListPatterns(ProgramFolder()).size(), 1u);

  EXPECT_TRUE(DeletePattern(listed[0], messages));
  EXPECT_TRUE(ListPatterns(ProgramFolder()).empty());
}

}  // namespace
}  // namespace sorvi
