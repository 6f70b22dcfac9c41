#include "database/database_session.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "database/load_game.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::GameCodes;
using testing::MakeGame;
using testing::ReadAll;

class DatabaseSessionTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    CreatePlus();
  }
  // Stores a game of `moves` moves (handicap 2 when `handicap`); the plus records too.
  std::optional<std::int32_t> Store(DatabaseSession& db, int moves, bool handicap = false) {
    const int h = handicap ? 2 : 0;
    const TKifData game = MakeGame(h, GameCodes(h, moves));
    const EncodedMoves encoded = EncodeMoves(game);
    IndexRecord index;
    index.handicap = static_cast<std::uint16_t>(h);
    index.year = static_cast<std::uint16_t>(2000 + moves);
    const std::optional<std::int32_t> n =
        StoreGame(db, index, encoded.slots, kAppendGame, false, messages_);
    if (!n || db.Kind() == DatabaseKind::kPlain) return n;
    PlusIndexRecord plus;
    ComposePlusIndexRecord("", "", index, encoded.storedMoves, game, plus);
    if (StorePlusGame(db, plus, encoded.block, false, kAppendGame, messages_) != n) return {};
    return n;
  }
  std::int64_t CheckedCount(CheckResult expected) {
    DatabaseState state;
    EXPECT_EQ(CheckDatabase(Idx(), state, messages_), expected);
    return state.gameCount;
  }
  RecordedMessages messages_;
};

// A batch writes the same files as storing the games one call at a time; long games
// (chain numbers) go straight to the files between the gathered ones.
TEST_F(DatabaseSessionTest, BatchWritesWhatSingleStoresWrite) {
  const std::vector<std::pair<int, bool>> games = {{40, false}, {300, false}, {12, true},
                                                   {256, true}, {0, false},   {90, false}};
  {
    DatabaseSession db(Idx(), DatabaseKind::kPlus);
    for (const auto& [moves, handicap] : games) ASSERT_TRUE(Store(db, moves, handicap));
  }
  CreatePlus("batch");
  DatabaseSession batch(Idx("batch"), DatabaseKind::kPlus);
  batch.BatchAppends();
  std::int32_t expected = 0;
  for (const auto& [moves, handicap] : games) {
    ASSERT_EQ(Store(batch, moves, handicap), ++expected);
  }
  // Short games only: enough of them to be flushed on the way several times.
  for (int round = 0; round < 100; ++round) {
    ASSERT_EQ(Store(batch, 40 + round % 7, round % 3 == 0), ++expected) << "round " << round;
  }
  ASSERT_TRUE(batch.Sync(messages_));
  EXPECT_TRUE(messages_.shown.empty());
  for (const char* e : {".kif", ".kf2", ".ipx", ".kpf", ".kp2"}) {
    const Bytes one = ReadAll(File(std::string("games") + e));
    const Bytes all = ReadAll(File(std::string("batch") + e));
    ASSERT_GE(all.size(), one.size()) << e;
    EXPECT_EQ(Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(one.size())), one) << e;
  }
  DatabaseState state;
  ASSERT_EQ(CheckDatabase(Idx("batch"), state, messages_), CheckResult::kPlus);
  EXPECT_EQ(state.gameCount, expected);
  TKifData game;
  const LoadedGame last =
      LoadGame(Idx("batch"), DatabaseKind::kPlus, {expected, 0, 2, true, 0}, game, messages_);
  EXPECT_TRUE(last.complete);
  EXPECT_EQ(game.moveCount, 40 + 99 % 7);
}

// Until a flush the files hold the database as it was; reads through the session see
// the gathered games.
TEST_F(DatabaseSessionTest, GatheredGamesReachTheFilesCountLast) {
  DatabaseSession db(Idx(), DatabaseKind::kPlus);
  ASSERT_TRUE(Store(db, 30));
  db.BatchAppends();
  ASSERT_EQ(Store(db, 50), 2);
  ASSERT_EQ(Store(db, 60), 3);
  EXPECT_EQ(CheckedCount(CheckResult::kPlus), 1);
  TKifData game;
  const LoadedGame loaded = LoadGame(db, {3, 0, 0, true, 0}, game, messages_);
  EXPECT_TRUE(loaded.complete);
  EXPECT_EQ(game.moveCount, 60);
  EXPECT_EQ(CheckedCount(CheckResult::kPlus), 3);  // the load wrote them first
  ASSERT_EQ(Store(db, 70), 4);
  ASSERT_TRUE(db.Flush(messages_));
  EXPECT_EQ(CheckedCount(CheckResult::kPlus), 4);
}

