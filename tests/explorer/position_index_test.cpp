/*
 * Compares the prebuilt position index with the next-move scan on the same database: wherever the
 * index answers, it must give the same counts, ended games, game numbers and newest dates, though
 * it may decline to answer. The fixture stores 150 generated games before each test, and
 * BuildPositionIndex writes the index file that PositionIndex::Open then reads. Further tests show
 * that Open refuses an index that is damaged or no longer matches the database files, and that the
 * slots the scan records for each game agree with what ExplorerGameList works out on its own.
 */
#include "explorer/position_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "explorer/explorer_game_list.h"
#include "explorer/next_move_scan.h"
#include "explorer_test_support.h"

namespace sorvi {
namespace {

using testing::CountsOf;
using testing::ExplorerGame;

class PositionIndexTest : public testing::DatabaseFolder {
 protected:
  // Generated when the fixture is constructed and stored into the database by SetUp.
  std::vector<ExplorerGame> games_ = testing::GeneratedGames(150, 23);
  void SetUp() override {
    DatabaseFolder::SetUp();
    testing::StoreExplorerGames(Idx(), games_);
  }
};

TEST_F(PositionIndexTest, AgreesWithTheScanOnEveryPositionReachedAndOthers) {
  int percent = -1;
  // The progress callback must never go backwards, and must end at 100.
  ASSERT_TRUE(BuildPositionIndex(Idx(), nullptr, [&percent](int p) {
    EXPECT_GE(p, percent);
    percent = p;
  }));
  EXPECT_EQ(percent, 100);
  std::optional<PositionIndex> index = PositionIndex::Open(Idx());
  ASSERT_TRUE(index.has_value());
  // A freshly built index matches the database it was built from.
  EXPECT_TRUE(index->Current());
  std::vector<ExplorerPosition> targets;
  for (const ExplorerGame& g : games_) {
    for (const testing::ReplayedPosition& r : testing::ReplayGame(g)) targets.push_back(r.position);
  }
  // Positions no game reaches: the kings swapped, a side to move changed.
  for (std::size_t i = 0; i < 20; ++i) {
    ExplorerPosition p = targets[i * 7 % targets.size()];
    // Flipping the side to move gives positions that are reached only with the other side to move,
    // if at all.
    p.toMove = p.toMove == 1 ? 2 : 1;
    targets.push_back(p);
  }
  int answered = 0;
  for (const ExplorerPosition& p : targets) {
    // Each target is asked once without a handicap filter and once restricted to handicap index 1.
    for (const std::optional<int> handicap : {std::optional<int>(), std::optional<int>(1)}) {
      ExplorerQuery query;
      query.position = p;
      query.handicapIndex = handicap;
      const std::optional<NextMoveTable> scanned = ScanNextMoves(Idx(), query);
      const std::optional<NextMoveTable> indexed = index->Query(query);
      ASSERT_TRUE(scanned.has_value());
      if (!indexed) continue;  // the index may decline; it may never differ
      ++answered;
      ASSERT_EQ(CountsOf(*indexed), CountsOf(*scanned));
      ASSERT_EQ(indexed->endedGames, scanned->endedGames);
      // Line by line, the game numbers and newest dates must match as well, in the scan's order.
      for (std::size_t i = 0; i < scanned->lines.size(); ++i) {
        EXPECT_EQ(indexed->lines[i].gameNumbers, scanned->lines[i].gameNumbers);
        EXPECT_EQ(indexed->lines[i].newestDate, scanned->lines[i].newestDate);
      }
    }
  }
  // Two queries are made per target, so the index must answer more than half of all queries.
  EXPECT_GT(answered, static_cast<int>(targets.size()));
  // Another ply limit is the scan's.
  ExplorerQuery shorter;
  shorter.position = targets.front();
  shorter.plyLimit = 10;
  // A ply limit other than the one the index was built for makes Query decline.
  EXPECT_FALSE(index->Query(shorter).has_value());
}

TEST_F(PositionIndexTest, AStaleOrDamagedIndexIsRefused) {
  ASSERT_TRUE(BuildPositionIndex(Idx()));
  const std::filesystem::path file = PositionIndexPath(Idx());
  ASSERT_TRUE(std::filesystem::exists(file));
  const testing::Bytes good = testing::ReadAll(file);
  // The build writes to a file beside the index and renames it, so no ".new" file may remain.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "written beside and renamed";

  const struct {
    const char* what;
    std::function<void(testing::Bytes&)> damage;
  } kDamage[] = {
      {"cut short", [](testing::Bytes& b) { b.resize(b.size() - 1); }},
      {"another magic", [](testing::Bytes& b) { b[0] = 'X'; }},
      {"another version", [](testing::Bytes& b) { b[4] = 9; }},
      {"a directory that goes down", [](testing::Bytes& b) { b[128 + 4] = 0xFF; }},
  };
  // Each kind of damage is applied to a fresh copy of the good bytes, and any one of them must
  // make Open fail.
  for (const auto& d : kDamage) {
    SCOPED_TRACE(d.what);
    testing::Bytes bytes = good;
    d.damage(bytes);
    testing::WriteAll(file, bytes);
    EXPECT_FALSE(PositionIndex::Open(Idx()).has_value());
  }
  // Rewriting the index file with its own bytes does not make it stale, because Open checks it
  // against the database's files.
  testing::WriteAll(file, good);
  std::optional<PositionIndex> index = PositionIndex::Open(Idx());
  ASSERT_TRUE(index.has_value()) << "the stamps of the database are kept as they were";

  // A game appended: the index no longer describes the database.
  {
    RecordedMessages messages;
    // Appending a one-move game through StoreGame changes the database under the open index.
    const EncodedMoves encoded = EncodeMoves(testing::MakeGame(0, {"7776 "}));
    IndexRecord record;
    ASSERT_TRUE(StoreGame(Idx(), DatabaseKind::kPlain, record, encoded.slots, kAppendGame, false,
                          messages));
  }
  // The index already open now reports that it is out of date, a new Open refuses it, and only a
  // rebuild lets it open again.
  EXPECT_FALSE(index->Current());
  EXPECT_FALSE(PositionIndex::Open(Idx()).has_value());
  ASSERT_TRUE(BuildPositionIndex(Idx()));
  EXPECT_TRUE(PositionIndex::Open(Idx()).has_value());

  // The move file rewritten in place, same size (a corrected game).
  const std::filesystem::path kif = File("games.kif");
  // The move file is moved two seconds later without changing its size; the index must notice this
  // change of modification time alone.
  const auto later = std::filesystem::last_write_time(kif) + std::chrono::seconds(2);
  std::filesystem::last_write_time(kif, later);
  EXPECT_FALSE(PositionIndex::Open(Idx()).has_value());
}

TEST_F(PositionIndexTest, TheGameListGetsTheSlotWhereEachGameReachesThePosition) {
  ExplorerQuery query;
  // Takes the position after at most three plies of game 0; the min keeps the index inside shorter
  // games.
  query.position =
      testing::ReplayGame(games_[0])[std::min<std::size_t>(games_[0].codes.size(), 3)].position;
  const std::optional<NextMoveTable> scanned = ScanNextMoves(Idx(), query);
  ASSERT_TRUE(scanned.has_value());
  for (const NextMoveLine& line : scanned->lines) {
    // Passing -1 for every game makes ExplorerGameList find the matching ply itself. Both lists
    // must agree with the slots the scan found.
    const std::vector<std::int16_t> unknown(line.gameNumbers.size(), -1);
    const auto fromScan = ExplorerGameList(Idx(), line.gameNumbers, line.foundSlots, query);
    const auto worked = ExplorerGameList(Idx(), line.gameNumbers, unknown, query);
    ASSERT_TRUE(fromScan && worked);
    ASSERT_EQ(fromScan->size(), line.gameNumbers.size());
    for (std::size_t i = 0; i < fromScan->size(); ++i) {
      EXPECT_EQ((*fromScan)[i].recordNumber, line.gameNumbers[i]);
      EXPECT_EQ((*fromScan)[i].matchedPly, line.foundSlots[i]);
      EXPECT_EQ((*worked)[i].matchedPly, line.foundSlots[i]);
    }
  }
}

}  // namespace
}  // namespace sorvi
