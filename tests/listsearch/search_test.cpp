/*
 * Tests the search path from typed input to a rebuilt game list. CheckDateInputs turns the typed
 * years and months into a yyyymmdd range or an error that names the field to focus, and
 * EntryMatches tests one list entry against the conditions and the range. MatchedPly replays
 * stored move slots to find the first ply whose position holds the target. SearchDatabase scans
 * every stored game, NarrowGameList scans only the games already listed, and SearchDetails scans
 * the plus records, each replacing the list with its hits. Databases come from MakeListedDatabase,
 * where game k has year 1900 + k and k + 1 moves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database/game_list.h"
#include "database/move_encoding.h"
#include "list_test_support.h"
#include "listsearch/search_scan.h"
#include "model/no_progress.h"
#include "model/position.h"

namespace sorvi {
namespace {

using testing::ListedGame;
using testing::MakeListedDatabase;
using testing::TaggedGames;

TEST(SearchDates, TypedRangesAndTheirErrors) {
  const char* const badMonth = "\r月の入力が間違っています！ 正しく入力して下さい。";
  const char* const badYear = "\r年の入力が間違っています！ 正しく入力して下さい。";
  const struct {
    DateInputs in;
    std::int64_t from, to;  // when accepted
    const char* message;    // when refused
    DateField focus;
  } kCases[] = {
      {{"1900", "1", "2024", "12"}, 19000100, 20241299, nullptr, {}},
      {{"2000", "00", "2000", "00"}, 20000000, 20000099, nullptr, {}},  // unknown months only
      {{"2000", "13", "2024", "1"}, 0, 0, badMonth, DateField::kFromMonth},
      {{"2000", "1", "2024", ""}, 0, 0, badMonth, DateField::kToMonth},
      {{"", "1", "2024", "1"}, 0, 0, badYear, DateField::kFromYear},
      {{"2000", "1", "x", "1"}, 0, 0, badYear, DateField::kToYear},
      {{"2024", "2", "2024", "1"},
       0,
       0,
       "\r対局日の設定範囲が間違っています。",
       DateField::kFromYear},
  };
  // The from bound uses day 00 and the to bound day 99, so whole months are covered: 1900/1 gives
  // 19000100 and 2024/12 gives 20241299. Month 00 means an unknown month and stays as 00 at both
  // ends. A from date after the to date is refused with the focus on the from year.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.in.fromYear) + "/" + std::string(c.in.fromMonth));
    DateRange range;
    const std::optional<DateInputError> error = CheckDateInputs(c.in, range);
    if (c.message == nullptr) {
      ASSERT_FALSE(error.has_value());
      EXPECT_EQ(range.from, c.from);
      EXPECT_EQ(range.to, c.to);
    } else {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->message, c.message);
      EXPECT_EQ(error->focus, c.focus);
    }
  }
}

TEST(SearchConditionsTest, EachConditionAndThePlayerModes) {
  GameListEntry e;
  e.sentePlayer = 5;
  e.gotePlayer = 7;
  e.tournament = 3;
  e.subTournament = 2;
  e.opening = 9;
  e.result = 1;
  e.handicap = 0;
  e.year = 2001;
  e.month = 4;
  e.day = 5;
  // with builds a SearchConditions from defaults and applies one change, so each case sets only
  // the fields it tests.
  const auto with = [](auto change) {
    SearchConditions c;
    change(c);
    return c;
  };
  const struct {
    const char* what;
    SearchConditions c;
    bool matches;
  } kCases[] = {
      {"nothing set", {}, true},
      {"player 2 alone, either side", with([](auto& c) { c.player2 = 7; }), true},
      {"player 1 alone as gote", with([](auto& c) { c.player1 = 7; }), true},
      {"both in either order", with([](auto& c) { c.player1 = 7, c.player2 = 5; }), true},
      {"sente-gote order",
       with([](auto& c) { c.playerMode = PlayerMode::kSenteGote, c.player1 = 7, c.player2 = 5; }),
       false},
      {"gote-sente order",
       with([](auto& c) { c.playerMode = PlayerMode::kGoteSente, c.player1 = 7, c.player2 = 5; }),
       true},
      {"sente only in sente-gote order",
       with([](auto& c) { c.playerMode = PlayerMode::kSenteGote, c.player1 = 5; }), true},
      {"another player", with([](auto& c) { c.player1 = 6; }), false},
      {"tournament", with([](auto& c) { c.tournament = 3, c.subTournament = 2; }), true},
      {"other detail", with([](auto& c) { c.tournament = 3, c.subTournament = 1; }), false},
      {"opening", with([](auto& c) { c.opening = 8; }), false},
      {"先手勝ち is index 2", with([](auto& c) { c.resultIndex = 2; }), true},
      {"勝敗未登録 is index 1", with([](auto& c) { c.resultIndex = 1; }), false},
      {"平手 is index 1", with([](auto& c) { c.handicapIndex = 1; }), true},
      {"香落ち is index 2", with([](auto& c) { c.handicapIndex = 2; }), false},
  };
  const DateRange all;
  // By default either player code may be on either side and in either order. kSenteGote requires
  // player1 as sente and player2 as gote, so 7 and 5 fail against sente 5 and gote 7, and
  // kGoteSente reverses the sides. Result and handicap use choice indexes: index 2 matches result
  // code 1, and index 1 matches handicap 0.
  for (const auto& c : kCases) EXPECT_EQ(EntryMatches(e, c.c, all), c.matches) << c.what;
  // The range compares yyyymmdd: 2001/4/5 is 20010405, which is inside April but before May.
  EXPECT_TRUE(EntryMatches(e, {}, DateRange{20010400, 20010499}));
  EXPECT_FALSE(EntryMatches(e, {}, DateRange{20010500, 20011299}));
}

// The opening of the stored test games: ７六歩 ３四歩 ２二角成 同銀 ５五角打 ...
MoveSlots EvenGameSlots(int moves) {
  // The game starts from the even position (MakeGame with handicap 0) and has the given number of
  // moves, encoded as they are stored.
  const TKifData game = testing::MakeGame(0, testing::GameCodes(0, moves));
  return EncodeMoves(game).slots;
}

TEST(PositionSearch, FindsThePlyWhereTheGameHoldsTheTarget) {
  const MoveSlots slots = EvenGameSlots(6);
  PositionQuery pawn;  // sente's pawn on 7六
  pawn.target.board[SquareIndex(7, 6)] = 1;
  PositionQuery bishopInHand;  // only a hand: sente holds a bishop
  bishopInHand.target.senteHand[6] = 1;
  PositionQuery gotePawnReversed;  // gote's pawn on 3四, turned round: sente's on 7六
  gotePawnReversed.target.board[SquareIndex(3, 4)] = 15;
  gotePawnReversed.match = PositionMatch::kAlsoReversed;
  PositionQuery gotePawnSame = gotePawnReversed;
  gotePawnSame.match = PositionMatch::kSame;
  PositionQuery start;  // the even start itself
  start.target.board[SquareIndex(5, 9)] = 14;
  PositionQuery tooFar = bishopInHand;
  tooFar.plyLimit = 2;
  // The target checks only the squares and hand counts it sets. The pawn reaches 7六 at ply 1, and
  // the bishop enters sente's hand at ply 3 with the capture 角成. Gote's pawn stands on 3四 at ply
  // 2, but kAlsoReversed also accepts the position turned round, which holds at ply 1. The piece
  // set on 5九 already stands there at the start, giving ply 0.
  EXPECT_EQ(MatchedPly(slots, 0, pawn), 1);
  EXPECT_EQ(MatchedPly(slots, 0, bishopInHand), 3);
  EXPECT_EQ(MatchedPly(slots, 0, gotePawnReversed), 1);
  EXPECT_EQ(MatchedPly(slots, 0, gotePawnSame), 2);
  EXPECT_EQ(MatchedPly(slots, 0, start), 0);
  // plyLimit 2 stops before ply 3. A game of 2 moves also never reaches ply 3.
  EXPECT_EQ(MatchedPly(slots, 0, tooFar), std::nullopt);
  EXPECT_EQ(MatchedPly(EvenGameSlots(2), 0, bishopInHand), std::nullopt);  // the game ends first
  // A handicap game's start is the slot before its first move.
  EXPECT_EQ(MatchedPly(MoveSlots{}, 1, start), 1);
}

class SearchScanTest : public testing::DatabaseFolder {
 protected:
  // The years minus 1900 equal the tags that TaggedGames gave, so this reads back which games are
  // listed.
  static std::vector<int> Tags(const DatabaseState& s) {
    std::vector<int> years;
    for (const GameListEntry& e : s.gameList) years.push_back(e.year - 1900);
    return years;
  }
  NoProgress progress_;
};

TEST_F(SearchScanTest, WholeDatabaseNarrowingAndNoHits) {
  std::vector<ListedGame> games = TaggedGames(6);  // game k: year 1900 + k, k + 1 moves
  games[1].index.tournament = 4;
  games[4].index.tournament = 4;
  games[5].index.tournament = 4;
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, games);

  SearchRequest byTournament;
  byTournament.conditions.tournament = 4;
  // The hit count is returned and the list becomes games 2, 5 and 6.
  EXPECT_EQ(SearchDatabase(state, byTournament, progress_), 3);
  EXPECT_EQ(Tags(state), (std::vector<int>{2, 5, 6}));

  SearchRequest laterYears;
  laterYears.dates = {19030000, 99999999};
  // Game 2 (1902) is before 19030000, so only 5 and 6 remain.
  EXPECT_EQ(NarrowGameList(state, laterYears, progress_), 2);  // within the list only
  EXPECT_EQ(Tags(state), (std::vector<int>{5, 6}));

  SearchRequest none;
  none.conditions.opening = 1;
  EXPECT_EQ(SearchDatabase(state, none, progress_), 0);
  EXPECT_EQ(Tags(state), (std::vector<int>{5, 6}));  // the list stays as it was

  SearchRequest bishopTaken;  // reached at ply 3, so games of 3 moves or more
  bishopTaken.position = PositionQuery{};
  bishopTaken.position->target.senteHand[6] = 1;
  // Game 1 has only 2 moves, so it never reaches ply 3. Each hit records the ply where it matched,
  // and recordNumber gives its place in the database.
  EXPECT_EQ(SearchDatabase(state, bishopTaken, progress_), 5);
  EXPECT_EQ(Tags(state), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(state.gameList[0].matchedPly, 3);
  EXPECT_EQ(state.gameList[0].recordNumber, 2);
}

// A damaged database: a move file cut short and a record with an impossible move.
// Such games do not match; the scan goes on and never reads beyond the files.
TEST_F(SearchScanTest, DamagedGamesDoNotMatch) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(5));
  const std::filesystem::path kif = File("games.kif");
  // Three whole records plus 100 bytes keep games 1 to 3.
  std::filesystem::resize_file(kif, 3 * kKifRecordSize + 100);  // games 4 and 5 lose their moves
  {
    std::fstream f(kif, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(kKifRecordSize);  // game 2: its first slot moves from an empty square
    // The two bytes are a from square and a to square. 5五 is empty at the start, so game 2's first
    // move is impossible.
    f.put(static_cast<char>(StoredSquare(5, 5))).put(static_cast<char>(StoredSquare(5, 4)));
  }
  SearchRequest anyPosition;
  anyPosition.position = PositionQuery{};         // an empty target holds at every start
  anyPosition.position->target.senteHand[1] = 1;  // sente holds a pawn: never before a capture
  // No pawn can be in hand before a capture, and these positions stop before any capture. Games 4
  // and 5 do not match even at their start, while game 2's start still matches despite its bad
  // move.
  EXPECT_EQ(SearchDatabase(state, anyPosition, progress_), 0);
  anyPosition.position->target.senteHand[1] = 0;
  EXPECT_EQ(SearchDatabase(state, anyPosition, progress_), 3);
  EXPECT_EQ(Tags(state), (std::vector<int>{1, 2, 3}));  // game 2 still matches at its start
  EXPECT_EQ(NarrowGameList(state, anyPosition, progress_), 3);
}

TEST_F(SearchScanTest, DetailedSearchOfAPlusDatabase) {
  std::vector<ListedGame> games = TaggedGames(4);
  const char* const names[][2] = {
      {"Yamada Taro", "佐藤"}, {"鈴木", "yamada hanako"}, {"田中", "高橋"}, {"佐藤", "鈴木"}};
  for (std::size_t k = 0; k < games.size(); ++k) {
    games[k].senteText = names[k][0];
    games[k].goteText = names[k][1];
    games[k].senteRating = 1500 + static_cast<int>(k) * 100;
    games[k].goteRating = 1600;
  }
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlus, games);
  const struct {
    const char* what;
    DetailRequest request;
    std::vector<int> tags;
  } kCases[] = {
      {"a name contained, any case, either side",
       {.player1 = PlayerPattern('>', "YAMADA")},
       {1, 2}},
      {"sente-gote order", {.eitherOrder = false, .player1 = PlayerPattern('>', "yamada")}, {1}},
      {"both names",
       {.player1 = PlayerPattern('=', "佐藤"), .player2 = PlayerPattern('=', "鈴木")},
       {4}},
      {"sente rating range", {.senteLow = 1600, .senteHigh = 1700}, {2, 3}},
      {"rating difference", {.ratingMode = RatingMode::kDifference, .senteLow = 150}, {4}},
      {"games with comments", {.comments = CommentCondition::kWith}, {}},
      {"games without comments", {.comments = CommentCondition::kWithout}, {1, 2, 3, 4}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case reloads the whole list, since a search replaces it with its hits.
    ASSERT_TRUE(LoadGameList(state));
    const std::optional<int> hits = SearchDetails(state, c.request, progress_);
    ASSERT_TRUE(hits.has_value());
    EXPECT_EQ(*hits, static_cast<int>(c.tags.size()));
    // A search with no hits leaves the list as it was, so the expected list is checked only when
    // there are hits.
    if (!c.tags.empty()) {
      EXPECT_EQ(Tags(state), c.tags);
    }
  }
}

TEST(SearchMessages, ResultCount) { EXPECT_EQ(SearchResultMessage(12), "\r検索結果は 12件です"); }

}  // namespace
}  // namespace sorvi

namespace sorvi {
namespace {

TEST(SearchDates, SpinButtonsWrapAtTheEnds) {
  const struct {
    int (*step)(int, int);
    int value, delta, next;
  } kCases[] = {{StepSearchYear, 1999, 1, 2000}, {StepSearchYear, 1, -1, 2000},
                {StepSearchYear, 9999, 1, 1900}, {StepSearchYear, 0, 1, 1},
                {StepSearchMonth, 12, 1, 1},     {StepSearchMonth, 1, -1, 12},
                {StepSearchMonth, 0, -1, 12},    {StepSearchMonth, 5, 1, 6}};
  // Years wrap from 9999 to 1900 and from 1 down to 2000, while 0 + 1 simply gives 1. Months wrap
  // between 12 and 1, and 0 stepped down also gives 12.
  for (const auto& c : kCases)
    EXPECT_EQ(c.step(c.value, c.delta), c.next) << c.value << " " << c.delta;
}

}  // namespace
}  // namespace sorvi