// A flush that cannot write cuts every file back to the last sound database.
TEST_F(DatabaseSessionTest, FailedFlushLeavesTheLastSoundDatabase) {
  DatabaseSession db(Idx(), DatabaseKind::kPlus);
  ASSERT_TRUE(Store(db, 30));
  ASSERT_TRUE(Store(db, 31));
  const Bytes idxBefore = ReadAll(File("games.idx"));
  const Bytes kifBefore = ReadAll(File("games.kif"));
  db.BatchAppends();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Store(db, 40 + i));
  // The .kpf (written after the .kif) may grow by one record only.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit limited = before;
  limited.rlim_cur = 3 * 2048;
  setrlimit(RLIMIT_FSIZE, &limited);
  const bool flushed = db.Flush(messages_);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(flushed);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("games.kpf"), std::string::npos);
  EXPECT_EQ(ReadAll(File("games.idx")), idxBefore);
  EXPECT_EQ(ReadAll(File("games.kif")), kifBefore);
  EXPECT_EQ(CheckedCount(CheckResult::kPlus), 2);
  // The session goes on from the sound files.
  EXPECT_EQ(Store(db, 50), 3);
  ASSERT_TRUE(db.Flush(messages_));
  EXPECT_EQ(CheckedCount(CheckResult::kPlus), 3);
}

// A game taken back after its mark leaves the files as if it had never been stored,
// whether its records were still gathered, had been flushed on the way (the gather that
// starts a game flushes the games before it) or went straight to the files (a long
// game), and with or without games gathered before the mark.
TEST_F(DatabaseSessionTest, CutBackTakesBackExactlyTheGamesAfterTheMark) {
  struct Case {
    const char* name;
    bool batching;
    int gatheredBefore;  // short games stored between the first game and the mark
    std::vector<int> takenBack;
  };
  const Case cases[] = {
      {"without batching", false, 2, {40}},
      {"without batching, long game", false, 1, {300}},
      {"first gathered game", true, 0, {40}},
      {"after gathered games", true, 3, {40, 41}},
      {"long game after gathered games", true, 3, {300}},
      {"after enough games to flush", true, 120, {40}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = "kept" + std::to_string(round);
    const std::string cut = "cut" + std::to_string(round++);
    CreatePlus(kept);
    CreatePlus(cut);
    const auto storeKept = [&](DatabaseSession& db) {
      if (c.batching) db.BatchAppends();
      EXPECT_EQ(Store(db, 30), 1);
      for (int i = 0; i < c.gatheredBefore; ++i) EXPECT_TRUE(Store(db, 20 + i % 9));
    };
    {
      DatabaseSession db(Idx(kept), DatabaseKind::kPlus);
      storeKept(db);
      EXPECT_TRUE(Store(db, 50));
      ASSERT_TRUE(db.Sync(messages_));
    }
    {
      DatabaseSession db(Idx(cut), DatabaseKind::kPlus);
      storeKept(db);
      const DatabaseSession::AppendMark mark = db.MarkAppends();
      for (int moves : c.takenBack) EXPECT_TRUE(Store(db, moves));
      ASSERT_TRUE(db.CutBackTo(mark, messages_));
      EXPECT_EQ(Store(db, 50), c.gatheredBefore + 2);
      ASSERT_TRUE(db.Sync(messages_));
    }
    EXPECT_TRUE(messages_.shown.empty());
    for (const char* e : {".idx", ".kif", ".ipx", ".kpf"}) {
      EXPECT_EQ(ReadAll(File(cut + e)), ReadAll(File(kept + e))) << e;
    }
    DatabaseState state;
    EXPECT_EQ(CheckDatabase(Idx(cut), state, messages_), CheckResult::kPlus);
    EXPECT_EQ(state.gameCount, c.gatheredBefore + 2);
  }
}

}  // namespace
}  // namespace sorvi
