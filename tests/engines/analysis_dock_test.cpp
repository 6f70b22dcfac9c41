// The pane 検討 against the stand-in engine (offscreen): the first evaluation arrives
// quickly, positions stepped through fast never queue searches (each new position is
// preceded by stop and the old search's bestmove), a click plays a variation, and a
// failing engine is reported without hanging the window.
#include "engines/ui/analysis_dock.h"
#include "engines/engine_registry.h"
#include "engines/ui/eval_graph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace sorvi {
namespace {

// SORVI_ENGINE_TEST_DIR is given at build time, and the script file name is appended to it.
const QString kFake = QStringLiteral(SORVI_ENGINE_TEST_DIR "/fake_engine.py");
// Putting the process id in the name keeps parallel test runs from sharing one log.
const std::string kLog = "/tmp/sorvi_fake_engine_dock_" + std::to_string(getpid()) + ".log";

// Reads the log line by line. A missing log gives an empty list.
std::vector<std::string> LoggedCommands() {
  std::ifstream in(kLog);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalysisDock, FollowsPositionsStoppingEachSearchFirst) {
  // Removes an earlier log so that only this run's commands are counted.
  std::remove(kLog.c_str());
  // Set before Start so the engine process inherits it. The 1 overwrites any value already set.
  setenv("FAKE_ENGINE_LOG", kLog.c_str(), 1);
  AnalysisDock dock;
  dock.SetEnginePath(kFake);
  dock.Follow("position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  QElapsedTimer clock;
  clock.start();
  dock.Start();
  // Waits up to 5 s for two variation lines to arrive.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.Lines()->count() == 2; }, 5000));
  // The first evaluation must come within 3 s of Start.
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_EQ(dock.EvaluationText(), QString::fromUtf8(u8"評価値 +42"));
  EXPECT_TRUE(dock.Lines()->item(0)->text().contains(QString::fromUtf8(u8"▲７六歩△３四歩▲２六歩")));

  // Gote to move: the pane turns the engine's +42 to sente's -42.
  dock.Follow("position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2");
  // Three positions are followed in quick succession, and the last is the same gote-to-move
  // position as the first of them.
  dock.Follow("position sfen lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3");
  dock.Follow("position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2");
  // The pane must settle on the last position, where gote is to move, and show -42 from sente's
  // side.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.EvaluationText().contains(QStringLiteral("-42")); }, 5000));

  QSignalSpy played(&dock, &AnalysisDock::variationPlayed);
  Q_EMIT dock.Lines()->itemClicked(dock.Lines()->item(1));
  ASSERT_EQ(played.count(), 0);  // 2g2f is not gote's move: nothing to play
  dock.Stop();
  EXPECT_FALSE(dock.Thinking());

  // Every go after the first waits for the stop and bestmove of the one before.
  const std::vector<std::string> sent = LoggedCommands();
  // Counts each go up and each stop down. A go sent while the count is above zero means two
  // searches overlapped.
  int searching = 0;
  for (const std::string& line : sent) {
    if (line.starts_with("go")) {
      EXPECT_EQ(searching, 0) << "a search was started over another";
      ++searching;
    } else if (line == "stop") {
      --searching;
    }
  }
  // Clears the variable and the log so later tests start without them.
  unsetenv("FAKE_ENGINE_LOG");
  std::remove(kLog.c_str());
}

TEST(AnalysisDock, ClickedVariationGivesItsMoveCodes) {
  AnalysisDock dock;
  dock.SetEnginePath(kFake);
  dock.Follow("position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  dock.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.Lines()->count() == 2; }, 5000));
  QSignalSpy played(&dock, &AnalysisDock::variationPlayed);
  Q_EMIT dock.Lines()->itemClicked(dock.Lines()->item(0));
  ASSERT_EQ(played.count(), 1);
  // One string for each move of the clicked line, three here.
  EXPECT_EQ(played.at(0).at(0).toStringList(),
            (QStringList{QStringLiteral("7776 "), QStringLiteral("3334 "), QStringLiteral("2726 ")}));
  dock.Stop();
}

TEST(AnalysisDock, AFailingEngineIsReportedAndTheWindowGoesOn) {
  AnalysisDock dock;
  // A path that doesn't exist fails on Start, so the dock isn't thinking right afterwards.
  dock.SetEnginePath(QStringLiteral("/nonexistent/engine"));
  dock.Start();
  EXPECT_FALSE(dock.Thinking());
  // A program that ends at once instead of answering usi.
  dock.SetEnginePath(QStringLiteral("/bin/true"));
  dock.Follow("position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  dock.Start();
  // The program ends without answering, and the dock must notice and stop thinking within 5 s.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dock.Thinking(); }, 5000));
}

TEST(AnalysisDock, AnalysesAGameIntoTheGraphAndAClickPicksAMove) {
  AnalysisDock dock;
  dock.resize(400, 600);
  dock.SetEnginePath(kFake);
  // The game is the start position followed by four moves, one graph value for each move.
  dock.SetGameProvider([] {
    return std::optional<GameToAnalyse>(
        GameToAnalyse{"position startpos", {"7g7f", "3c3d", "2g2f", "8c8d"}});
  });
  QSignalSpy finished(&dock, &AnalysisDock::analysisFinished);
  dock.AnalyseGame();
  EXPECT_TRUE(dock.Analysing());
  // The game analysis runs without blocking and reports through analysisFinished. The test waits
  // up to 10 s.
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(dock.Analysing());
  ASSERT_TRUE(dock.LastAnalysis().error.empty()) << dock.LastAnalysis().error;
  // The stand-in rates every position +42 for the side to move: sente's view alternates.
  EXPECT_EQ(dock.Graph()->Values(), (std::vector<int>{-42, 42, -42, 42}));
  // The graph is shown first so that it has its size and takes the click.
  dock.show();
  QSignalSpy picked(&dock, &AnalysisDock::plyClicked);
  EvalGraph* graph = dock.Graph();
  // A click near the right edge of the graph picks the last move, ply 4.
  QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(graph->width() - 2, graph->height() / 2));
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked.at(0).at(0).toInt(), 4);
}

TEST(AnalysisDock, TheEngineGivesASecondOpinionOnAMate) {
  AnalysisDock dock;
  dock.SetEnginePath(kFake);
  // In this position sente has a gold in hand.
  dock.Follow("position sfen 8k/9/8P/9/9/9/9/9/K8 b G 1");
  dock.AskForMate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dock.Analysing(); }, 5000));
  // The status text is written into the failure message so that a wrong status can be seen.
  EXPECT_TRUE(dock.StatusText().startsWith(QString::fromUtf8(u8"詰みあり"))) << dock.StatusText().toStdString();
  ASSERT_EQ(dock.Lines()->count(), 1);
  EXPECT_EQ(dock.Lines()->item(0)->text(), QString::fromUtf8(u8"▲１二金"));
}

TEST(AnalysisDock, AnEngineStartedIsRegisteredWithItsName) {
  // The settings file is named with the process id and removed first, so the test starts with no
  // registered engines.
  const std::string ini = "/tmp/sorvi_engines_dock_" + std::to_string(getpid()) + ".ini";
  std::remove(ini.c_str());
  AnalysisDock dock;
  dock.SetEngineSettingsFile(ini);
  dock.SetEnginePath(kFake);
  dock.Follow("position startpos");
  dock.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock.Lines()->count() > 0; }, 5000));
  dock.Stop();
  // After one run the file holds a single entry, with the name the engine reported and the path it
  // was started from.
  const std::vector<EngineRegistration> engines = LoadEngines(ini);
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engines[0].name, "Fake Engine 1.0");
  EXPECT_EQ(engines[0].path, kFake.toStdString());
  // A new dock reading the same file starts with that engine's path.
  AnalysisDock again;
  again.SetEngineSettingsFile(ini);
  EXPECT_EQ(again.EnginePath(), kFake);
  std::remove(ini.c_str());
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // The QApplication must exist before any widget is built, and it is created before gtest parses
  // the arguments.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
