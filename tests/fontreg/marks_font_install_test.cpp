// Installing the marks font for the current user in temporary folders: the first copy,
// a second run with nothing to do, a different installed font replaced only after yes,
// a missing font, failed writes; and the code points the diagrams' external characters
// become, which the font must hold.
#include "fontreg/marks_font_install.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "database/file_faults.h"
#include "model/sjis.h"
#include "printing/diagram_texts.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Messages are Shift-JIS, so paths are converted the same lossy way before they are compared.
std::string Sj(const fs::path& path) { return Utf8ToSjisLossy(path.string()); }

class ScriptedQuestions : public Questions {
 public:
  // Every question asked must be a yes/no warning; the scripted answer is returned each time.
  explicit ScriptedQuestions(Answer answer = Answer::kYes) : answer_(answer) {}
  Answer Ask(MessageKind kind, Buttons buttons, const std::string& text) override {
    EXPECT_EQ(kind, MessageKind::kWarning);
    EXPECT_EQ(buttons, Buttons::kYesNo);
    asked.push_back(text);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  Answer answer_;
};

class MarksFontInstallTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    program_ = folder_ / "program folder";
    fonts_ = folder_ / "home/.local/share/fonts";
    WriteAll(program_ / kMarksFontFile, font_);
  }
  void TearDown() override {
    file_faults::Off();
    TempFolderTest::TearDown();
  }

  // Each call uses its own ScriptedQuestions and keeps the questions in asked_. The refresh
  // callback records the folder instead of running fc-cache.
  MarksFontInstall Install(RecordedMessages& messages, Answer answer = Answer::kYes) {
    ScriptedQuestions questions(answer);
    const MarksFontInstall outcome =
        InstallMarksFont(program_, fonts_, messages, questions,
                         [this](const fs::path& folder) { refreshed_.push_back(folder); });
    asked_ = questions.asked;
    return outcome;
  }
  fs::path Installed() const { return fonts_ / kMarksFontFile; }

  // The length 21 is given explicitly so the bytes after the NUL are kept, which shows the copy is
  // binary and whole.
  const std::string font_ = std::string("font bytes\0with a NUL", 21);
  fs::path program_;
  fs::path fonts_;
  std::vector<fs::path> refreshed_;
  std::vector<std::string> asked_;  // by the last Install
};

TEST_F(MarksFontInstallTest, FirstRunCopiesTheFontAndRefreshesTheCache) {
  RecordedMessages messages;
  EXPECT_EQ(Install(messages), MarksFontInstall::kInstalled);
  EXPECT_EQ(ReadAll(Installed()), ReadAll(program_ / kMarksFontFile));
  EXPECT_TRUE(fs::exists(program_ / kMarksFontFile)) << "copied, not moved";
  EXPECT_EQ(refreshed_, std::vector<fs::path>{fonts_});
  EXPECT_TRUE(asked_.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::kInformation);
  EXPECT_EQ(messages.shown[0].text, "外字の登録は正常に終了しました。\r\"" + Sj(Installed()) +
                                        "\"\rに外字ファイルをコピーしました。");
  // Only the font itself may remain in the fonts folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(fonts_), fs::directory_iterator()), 1)
      << "no temporary file is left beside the font";
}

TEST_F(MarksFontInstallTest, SecondRunFindsTheSameFontAndChangesNothing) {
  RecordedMessages first;
  ASSERT_EQ(Install(first), MarksFontInstall::kInstalled);
  const auto written = fs::last_write_time(Installed());
  refreshed_.clear();

  RecordedMessages second;
  // No is the scripted answer, but no question may come, because the installed bytes are equal.
  EXPECT_EQ(Install(second, Answer::kNo), MarksFontInstall::kUnchanged);
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(refreshed_.empty());
  // An unchanged write time shows the file was not rewritten.
  EXPECT_EQ(fs::last_write_time(Installed()), written);
  ASSERT_EQ(second.shown.size(), 1u);
  EXPECT_EQ(second.shown[0].text, "外字は既に登録されています。\r\"" + Sj(Installed()) + "\"");
}

