// The detailed search's inputs: rating bounds as typed, the patterns and player order of
// the request, the refusals, the input histories, and the two player pickers.
#include "listsearch/detail_inputs.h"

#include <gtest/gtest.h>

#include "list_test_support.h"
#include "listsearch/player_pickers.h"

namespace sorvi {
namespace {

struct RatingCase {
  RatingInputs in;
  RatingMode mode;
  int senteLow, senteHigh, goteLow, goteHigh;
};

TEST(DetailInputsTest, RatingBoundsAsTyped) {
  constexpr int kOpen = 9999;
  const RatingCase kCases[] = {
      // Neither side: every game under AND.
      {{}, RatingMode::kBoth, 0, kOpen, 0, kOpen},
      {{true, false, false, "1500", "1800", "", ""}, RatingMode::kBoth, 1500, 1800, 0, kOpen},
      // An empty upper bound is open; under OR the side that is off accepts nothing.
      {{false, true, true, "", "", "1200", ""}, RatingMode::kEither, 1, 0, 1200, kOpen},
      {{true, true, true, "100", "200", "300", "400"}, RatingMode::kEither, 100, 200, 300, 400},
      // A negative sente lower bound asks for the difference.
      {{true, false, false, "-300", "", "", ""}, RatingMode::kDifference, 300, kOpen, 0, kOpen},
  };
  for (const RatingCase& c : kCases) {
    SCOPED_TRACE(c.in.senteLow + "/" + c.in.senteHigh + "/" + c.in.goteLow + "/" + c.in.goteHigh);
    DetailRequest r;
    ASSERT_FALSE(CheckRatingInputs(c.in, r));
    EXPECT_EQ(r.ratingMode, c.mode);
    EXPECT_EQ(r.senteLow, c.senteLow);
    EXPECT_EQ(r.senteHigh, c.senteHigh);
    EXPECT_EQ(r.goteLow, c.goteLow);
    EXPECT_EQ(r.goteHigh, c.goteHigh);
  }
}

TEST(DetailInputsTest, RatingBoundsRefused) {
  const struct {
    RatingInputs in;
    const char* message;
  } kCases[] = {
      {{true, false, false, "", "0", "", ""}, "\rレーティング点数を入力してください。"},
      {{false, true, false, "", "", "0", ""}, "\rレーティング点数を入力してください。"},
      {{true, false, false, "1800", "1500", "", ""}, "\rレーティング指定が正しくありません。"},
      {{true, false, false, "100", "40000", "", ""}, "\rレーティング指定が正しくありません。"},
      {{true, false, false, "-40000", "", "", ""}, "\rレーティング指定が正しくありません。"},
      {{false, true, false, "", "", "1x", ""}, "\rレーティング指定が正しくありません。"},
  };
  for (const auto& c : kCases) {
    DetailRequest r;
    const std::optional<RatingInputError> error = CheckRatingInputs(c.in, r);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->focus, c.in.senteOn ? RatingSide::kSente : RatingSide::kGote);
  }
}

DetailInputs Players(int mode, const std::string& p1, const std::string& p2) {
  DetailInputs in;
  in.players = true;
  in.playerMode = mode;
  in.texts[0] = p1;
  in.texts[1] = p2;
  return in;
}

TEST(DetailInputsTest, PlayerPatternsAndOrder) {
  DetailRequest r;
  ASSERT_FALSE(BuildDetailRequest(Players(1, " Habu ", ""), r));
  EXPECT_TRUE(r.eitherOrder);
  EXPECT_EQ(r.player1, "=habu");
  EXPECT_EQ(r.player2, " ");

  // Player 1 as 後手 becomes player 1 as 先手 with the patterns exchanged.
  DetailInputs in = Players(3, "ABCDEFGHIJKLMNOPQ", "森");
  in.equals[0] = false;
  ASSERT_FALSE(BuildDetailRequest(in, r));
  EXPECT_FALSE(r.eitherOrder);
  EXPECT_EQ(r.player1, ">森");
  EXPECT_EQ(r.player2, ">abcdefghijklmn");  // mode character and 14 bytes
}

TEST(DetailInputsTest, TextPatternsAreCutWithoutHalvingACharacter) {
  DetailInputs in;
  in.venue = true;
  in.texts[3] = "a将棋会館将棋会館将棋会館";  // byte 20 is a lead byte
  in.remarks = true;
  in.equals[5] = true;
  in.texts[5] = "Rest";
  in.comments = true;
  in.withComments = false;
  DetailRequest r;
  ASSERT_FALSE(BuildDetailRequest(in, r));
  EXPECT_EQ(r.venue, ">a将棋会館将棋会館将");
  EXPECT_EQ(r.remarks, "=Rest");  // case kept
  EXPECT_EQ(r.detail, " ");
  EXPECT_EQ(r.comments, CommentCondition::kWithout);
}

TEST(DetailInputsTest, BlankTextsAndNoConditionAreRefused) {
  DetailRequest r;
  const struct {
    DetailInputs in;
    const char* message;
  } kCases[] = {
      {Players(1, "  ", ""), "\r棋士名を入力してください。"},
      {[] {
         DetailInputs in;
         in.detail = true;
         return in;
       }(),
       "\r棋戦名(詳細)を入力してください。"},
      {[] {
         DetailInputs in;
         in.keeper = true;
         in.texts[4] = "   ";
         return in;
       }(),
       "\r記録係を入力してください。"},
      {DetailInputs{}, "\r検索条件を指定してください。"},
  };
  for (const auto& c : kCases) {
    const std::optional<DetailInputError> error = BuildDetailRequest(c.in, r);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, c.message);
  }
  DetailInputs ratingsOnly;
  ratingsOnly.ratings = true;
  EXPECT_FALSE(BuildDetailRequest(ratingsOnly, r));
}

