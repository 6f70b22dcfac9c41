// The window 次の一手 (局面統計) on a small database (offscreen): it follows positions,
// never blocks while it scans, sorts and fills its rows, reports clicks, builds the
// position index in the background and then answers from it.
#include "explorer/ui/explorer_dock.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "explorer/position_index.h"
#include "explorer_test_support.h"

namespace sorvi {
namespace {

constexpr const char* kStart = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

ExplorerPosition Sfen(const char* text) { return *ParseSfenPosition(text).position; }

class ExplorerDockTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    std::vector<testing::ExplorerGame> games(5);
    const char* first[] = {"7776 ", "7776 ", "2726 ", "2726 ", "5958 "};
    const int results[] = {1, 2, 1, 1, 3};
    for (int i = 0; i < 5; ++i) {
      games[i].codes = {first[i], "3334 "};
      games[i].result = results[i];
      games[i].sentePlayer = 1 + i % 2;
      games[i].year = 2000 + i;
    }
    testing::StoreExplorerGames(Idx(), games);
  }
  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < dock_.Moves()->rowCount(); ++row) {
      texts << dock_.Moves()->item(row, column)->text();
    }
    return texts;
  }
  ExplorerDock dock_;
};

TEST_F(ExplorerDockTest, FollowsThePositionAndReportsClicks) {
  dock_.show();
  dock_.Follow(Sfen(kStart), 0, Idx());
  ASSERT_TRUE(dock_.WaitForScan(10000));
  // Equal numbers of games: the better score for sente first (2g2f won both).
  EXPECT_EQ(Column(0), (QStringList{QString::fromUtf8(u8"▲２六歩"), QString::fromUtf8(u8"▲７六歩"),
                                    QString::fromUtf8(u8"▲５八玉")}));
  EXPECT_EQ(Column(1), (QStringList{"2", "2", "1"}));
  EXPECT_EQ(Column(2).first(), QString("2 (100%)"));
  EXPECT_EQ(Column(6).first(), QString("2003/04/01"));

  QSignalSpy played(&dock_, &ExplorerDock::movePlayed);
  QSignalSpy listed(&dock_, &ExplorerDock::gamesRequested);
  const QPoint second = dock_.Moves()->visualItemRect(dock_.Moves()->item(1, 0)).center();
  QTest::mouseClick(dock_.Moves()->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(played.count(), 0) << "a double click may still follow";
  QTRY_COMPARE(played.count(), 1);
  EXPECT_EQ(played.at(0).at(0).toString(), QString("7776 "));
  dock_.findChild<QPushButton*>()->click();
  ASSERT_EQ(listed.count(), 1);
  EXPECT_EQ(listed.at(0).at(0).value<ExplorerGames>().numbers, (std::vector<std::int32_t>{1, 2}));
  // A double click lists without playing.
  QTest::mouseClick(dock_.Moves()->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(dock_.Moves()->viewport(), Qt::LeftButton, {}, second);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  EXPECT_EQ(played.count(), 1);
  ASSERT_EQ(listed.count(), 2);
  // With no row chosen the button lists the games of every move.
  dock_.Moves()->setCurrentCell(-1, -1);
  dock_.findChild<QPushButton*>()->click();
  ASSERT_EQ(listed.count(), 3);
  EXPECT_EQ(listed.at(2).at(0).value<ExplorerGames>().numbers,
            (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  // Gote to move after 7g7f; the same position again starts nothing.
  dock_.Follow(Sfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2"), 0, Idx());
  ASSERT_TRUE(dock_.WaitForScan(10000));
  EXPECT_EQ(Column(0), QStringList{QString::fromUtf8(u8"△３四歩")});
  EXPECT_EQ(Column(3), QStringList{QString("1 (50%)")});
}

TEST_F(ExplorerDockTest, BuildsTheIndexAndThenAnswersFromIt) {
  dock_.Follow(Sfen(kStart), 0, Idx());
  ASSERT_TRUE(dock_.WaitForScan(10000));
  EXPECT_FALSE(dock_.AnsweredByIndex()) << "no index yet: the scan answers";
  ASSERT_TRUE(dock_.WaitForIndex(20000));
  EXPECT_TRUE(std::filesystem::exists(PositionIndexPath(Idx())));
  dock_.Follow(Sfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2"), 0, Idx());
  ASSERT_TRUE(dock_.WaitForScan(10000));
  EXPECT_TRUE(dock_.AnsweredByIndex());
  EXPECT_EQ(dock_.Moves()->rowCount(), 1);
  // Another ply limit is scanned.
  dock_.SetPlyLimit(1);
  ASSERT_TRUE(dock_.WaitForScan(10000));
  EXPECT_FALSE(dock_.AnsweredByIndex());
  EXPECT_EQ(dock_.Moves()->rowCount(), 0);
}

TEST_F(ExplorerDockTest, NoDatabaseAndUnreadableDatabase) {
  dock_.Follow(Sfen(kStart), 0, "");
  EXPECT_TRUE(dock_.WaitForScan(1000));
  EXPECT_EQ(dock_.Moves()->rowCount(), 0);
  dock_.Follow(Sfen(kStart), 0, File("missing.idx").string());
  ASSERT_TRUE(dock_.WaitForScan(10000));
  EXPECT_FALSE(dock_.Table().has_value());
  dock_.WaitForIndex(10000);
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
