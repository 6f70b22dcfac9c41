/*
 * Checks the start-up rules as plain functions. They cover where the program folder is, which
 * piece bitmap is used, which voice folder moves are read from, which mate-search depths are kept,
 * how windows off the screen are pulled back, and how replay speed maps to a delay. Only the
 * voice-folder test touches the disk, through TempFolder.
 */
#include "mainwindow/startup_rules.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

TEST(StartupRulesTest, ProgramFolderIsSorviHomeOrTheExecutablesFolder) {
  // An unset or empty home value falls back to the executable's folder. A given one gets a
  // trailing slash only if it lacks one, and a bare file name gives ./.
  EXPECT_EQ(ProgramFolder("/opt/sorvi/bin/SORVIWIN", nullptr), "/opt/sorvi/bin/");
  EXPECT_EQ(ProgramFolder("/opt/sorvi/bin/SORVIWIN", ""), "/opt/sorvi/bin/");
  EXPECT_EQ(ProgramFolder("/opt/sorvi/bin/SORVIWIN", "/home/u/shogi"), "/home/u/shogi/");
  EXPECT_EQ(ProgramFolder("/opt/sorvi/bin/SORVIWIN", "/home/u/shogi/"), "/home/u/shogi/");
  EXPECT_EQ(ProgramFolder("SORVIWIN", nullptr), "./");
}

TEST(StartupRulesTest, PieceSetFollowsTheScreenAndOldNames) {
  struct Case {
    const char* stored;
    int screenHeight;
    const char* expected;
  };
  // With an empty name the screen height decides, and 600 is the first height that gives the L
  // set. Old names such as koma1.bmp and KOMA2.BMP map to the set 1 files shown, and a current
  // name is kept.
  const Case cases[] = {
      {"", 599, "KOMA1S.BMP"},           {"", 600, "KOMA1L.BMP"},
      {"koma1.bmp", 480, "KOMA1L.BMP"},  {"KOMA2.BMP", 1080, "KOMA1S.BMP"},
      {"KOMA3E.BMP", 480, "KOMA3E.BMP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveKoma(c.stored, c.screenHeight), c.expected) << c.stored;
  }
}

TEST(StartupRulesTest, VoiceFolderIsDetectedAndCheckedFor11Wav) {
  {
    TempFolder program;
    program.Write("wav2/VOLQUEN.WAV", "x");
    program.Write("wav2/11.WAV", "x");
    // With no stored type the set is found from volquen.wav, whatever the case of the folder and
    // file names, and its number 2 becomes the type.
    const VoiceChoice voice = ChooseVoiceFolder(0, program.Folder());
    EXPECT_EQ(voice.voiceType, 2);
    EXPECT_EQ(voice.soundFolder, program.File("wav2") + "/");
    EXPECT_FALSE(voice.readingOff);
  }
  {
    TempFolder program;  // a set without 11.wav cannot read moves
    program.Write("WAV1/volquen.wav", "x");
    const VoiceChoice voice = ChooseVoiceFolder(0, program.Folder());
    // Without 11.wav the type falls back to 0, the sound folder becomes the program folder itself,
    // and reading is turned off.
    EXPECT_EQ(voice.voiceType, 0);
    EXPECT_EQ(voice.soundFolder, program.Folder());
    EXPECT_TRUE(voice.readingOff);
  }
  {
    TempFolder program;  // a stored type is used without looking for volquen.wav
    program.Write("WAV3/11.wav", "x");
    // A stored type is kept when its folder has 11.wav and reset to 0 when it does not. With 0
    // stored and no volquen.wav, no set is found.
    EXPECT_EQ(ChooseVoiceFolder(3, program.Folder()).voiceType, 3);
    EXPECT_EQ(ChooseVoiceFolder(1, program.Folder()).voiceType, 0);
    EXPECT_EQ(ChooseVoiceFolder(0, program.Folder()).voiceType, 0);
  }
}

TEST(StartupRulesTest, MateDepthKeepsOnlyTheOfferedValues) {
  // Depths not offered become 11, while 0, meaning no limit, is kept. For example 10, 23, 63 and
  // -9 all give 11.
  const std::pair<int, int> cases[] = {{9, 9},   {10, 11}, {11, 11}, {13, 13}, {15, 15}, {17, 17},
                                       {23, 11}, {61, 61}, {63, 11}, {0, 0},   {-9, 11}};
  for (auto [stored, expected] : cases) EXPECT_EQ(NormalizeTumeTesu(stored), expected) << stored;
  // Old settings keep their rows; the longer limits and "no limit" come after them.
  EXPECT_EQ(TumeTesuIndex(15), 3);
  EXPECT_EQ(TumeTesuIndex(10), 1);
  EXPECT_EQ(TumeTesuOfIndex(0), 9);
  EXPECT_EQ(TumeTesuOfIndex(TumeTesuIndex(61)), 61);
  EXPECT_EQ(TumeTesuOfIndex(11), 0);
  EXPECT_EQ(TumeTesuIndex(0), 11);
}

TEST(StartupRulesTest, WindowsOffTheScreenAreBroughtBack) {
  FormSettings form;
  form.left = 5000;
  form.top = 728;  // 768 − 40: still on the screen
  form.comLeft = 985;
  form.comTop = 729;
  ClampWindowPositions(form, 1024, 768);
  // A coordinate beyond size − 40 is moved to size − 250. So 5000 becomes 1024 − 250 = 774, a top
  // of 728 (768 − 40) stays, and 729 becomes 518. ClampToScreen(984, 1024) keeps 984 for the same
  // reason.
  EXPECT_EQ(form.left, 774);
  EXPECT_EQ(form.top, 728);
  EXPECT_EQ(form.comLeft, 774);
  EXPECT_EQ(form.comTop, 518);
  form.top = 729;
  ClampWindowPositions(form, 1024, 768);
  EXPECT_EQ(form.top, 518);
  EXPECT_EQ(ClampToScreen(984, 1024), 984);
}

TEST(StartupRulesTest, ReplayIntervalTable) {
  // Speeds 1 to 6 step by 300 ms, and 7 to 12 jump to whole seconds. Speeds outside 1 to 12 clamp
  // to the nearest end.
  const int expected[] = {300, 600, 900, 1200, 1500, 1800, 5000, 10000, 15000, 20000, 30000, 40000};
  for (int speed = 1; speed <= 12; ++speed) {
    EXPECT_EQ(ReplayIntervalMs(speed), expected[speed - 1]) << speed;
  }
  EXPECT_EQ(ReplayIntervalMs(0), 300);
  EXPECT_EQ(ReplayIntervalMs(99), 40000);
  // Whole seconds are labelled without a decimal; others show one decimal place.
  EXPECT_EQ(ReplayIntervalLabel(3), "(0.9秒)");
  EXPECT_EQ(ReplayIntervalLabel(4), "(1.2秒)");
  EXPECT_EQ(ReplayIntervalLabel(7), "(5秒)");
  EXPECT_EQ(ReplayIntervalLabel(12), "(40秒)");
}

}  // namespace
}  // namespace sorvi