TEST(DetailInputsTest, HistoriesKeepTenNewestFirst) {
  std::vector<std::string> history;
  for (int k = 1; k <= 11; ++k) PushHistory(history, std::to_string(k));
  ASSERT_EQ(history.size(), kHistoryLength);
  EXPECT_EQ(history.front(), "11");
  EXPECT_EQ(history.back(), "2");
  PushHistory(history, "5");  // moves up from its old place
  EXPECT_EQ(history.size(), kHistoryLength);
  EXPECT_EQ((std::vector<std::string>(history.begin(), history.begin() + 3)),
            (std::vector<std::string>{"5", "11", "10"}));

  DetailSearchMemory memory;
  DetailInputs in = Players(1, "", "森");
  in.venue = true;
  in.texts[3] = "東京";
  in.texts[4] = "unused";
  RememberUsedTexts(in, memory);
  EXPECT_TRUE(memory.histories[0].empty());
  EXPECT_EQ(memory.histories[1], std::vector<std::string>{"森"});
  EXPECT_EQ(memory.histories[3], std::vector<std::string>{"東京"});
  EXPECT_TRUE(memory.histories[4].empty());
}

TEST(PlayerPickersTest, IndexFindsTheFirstGreaterLine) {
  const std::vector<std::string> lines = {"Aoki", "habu", "Moriuchi ", "森"};
  const struct {
    const char* typed;
    int line;
  } kCases[] = {{"", 0}, {"h", 1}, {" HABU", 2}, {"mo", 2}, {"z", 3}, {"森", 3}, {"龍", 3}};
  for (const auto& c : kCases) {
    EXPECT_EQ(PlayerIndexLine(lines, c.typed), c.line) << c.typed;
  }
  EXPECT_EQ(PlayerIndexLine({}, "a"), -1);
}

TEST(PlayerPickersTest, CategoryPlayersInTableOrder) {
  PlayerTable table;
  FillPlayerTable({testing::KsnameLine("  7", "森さくら"), testing::KsnameLine("  2", "青木一郎"),
                   testing::KsnameLine("  9", "森さくら"), "  5 B 引退者              ｲﾝﾀｲ"},
                  PlayerOrder::kByName, table);
  const std::vector<CategoryPlayer> a = PlayersOfCategory(table, 'A');
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].name, "青木一郎");
  EXPECT_EQ(a[1].number, 7);
  EXPECT_EQ(FirstPlayerNamed(a, "森さくら"), 7);
  EXPECT_EQ(FirstPlayerNamed(a, "引退者"), 0);
  EXPECT_EQ(PlayersOfCategory(table, 'B').size(), 1u);
  EXPECT_EQ(PlayerGridRows(0), 11);
  EXPECT_EQ(PlayerGridRows(56), 12);
}

}  // namespace
}  // namespace sorvi
