/*
 * Tests the arithmetic and edits behind the on-screen game list, which shows 20 rows per page, and
 * then the result totals shown under it. The paging functions take a page's first game as a
 * 1-based position and the page itself as a 0-based index. RemoveListEntries and SwapListEntries
 * edit the list in place, and the tests check their effect through both record numbers and years.
 * CountTotals and TotalsLine turn result codes into the summary line.
 */
#include "listsearch/list_paging.h"

#include <gtest/gtest.h>

#include "listsearch/list_totals.h"

namespace sorvi {
namespace {

// Entry k (from 1) gets recordNumber k and year 1900 + k. After an edit, the record numbers show
// the list positions, while the year still tells which game sits there.
std::vector<GameListEntry> Numbered(int count) {
  std::vector<GameListEntry> list(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    list[i].recordNumber = i + 1;
    list[i].year = static_cast<std::uint16_t>(1900 + i + 1);
  }
  return list;
}

std::vector<int> Records(const std::vector<GameListEntry>& list) {
  std::vector<int> out;
  for (const GameListEntry& e : list) out.push_back(e.recordNumber);
  return out;
}

// ScrollMaximum is the last 0-based page index, so 20 games give 0 and 21 give 1.
// RowsOnPage(start, count) is the number of rows left from start, capped at 20. FitPageStart moves
// a start that no longer holds a game back to the first game of the last page that does: start 21
// with 20 games gives 1, and start 41 with no games also gives 1.
TEST(ListPagingTest, PagesOfTwentyRows) {
  EXPECT_EQ(ScrollMaximum(0), 0);
  EXPECT_EQ(ScrollMaximum(20), 0);
  EXPECT_EQ(ScrollMaximum(21), 1);  // 21 games: two pages
  EXPECT_EQ(PageStartOfPage(1), 21);
  EXPECT_EQ(PageOfStart(21), 1);
  EXPECT_EQ(RowsOnPage(21, 21), 1);
  EXPECT_EQ(RowsOnPage(1, 21), 20);
  EXPECT_EQ(RowsOnPage(1, 0), 0);
  EXPECT_EQ(FitPageStart(21, 20), 1);  // the last game of page 2 deleted
  EXPECT_EQ(FitPageStart(21, 21), 21);
  EXPECT_EQ(FitPageStart(41, 0), 1);
}

TEST(ListPagingTest, RemovingRenumbersTheGamesAfterTheRemovedOnes) {
  // A search result lists games 2, 5, 7, 9 of the database out of order.
  std::vector<GameListEntry> list = Numbered(9);
  list = {list[6], list[1], list[8], list[4]};
  // Positions are 0-based and may come in any order. The list holds records 7, 2, 9, 5, so
  // positions 3 and 1 remove records 5 and 2. Each remaining game's record number drops by the
  // number of removed records below it: 7 becomes 5 and 9 becomes 7. Year 1907 shows that list[0]
  // is still the old game 7.
  RemoveListEntries(list, {3, 1});  // games 5 and 2
  EXPECT_EQ(Records(list), (std::vector<int>{5, 7}));
  EXPECT_EQ(list[0].year, 1907);
  list = Numbered(3);
  RemoveListEntries(list, {7});  // outside the list
  EXPECT_EQ(Records(list), (std::vector<int>{1, 2, 3}));
}

TEST(ListPagingTest, SwappedEntriesKeepTheirPlacesInRecordOrder) {
  std::vector<GameListEntry> list = Numbered(3);
  // The games change places but the record numbers stay with the positions, so the list still
  // reads 1, 2, 3.
  SwapListEntries(list, 0, 1);
  EXPECT_EQ(Records(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list[0].year, 1902);  // game 2 is now first
  EXPECT_EQ(list[1].year, 1901);
}

TEST(ListTotalsTest, CountsEachResultPair) {
  std::vector<GameListEntry> list(11);
  // Every outcome has two codes, n and n + 4. Sente wins are 1 and 5, giving 2. Gote wins are 2
  // and 6, giving 3. Sennichite is 3 and 7, giving 2, and jishogi is 4 and 8, giving 2. Codes 0
  // and 9 are the 2 unregistered games.
  const int results[] = {1, 5, 2, 6, 6, 3, 7, 4, 8, 0, 9};
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].result = static_cast<std::uint8_t>(results[i]);
  }
  const ListTotals totals = CountTotals(list);
  EXPECT_EQ(totals, (ListTotals{2, 3, 2, 2, 2}));
  EXPECT_EQ(TotalsLine(totals), "先手:2勝 後手:3勝 千日手:2局 持将棋:2局 未登録:2局");
  EXPECT_EQ(TotalsLine(CountTotals({})), "先手:0勝 後手:0勝 千日手:0局 持将棋:0局 未登録:0局");
}

}  // namespace
}  // namespace sorvi
