/*
 * Tests BatchTimes, which holds one game's per-row consumed times together with the move-list
 * texts, and its helpers. The usual order is ReadBatchTimeGame from the stored files, then
 * building BatchTimes, editing it with SetTimeOfRow and SetTimeMode, then UpdateBatchTimes to
 * write it back. Around that the tests cover row text, totals per side, the running-total check,
 * cutting to whole minutes, parsing the time fields and copying a move block's times into a
 * TKifData. Rows map to block entries with an offset of one in handicap games, where entry 0 stays
 * a placeholder.
 */
#include "mainwindow/comments/batch_times.h"

#include <gtest/gtest.h>

#include "comments_test_support.h"
#include "database/plus_index_file.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

// A game of `moves` moves whose rows are "001  ▲７六歩"-like texts.
BatchTimeGame GameOf(int moves, bool handicap = false) {
  // There is one row per move plus a final ending row, which is the row EndRow() names.
  BatchTimeGame game;
  game.moveCount = moves;
  game.plus.handicap = handicap ? 1 : 0;
  for (int i = 1; i <= moves; ++i) game.rows.push_back(ZeroPad(i, 3) + "  ▲７六歩");
  game.rows.push_back(std::to_string(moves) + "手まで先手勝ち");
  return game;
}

// Times are set by row index, and the ending time always goes to the ending row last.
BatchTimes WithTimes(int moves, const std::vector<int>& times, int ending = 0) {
  BatchTimes t(GameOf(moves));
  for (std::size_t row = 0; row < times.size(); ++row) {
    t.SetTimeOfRow(static_cast<int>(row), static_cast<std::uint16_t>(times[row]));
  }
  t.SetTimeOfRow(t.EndRow(), static_cast<std::uint16_t>(ending));
  return t;
}

// 125 seconds shows as minutes right-aligned in three places and seconds in two ("  2分  5秒"). A
// zero time shows no time. The padding lines up move rows and the ending row alike.
TEST(BatchTimesTest, RowsShowTheirTimesAfterTheListText) {
  BatchTimes t(GameOf(2, true));
  t.SetTimeOfRow(0, 125);
  t.SetTimeOfRow(2, 59999);
  EXPECT_EQ(t.RowText(0), "001  ▲７六歩" + std::string(8, ' ') + "  2分  5秒");
  EXPECT_EQ(t.RowText(1), "002  ▲７六歩" + std::string(8, ' '));
  EXPECT_EQ(t.RowText(2), "2手まで先手勝ち" + std::string(6, ' ') + "999分 59秒");
  // The handicap placeholder keeps entry 0; the ending time is the record's.
  EXPECT_EQ(t.FirstEntry(), 1);
  EXPECT_EQ(t.Game().block[1].time, 125);
  EXPECT_EQ(t.Game().block[0].time, 0);
  EXPECT_EQ(t.Game().plus.endingTime, 59999);
}

TEST(BatchTimesTest, ALongTextIsCutWithoutSplittingACharacter) {
  BatchTimeGame game = GameOf(1);
  game.rows[0] = "001  " + std::string("▲１二成銀打同同同");  // 5 + 18 bytes
  BatchTimes t(std::move(game));
  // 20 bytes would split the next 同: a space takes its place, then the separating one.
  EXPECT_EQ(t.RowText(0), "001  ▲１二成銀打同  ");
  t.SetTimeOfRow(0, 60);
  EXPECT_EQ(t.RowText(0), "001  ▲１二成銀打同同  1分  0秒");
}

TEST(BatchTimesTest, TotalsCountEveryRowByParityWithTheEndingTime) {
  // The first mover's rows 0 and 2 total 10 + 30 = 40 seconds. The second mover's row 1 plus the
  // ending row total 20 + 59940 = 59960, that is 999分 20秒.
  const BatchTimes even = WithTimes(3, {10, 20, 30}, 59940);
  EXPECT_EQ(even.FirstMoverTotal(), "▲：  0分 40秒");
  EXPECT_EQ(even.SecondMoverTotal(), "△：999分 20秒");
  BatchTimeGame game = GameOf(2, true);
  BatchTimes handicap(std::move(game));
  // In the handicap game the first row's 61 seconds count toward FirstMoverTotal, which is
  // labelled △ there.
  handicap.SetTimeOfRow(0, 61);
  EXPECT_EQ(handicap.FirstMoverTotal(), "△：  1分  1秒");
  EXPECT_EQ(handicap.SecondMoverTotal(), "▲：  0分  0秒");
}

