/*
 * Tests the choice lists of the search dialogs and the era label shown beside a typed year and
 * month. Player, tournament, detail and opening lists come from the master tables, while the
 * handicap, result and position-range lists are fixed. Every list begins with 指定なし at index 0, so
 * a master code never shares index 0 with that entry. PositionRangeLimit turns a range index into
 * the last ply searched.
 */
#include "listsearch/search_choices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "list_test_support.h"

namespace sorvi {
namespace {

std::vector<std::string> Texts(const std::vector<SearchChoice>& choices) {
  std::vector<std::string> out;
  for (const SearchChoice& c : choices) out.push_back(c.text);
  return out;
}

TEST(SearchChoices, ListsFromTheMasterTables) {
  const MasterTables m = testing::SmallMasters();
  const std::vector<SearchChoice> players = PlayerChoices(m.players);
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[0].text, "指定なし");
  const auto aoki = std::find_if(players.begin(), players.end(),
                                 [](const SearchChoice& c) { return c.code == 1; });
  ASSERT_NE(aoki, players.end());
  EXPECT_EQ(aoki->text.size(), 34u);  // the 30-byte name and four digits
  EXPECT_TRUE(aoki->text.starts_with("青木一郎"));
  EXPECT_TRUE(aoki->text.ends_with("0001"));
  EXPECT_EQ(Texts(TournamentChoices(m.tournaments)),
            (std::vector<std::string>{"指定なし", "青葉杯"}));
  EXPECT_EQ(Texts(SubTournamentChoices(m.tournaments, 1)),
            (std::vector<std::string>{"指定なし", "本戦"}));
  // A tournament code with no detail lines yields only the 指定なし entry.
  EXPECT_EQ(SubTournamentChoices(m.tournaments, 0).size(), 1u);
  EXPECT_EQ(OpeningChoices(m.openings)[1].code, 1);
  EXPECT_EQ(HandicapChoices().size(), 16u);
  EXPECT_EQ(HandicapChoices()[1].text, "平手");
  EXPECT_EQ(ResultChoices().back().text, "以下持将棋");
  EXPECT_EQ(PositionRangeChoices().front(), " 10手まで");
  EXPECT_EQ(PositionRangeChoices()[kDefaultPositionRange], " 50手まで");
  // Index 9 limits the search to 100 plies, and index 10 gives 512.
  EXPECT_EQ(PositionRangeLimit(9), 100);
  EXPECT_EQ(PositionRangeLimit(10), 512);
}

TEST(SearchChoices, EraLabelsOfTypedMonths) {
  // The month may be one digit or two. The label uses the era in force in that month, so February
  // 1989 is already 平成01. An invalid month or an empty year gives the blank label of the same
  // width.
  EXPECT_EQ(MonthEraLabel("1993", "5"), "(平成05年)");
  EXPECT_EQ(MonthEraLabel("1989", "02"), "(平成01年)");
  EXPECT_EQ(MonthEraLabel("2019", "05"), "(令和01年)");
  EXPECT_EQ(MonthEraLabel("2019", "13"), "(　　  　)");
  EXPECT_EQ(MonthEraLabel("", "1"), "(　　  　)");
}

}  // namespace
}  // namespace sorvi
