// 外字登録 of the settings menu offscreen: enabled, and installing the program folder's
// marks font into the user's fonts folder, a second time with nothing to do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>

#include "fontreg/marks_font_install.h"
#include "mainwindow/close_query.h"
#include "mainwindow/ui/main_menus.h"
#include "mainwindow/ui/main_window_marks_font.h"
#include "model/sjis.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;

// Answers No to every question and keeps its text; the test requires that no question is asked at
// all.
class ScriptedQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons, const std::string& text) override {
    asked.push_back(text);
    return Answer::kNo;
  }
  std::vector<std::string> asked;
};

class MarksFontCommandTest : public testing::TempFolderTest {};

TEST_F(MarksFontCommandTest, SettingsMenuItemInstallsForTheUser) {
  const fs::path program = folder_ / "program";
  fs::create_directories(program);
  fs::copy_file(std::string(SORVI_PROGRAM_FOLDER) + kMarksFontFile, program / kMarksFontFile);
  const fs::path data = folder_ / "data";
  // Pointing XDG_DATA_HOME into the temporary folder makes the install land in data/fonts there
  // instead of in the user's own fonts.
  ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  // fc-cache, where it exists, keeps its cache of the folder there too.
  ASSERT_EQ(setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1), 0);

  QMenuBar bar;
  MainMenus menus = BuildMainMenus(&bar);
  RecordedMessages messages;
  ScriptedQuestions questions;
  // The program folder is passed as a string ending in a slash, as the menu command receives it.
  ConnectMarksFont(menus.settings, program.string() + "/", messages, questions);
  QAction* item = menus.settings->findChild<QAction*>(QString::fromLatin1(kMarksFontItem));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), QString::fromUtf8(u8"外字登録(&G)"));

  // The first trigger copies the font and reports success with one information message, leaving
  // the program folder's copy in place.
  item->trigger();
  EXPECT_TRUE(fs::exists(data / "fonts" / kMarksFontFile));
  EXPECT_TRUE(fs::exists(program / kMarksFontFile));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::kInformation);
  item->trigger();
  ASSERT_EQ(messages.shown.size(), 2u);
  // The second trigger finds the same font. Its message must begin with the Shift-JIS text saying
  // the font is already registered, since rfind at position 0 tests for a prefix.
  EXPECT_EQ(messages.shown[1].text.rfind(Utf8ToSjisLossy(u8"外字は既に登録されています。"), 0), 0u);
  EXPECT_TRUE(questions.asked.empty());
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace sorvi

// The QApplication must exist before the tests build any menus.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