TEST(BatchTimesTest, RunningTotalsMustGrowForEachSide) {
  struct Case {
    const char* name;
    std::vector<int> times;
    int ending;
    std::optional<int> failure;
  };
  // Each side's times must grow strictly; the failure is the first failing row. In the first case,
  // first-mover rows 0 and 2 go 120 then 100, so row 2 fails. A zero resets that side. In the
  // ending cases, row 10 belongs to the first mover, whose last time is 160, so 161 passes, 160
  // fails at row 10 and 0 skips the check.
  const std::vector<Case> cases = {
      {"the first mover's total shrinks", {120, 60, 100}, 0, 2},
      {"a zero resets that side's last total", {120, 60, 0, 90, 100}, 0, std::nullopt},
      {"an equal total fails", {120, 60, 130, 60}, 0, 3},
      {"the last move is checked too", {120, 60, 130, 90, 140, 100, 150, 110, 160, 110}, 0, 9},
      // Move 10 is the second mover's: the ending action is the first mover's.
      {"the ending time grows on the side to move",
       {120, 60, 130, 90, 140, 100, 150, 110, 160, 120},
       161,
       std::nullopt},
      {"the ending time does not grow", {120, 60, 130, 90, 140, 100, 150, 110, 160, 120}, 160, 10},
      {"no ending time", {120, 60, 130, 90, 140, 100, 150, 110, 160, 120}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithTimes(10, c.times, c.ending).RunningTotalFailure(), c.failure);
  }
}

TEST(BatchTimesTest, MinuteOnlyTimesBecomeWholeMinutes) {
  BatchTimes t = WithTimes(3, {179, 178, 0}, 59);
  // The test expects rows 0 and 3 to be reported and cut down to whole minutes, 179 to 120 and 59
  // to 0, while row 1 keeps 178.
  EXPECT_EQ(t.CutMinuteOnlyTimes(), (std::vector<int>{0, 3}));
  EXPECT_EQ(t.TimeOfRow(0), 120);
  EXPECT_EQ(t.TimeOfRow(1), 178);
  EXPECT_EQ(t.TimeOfRow(3), 0);
}

TEST(BatchTimesTest, FieldsGiveATimeOrNothing) {
  struct Case {
    const char* minutes;
    const char* seconds;
    std::optional<int> value;
  };
  // Empty fields count as zero here, unlike CheckCommentInput. Minutes go up to 999, seconds to 59
  // with at most two digits, and any non-digit gives nothing.
  const std::vector<Case> cases = {
      {"999", "59", 59999}, {"", "", 0},     {"2", "", 120},   {"", "7", 7},
      {"1000", "", {}},     {"1", "60", {}}, {"1", "059", {}}, {"1x", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minutes) + ":" + c.seconds);
    EXPECT_EQ(BatchFieldTime(c.minutes, c.seconds), c.value);
  }
}

TEST(BatchTimesTest, TakingTheTimesFollowsTheBlockMapping) {
  PlusMoveBlock block{};
  for (std::size_t e = 0; e < 4; ++e) block[e].time = static_cast<std::uint16_t>(100 + e);
  TKifData even = testing::MakeGame(0, testing::GameCodes(0, 3));
  // In the even game, move m takes block entry m - 1, so move 1 gets 100 and move 3 gets 102.
  TakeBlockTimes(block, even);
  EXPECT_EQ(even.moves[1].time, 100);
  EXPECT_EQ(even.moves[3].time, 102);
  TKifData handicap = testing::MakeGame(2, testing::GameCodes(2, 3));
  // In the handicap game entry 0 is skipped and move m takes entry m.
  TakeBlockTimes(block, handicap);
  EXPECT_EQ(handicap.moves[1].time, 101);
  EXPECT_EQ(handicap.moves[3].time, 103);
}

// Updating a stored game against its files.
class BatchTimesUpdateTest : public testing::StoredGameTest {};