TEST_F(MarksFontInstallTest, DifferentInstalledFontIsReplacedOnlyAfterYes) {
  struct Case {
    Answer answer;
    MarksFontInstall outcome;
    std::string installedAfter;
    std::string message;
  };
  const std::string old = "an older font";
  const Case cases[] = {
      {Answer::kNo, MarksFontInstall::kDeclined, old, "外字の登録を中止しました"},
      {Answer::kYes, MarksFontInstall::kReplaced, font_,
       "外字の登録は正常に終了しました。\r\"" + Sj(Installed()) +
           "\"\rに外字ファイルをコピーしました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Each case starts from the older font. No keeps it and refreshes nothing, while Yes replaces
    // it and refreshes once.
    WriteAll(Installed(), old);
    refreshed_.clear();
    RecordedMessages messages;
    EXPECT_EQ(Install(messages, c.answer), c.outcome);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "\"" + Sj(fonts_) + "\"には既に\r\"" + Sj(Installed()) +
                             "\" が設定されています。\r\r\"" + Sj(program_ / kMarksFontFile) +
                             "\" を再設定してよろしいですか？");
    EXPECT_EQ(ReadAll(Installed()), c.installedAfter);
    EXPECT_EQ(refreshed_.size(), c.answer == Answer::kYes ? 1u : 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
  }
}

TEST_F(MarksFontInstallTest, MissingFontIsReportedAndNothingIsInstalled) {
  fs::remove(program_ / kMarksFontFile);
  RecordedMessages messages;
  EXPECT_EQ(Install(messages), MarksFontInstall::kMissing);
  EXPECT_FALSE(fs::exists(fonts_));
  EXPECT_TRUE(refreshed_.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::kInformation);
  EXPECT_EQ(messages.shown[0].text, "外字ファイルが見つかりません");
}

TEST_F(MarksFontInstallTest, FailuresAreReportedAsFailed) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    // When set, an empty path is passed instead of the fonts folder.
    bool noFontsFolder = false;
  };
  const Case cases[] = {
      {"no fonts folder", [] {}, true},
      {"the fonts folder is a file", [this] { WriteAll(fonts_, "not a folder"); }},
      {"the font's place is a folder", [this] { fs::create_directories(Installed()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the whole home tree lets each case prepare its own broken state from nothing.
    fs::remove_all(folder_ / "home");
    c.prepare();
    refreshed_.clear();
    RecordedMessages messages;
    ScriptedQuestions questions;
    const MarksFontInstall outcome =
        InstallMarksFont(program_, c.noFontsFolder ? fs::path() : fonts_, messages, questions,
                         [this](const fs::path& folder) { refreshed_.push_back(folder); });
    EXPECT_EQ(outcome, MarksFontInstall::kFailed);
    EXPECT_TRUE(refreshed_.empty());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, MessageKind::kWarning);
    EXPECT_EQ(messages.shown.back().text, "外字登録に失敗しました！");
  }
}

// A crash at any point of the replacement leaves the old font or the new one, whole.
TEST_F(MarksFontInstallTest, CrashDuringReplacementLeavesOneWholeFont) {
  const std::string old = "an older font";
  const std::string& fresh = font_;
  WriteAll(Installed(), old);
  {
    RecordedMessages messages;
    // Crashing at a count far beyond what one install reaches lets the run finish while
    // file_faults counts its changes.
    file_faults::CrashAt(1000000);
    ASSERT_EQ(Install(messages), MarksFontInstall::kReplaced);
  }
  const std::uint64_t changes = file_faults::Counted();
  ASSERT_GT(changes, 1u);
  // Then crashes at each change point in turn, starting each time from the older font on disk.
  for (std::uint64_t n = 1; n <= changes; ++n) {
    SCOPED_TRACE(n);
    file_faults::Off();
    WriteAll(Installed(), old);
    RecordedMessages messages;
    file_faults::CrashAt(n);
    const MarksFontInstall outcome = Install(messages);
    file_faults::Off();
    const std::string installed = ReadAll(Installed());
    EXPECT_TRUE(installed == old || installed == fresh);
    // The install must report kReplaced exactly when the new font is whole on disk.
    EXPECT_EQ(outcome == MarksFontInstall::kReplaced, installed == fresh);
  }
}

TEST(UserFontsFolderTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME is used only when it is absolute; otherwise an absolute HOME gives
  // .local/share/fonts, and otherwise the result is empty. For example, "relative/data" with
  // "/home/u" yields "/home/u/.local/share/fonts".
  const Case cases[] = {
      {"/data/u", "/home/u", "/data/u/fonts"},
      {nullptr, "/home/u", "/home/u/.local/share/fonts"},
      {"", "/home/u", "/home/u/.local/share/fonts"},
      {"relative/data", "/home/u", "/home/u/.local/share/fonts"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
      {"/data/u", nullptr, "/data/u/fonts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(UserFontsFolder(c.xdg, c.home), fs::path(c.expected));
  }
}

// The marks of a title become user-defined Shift-JIS codes, and those the private-use
// code points that the marks font holds.
TEST(MarksCodePointsTest, ExternalMarksReachThePrivateUseCodePoints) {
  struct Case {
    const char* mark;
    const char* sjis;
    char32_t codePoint;
  };
  const Case cases[] = {
      {"▲", "\xF0\x5A", U'\uE01A'},
      {"▽", "\xF0\x5B", U'\uE01B'},
      {"▼", "\xF0\x5C", U'\uE01C'},
      {"△", "\xF0\x5D", U'\uE01D'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sjis);
    const std::string external = WithExternalSideMarks(c.mark);
    EXPECT_EQ(external, c.sjis);
    const std::string utf8 = SjisToUtf8(external);
    // Builds the three-byte UTF-8 form by hand, which holds for code points from U+0800 to U+FFFF.
    // For example, U+E01A gives EE 80 9A.
    const std::string expected = {static_cast<char>(0xE0 | (c.codePoint >> 12)),
                                  static_cast<char>(0x80 | ((c.codePoint >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (c.codePoint & 0x3F))};
    EXPECT_EQ(utf8, expected);
    // Converting back with the strict converter must yield the same two Shift-JIS bytes.
    EXPECT_EQ(Utf8ToSjis(utf8), std::optional<std::string>(c.sjis)) << "round trip";
  }
}

}  // namespace
}  // namespace sorvi