TEST_F(BatchTimesUpdateTest, WritesEveryTimeWithTheEndingTimeAndMode) {
  Store(0, 5);
  const std::int32_t n = Store(2, 4, 30);
  // The second stored game is read. Its four moves plus the ending row make five rows, and its
  // ending time shows on row 4 as 30.
  std::optional<BatchTimeGame> game = ReadBatchTimeGame(Idx(), n, messages_);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->moveCount, 4);
  ASSERT_EQ(game->rows.size(), 5u);
  EXPECT_EQ(game->rows[4].substr(0, 3), "4手");
  BatchTimes times(std::move(*game));
  EXPECT_EQ(times.TimeOfRow(0), 11);  // as stored
  EXPECT_EQ(times.TimeOfRow(4), 30);
  for (int row = 0; row < times.RowCount(); ++row) {
    times.SetTimeOfRow(row, static_cast<std::uint16_t>(100 * (row + 1)));
  }
  times.SetTimeMode(kTimeModeRunningTotals);

  const BatchUpdateResult result = UpdateBatchTimes(times, Idx(), messages_);
  EXPECT_EQ(result.outcome, BatchUpdate::kUpdated);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\r消費時間データを更新しました。");
  const PlusMoveBlock block = ReadPlusMoveBlock(Idx(), n, 0, messages_).value();
  // In this handicap game block entry m holds move m's time. The destination check shows that only
  // times are rewritten.
  for (int move = 1; move <= 4; ++move) EXPECT_EQ(block[move].time, 100 * move);  // handicap
  EXPECT_EQ(block[1].destination, times.Game().block[1].destination);
  const PlusIndexRecord plus = ReadPlusIndexRecord(Idx(), n, messages_).value();
  // The ending row's 500 goes to the index record's endingTime, not into the block.
  EXPECT_EQ(plus.endingTime, 500);
  EXPECT_EQ(plus.timeMode, kTimeModeRunningTotals);
  EXPECT_EQ(plus.moveCount, 4);
  // The other game is untouched.
  EXPECT_EQ(ReadPlusMoveBlock(Idx(), 1, 0, messages_).value()[0].time, 11);
}

TEST_F(BatchTimesUpdateTest, NothingIsReportedOrWrittenWhenRefusedOrWhenAWriteFails) {
  const std::int32_t n = Store(0, 4);
  const testing::Bytes ipx = testing::ReadAll(File("games.ipx"));
  BatchTimes refused(ReadBatchTimeGame(Idx(), n, messages_).value());
  refused.SetTimeMode(kTimeModeRunningTotals);
  refused.SetTimeOfRow(0, 100);
  refused.SetTimeOfRow(2, 50);
  // With running totals, first-mover rows 0 and 2 go 100 then 50, so the update is refused at row
  // 2 without any message or write.
  const BatchUpdateResult check = UpdateBatchTimes(refused, Idx(), messages_);
  EXPECT_EQ(check.outcome, BatchUpdate::kRefused);
  EXPECT_EQ(check.failedRow, 2);
  EXPECT_TRUE(messages_.shown.empty());  // the dialog shows the refusal

  BatchTimes times(ReadBatchTimeGame(Idx(), n, messages_).value());
  times.SetTimeOfRow(times.EndRow(), 77);
  BreakBlockFile();
  const BatchUpdateResult failed = UpdateBatchTimes(times, Idx(), messages_);
  EXPECT_EQ(failed.outcome, BatchUpdate::kNotWritten);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find(" 書込エラー！"), std::string::npos);
  // When the block write fails, the index file stays byte-for-byte as it was, so the new ending
  // time of 77 is not stored either.
  EXPECT_EQ(testing::ReadAll(File("games.ipx")), ipx);  // the ending time was not written
}

TEST_F(BatchTimesUpdateTest, AGameWhoseBlockCannotBeReadDoesNotOpen) {
  const std::int32_t n = Store(0, 4);
  BreakBlockFile();
  // A block that cannot be read yields no game, and a read-error message is shown.
  EXPECT_FALSE(ReadBatchTimeGame(Idx(), n, messages_));
  ASSERT_FALSE(messages_.shown.empty());
  EXPECT_NE(messages_.shown.back().text.find(" 読込エラー！"), std::string::npos);
}

TEST_F(BatchTimesUpdateTest, AGameNotStoredIsHandedBackWithoutWriting) {
  Store(0, 4);
  const testing::Bytes kpf = testing::ReadAll(File("games.kpf"));
  BatchTimeGame entered = GameOf(3);
  entered.gameNumber = 2;
  BatchTimes times(std::move(entered));
  times.SetTimeOfRow(1, 42);
  // Game number 2 is not stored, so the update reports kUpdated but neither file changes: the kpf
  // bytes are unchanged and the ipx size stays 256.
  EXPECT_EQ(UpdateBatchTimes(times, Idx(), messages_).outcome, BatchUpdate::kUpdated);
  EXPECT_EQ(testing::ReadAll(File("games.kpf")), kpf);
  EXPECT_EQ(testing::SizeOf(File("games.ipx")), 256u);
}

}  // namespace
}  // namespace sorvi
