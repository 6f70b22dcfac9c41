// The KIF writer against the KIF reader: what it writes is read back into the same game.
#include "interchange/kif_writer.h"

#include <gtest/gtest.h>

#include <map>

#include "database/comment_file.h"
#include "database/game_list.h"
#include "database/load_game.h"
#include "database/plus_index_file.h"
#include "import_test_support.h"
#include "interchange/game_builder.h"
#include "interchange/kif_export.h"
#include "interchange/kif_reader.h"
#include "interchange/sjis_search.h"
#include "interchange/text_file.h"
#include "random_games.h"

namespace sorvi {
namespace {

using testing::ListedGame;

// Comments by (file, number), as a plus database would give them.
class CommentStore {
 public:
  // A later Put for the same file and number replaces the text.
  void Put(int file, int number, std::string text) { texts_[{file, number}] = std::move(text); }
  // The returned lookup reads this store through its pointer, so the store must outlive every
  // call. An unknown pair gives an empty string.
  CommentLookup Lookup() const {
    return [this](int file, int number) {
      const auto it = texts_.find({file, number});
      return it == texts_.end() ? std::string() : it->second;
    };
  }

 private:
  std::map<std::pair<int, int>, std::string> texts_;
};

// Holds each stage of reading a written file back: the converted text, the built game, and the
// index records made from them. built is false when the moves could not be replayed.
struct ReadBack {
  ConvertedGame converted;
  TKifData game;
  IndexRecord index;
  PlusIndexRecord plus;
  bool built = false;
};

// The game is reset to the header's handicap before the moves are replayed, because the starting
// position depends on it. The file must not load as UTF-8. BuildIndexRecords is given no master
// tables here.
ReadBack ReadKifFile(const std::string& path) {
  ReadBack r;
  const std::optional<TextLines> text = LoadTextLines(path);
  EXPECT_TRUE(text);
  if (!text) return r;
  EXPECT_FALSE(text->wasUtf8);
  r.converted = ConvertKif(text->lines, testing::kNow);
  ResetGameForHandicap(r.game, r.converted.header.handicap);
  r.built = BuildGameFromConverted(r.converted, r.game);
  BuildIndexRecords(r.converted.header, r.game, nullptr, r.index, r.plus);
  return r;
}

// A plus header with start and end times, used wherever a test needs both date lines; its entry
// date is the start day.
WriterHeader PlusHeader() {
  WriterHeader h;
  h.sente = "先手名人";
  h.gote = "後手竜王";
  h.tournament = "竜王戦";
  h.opening = "矢倉";
  h.plusDatabase = true;
  h.entry.year = 2024;
  h.entry.month = 3;
  h.entry.day = 9;
  h.plus.startYear = 2024;
  h.plus.startMonthDayHourMinute = {3, 9, 10, 5};
  h.plus.endYear = 2024;
  h.plus.endMonthDayHourMinute = {3, 10, 18, 30};
  return h;
}

// A comment long enough to wrap, with ASCII words and full-width text.
std::string CommentText(int n) {
  // n sets both the number in the text and how many long phrases are appended (n % 7), so comment
  // lengths vary. CutAtBoundary keeps the result within kMaxCommentBytes.
  std::string text = "第" + std::to_string(n) + "手の解説。 Lorem ipsum dolor sit amet ";
  for (int i = 0; i < n % 7; ++i) text += "ここで角を打つのが好手 ";
  return std::string(CutAtBoundary(text, kMaxCommentBytes));
}

class KifWriterTest : public testing::ImportFolderTest {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
};

// The move record decides between a board move and a drop: board sets a source file, and drop
// leaves it at its default. The notation drops 右, 左, 上 and 不成, turns 竜 into 龍, gives a compacted 同
// its blank back, ignores the * after the move number, and adds 打 to every drop.
TEST(KifMoveNotationTest, FromTheMoveListText) {
  MoveRecord board;
  board.fromFile = 7;
  MoveRecord drop;
  const struct {
    const char* text;
    const MoveRecord* move;
    const char* kif;
  } cases[] = {
      {"001  ▲７六歩", &board, "７六歩"},     {"004  △同　銀", &board, "同　銀"},
      {"006  △同成銀", &board, "同　成銀"},  // the compacted 同 gets its blank back
      {"006* △同銀右", &board, "同　銀"},     {"007  ▲５八金右", &board, "５八金"},
      {"009  ▲５二金左上", &board, "５二金"}, {"011  ▲６三角不成", &board, "６三角"},
      {"013  ▲２一飛成", &board, "２一飛成"}, {"015  ▲２二竜", &board, "２二龍"},
      {"017  ▲５五角", &drop, "５五角打"},    {"019  ▲５五角打", &drop, "５五角打"},
      {"021  ▲１二成香", &board, "１二成香"},
  };
  for (const auto& c : cases) EXPECT_EQ(KifMoveNotation(c.text, *c.move), c.kif) << c.text;
}

// Each line starts with * and holds at most 64 bytes after it. A word that would cross the limit
// moves whole to the next line, and a run without blanks is cut at 64. A wide character that would
// straddle the limit starts the next line. CR, LF and CRLF each end a line, a final break adds
// none, and an empty line between breaks becomes a lone *.
TEST(KifCommentLinesTest, WrapsToTheBoxAndBreaksAtLineEnds) {
  const std::string wide35 = [] {
    std::string s;
    for (int i = 0; i < 35; ++i) s += "あ";
    return s;
  }();
  const std::string x58(58, 'x');
  const struct {
    std::string comment;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"角道を開けた", {"*角道を開けた"}},
      {wide35, {"*" + wide35.substr(0, 64), "*" + wide35.substr(64)}},
      {x58 + " abcdefgh", {"*" + x58 + " ", "*abcdefgh"}},  // the word moves whole
      {std::string(70, 'x'), {"*" + std::string(64, 'x'), "*xxxxxx"}},
      {std::string(63, 'x') + "あ", {"*" + std::string(63, 'x'), "*あ"}},
      {"一行目\r\n二行目\r三行目\n", {"*一行目", "*二行目", "*三行目"}},
      {"a\r\n\r\nb", {"*a", "*", "*b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(KifCommentLines(c.comment), c.lines) << c.comment;
}

// A short game written whole: header, times and totals of both players, the drop, the
// recapture, the comments and the ending.
TEST_F(KifWriterTest, WritesTheLayoutLineByLine) {
  ListedGame g = testing::StartListed(0);
  const std::uint16_t times[] = {1, 2, 65, 3, 600};
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 ", "0655 "}) {
    ASSERT_TRUE(testing::PlayListed(g, code)) << code;
    // PlayListed has already advanced moveCount, so moves[moveCount] is the move just played and
    // times[0] belongs to move 1.
    g.game.moves[static_cast<std::size_t>(g.game.moveCount)].time = times[g.game.moveCount - 1];
  }
  g.game.result = '1';
  // The comment on move 2 is printed after that move's line, while the header's start comment
  // comes before move 1.
  g.game.moves[2].commentFile = 3;
  g.game.moves[2].commentNumber = 7;
  WriterHeader header;
  // The full-width and ASCII blanks around the names are trimmed in the output.
  header.sente = "先手　";
  header.gote = " 後手";
  header.tournament = "名人戦";
  header.plusDatabase = true;
  // Entry result 1 makes the file end with a 投了 line and a summary. No 終了日時 line is written,
  // because the plus end fields stay zero.
  header.entry = {.year = 2024, .month = 1, .day = 5, .result = 1};
  header.plus.startCommentFile = 1;
  header.plus.startCommentNumber = 2;
  // endingTime is the time of the 投了 line: 10 seconds shows as 0:10, and gote's total grows from 5
  // to 15.
  header.plus.endingTime = 10;
  CommentStore comments;
  comments.Put(1, 2, "対局前");
  comments.Put(3, 7, "角道を開けた");

  // Totals run per player. Sente has 1, then 1 + 65 = 66 seconds (1:06), then 66 + 600 = 11:06.
  // Gote has 2, then 2 + 3 = 5. No 戦型 line appears because the opening is empty.
  const std::vector<std::string> expected = {
      "# ----  Dize vor Evarado95 V3.47 棋譜ファイル  ----",
      "# ファイル名：C:\\kif\\a.kif",
      "開始日時：2024/01/05(金) 00:00:00",
      "棋戦：名人戦",
      "手合割：平手",
      "先手：先手",
      "後手：後手",
      "手数----指手---------消費時間--",
      "*対局前",
      "   1 ７六歩(77)   ( 0:01/00:00:01)",
      "   2 ３四歩(33)   ( 0:02/00:00:02)",
      "*角道を開けた",
      "   3 ２二角成(88) ( 1:05/00:01:06)",
      "   4 同　銀(31)   ( 0:03/00:00:05)",
      "   5 ５五角打     (10:00/00:11:06)",
      "   6 投了         ( 0:10/00:00:15)",
      "",
      "まで5手で先手の勝ち",
  };
  EXPECT_EQ(KifFileLines(g.game, g.moveList, header, "C:\\kif\\a.kif", comments.Lookup()),
            expected);

  // Without a recorded result the file ends after the last move.
  header.entry.result = 0;
  const std::vector<std::string> open =
      KifFileLines(g.game, g.moveList, header, "a.kif", comments.Lookup());
  EXPECT_EQ(open.back(), "   5 ５五角打     (10:00/00:11:06)");
}

TEST_F(KifWriterTest, HandicapGamesNameTheirSidesAndDates) {
  // Result 2 makes 上手 the winner of this 角落ち game, and the header names sente 下手 and gote 上手.
  ListedGame g = testing::StartListed(HandicapIndexOfCode('2'));  // 角落ち
  ASSERT_TRUE(testing::PlayListed(g, "5142 "));
  g.game.result = '2';
  WriterHeader header = PlusHeader();
  header.entry.result = 2;
  const std::vector<std::string> lines =
      KifFileLines(g.game, g.moveList, header, "x.kif", CommentLookup());
  const std::vector<std::string> head(lines.begin() + 2, lines.begin() + 10);
  EXPECT_EQ(head, (std::vector<std::string>{"開始日時：2024/03/09(土) 10:05:00",
                                            "終了日時：2024/03/10(日) 18:30:00", "棋戦：竜王戦",
                                            "戦型：矢倉", "手合割：角落ち", "下手：先手名人",
                                            "上手：後手竜王", "手数----指手---------消費時間--"}));
  EXPECT_EQ(lines.back(), "まで1手で上手の勝ち");

  // A date that does not exist keeps its digits and loses its day name.
  header.plus.startMonthDayHourMinute = {2, 30, 9, 0};
  EXPECT_EQ(KifFileLines(g.game, g.moveList, header, "x.kif", CommentLookup())[2],
            "開始日時：2024/02/30(　) 09:00:00");
}

// The last three lines are the ending move, a blank line and the summary. The ending word starts
// at column 5, after the move number. Results 5 to 8 write 以下 forms, and in a handicap game 5 and
// 6 name 下手 and 上手.
TEST_F(KifWriterTest, TheSummaryAndEndingWordFollowTheResult) {
  const struct {
    char result;
    char handicap;
    const char* ending;
    const char* summary;
  } cases[] = {
      {'1', '0', "投了", "まで1手で先手の勝ち"},     {'2', '0', "投了", "まで1手で後手の勝ち"},
      {'3', '0', "千日手", "まで1手で千日手"},       {'4', '0', "持将棋", "まで1手で持将棋"},
      {'5', '1', "中断", "まで1手で以下下手の勝ち"}, {'6', '1', "中断", "まで1手で以下上手の勝ち"},
      {'7', '0', "千日手", "まで1手で以下千日手"},   {'8', '0', "持将棋", "まで1手で以下持将棋"},
      {'9', '0', "中断", "まで1手で中断"},
  };
  for (const auto& c : cases) {
    // One random move, from seed 5, in the case's handicap.
    ListedGame g = testing::RandomGame(HandicapIndexOfCode(c.handicap), 1, 5);
    g.game.result = c.result;
    WriterHeader header;
    header.entry.result = static_cast<std::uint8_t>(c.result - '0');
    const std::vector<std::string> lines =
        KifFileLines(g.game, g.moveList, header, "x.kif", CommentLookup());
    EXPECT_EQ(lines[lines.size() - 3].substr(5, 13).find(c.ending), 0u) << c.result;
    EXPECT_EQ(lines.back(), c.summary);
  }
}

// Every handicap, from one move to the record's limit: moves, times, comments and the
// header come back as they were written.
TEST_F(KifWriterTest, WhatItWritesTheReaderReadsBack) {
  // The lengths include one and two moves, and 511 and 512 on either side of the 511 moves a
  // handicap game keeps in a database.
  for (int handicap = 0; handicap < kHandicapCount; ++handicap) {
    for (const int length : {1, 2, 37, 150, 511, 512}) {
      SCOPED_TRACE("handicap " + std::to_string(handicap) + ", " + std::to_string(length) +
                   " moves");
      // The seed comes from the handicap and the length, so each case plays the same game on every
      // run.
      ListedGame g = testing::RandomGame(handicap, length,
                                         static_cast<std::uint32_t>(handicap * 1000 + length));
      TKifData& game = g.game;
      ASSERT_EQ(game.moveCount, length);
      CommentStore comments;
      std::map<int, std::string> expectedComments;
      // Every fifth move, starting at move 1, gets a comment with file n % 16 and number n, so
      // both files and numbers vary.
      for (int n = 1; n <= length; n += 5) {
        MoveRecord& move = game.moves[static_cast<std::size_t>(n)];
        move.commentFile = static_cast<std::uint8_t>(n % 16);
        move.commentNumber = static_cast<std::uint16_t>(n);
        comments.Put(n % 16, n, CommentText(n));
        expectedComments[n] = CommentText(n);
      }
      WriterHeader header = PlusHeader();
      // Resignation: the last mover won. Now and then a repetition or an impasse.
      const int winner = game.SideOfMove(length);
      // A length that is a multiple of 3 gets result 3 or 4 by its parity; any other length gets
      // the side of the last move. So 150 gives 3, and 37 gives the last mover.
      const int result = length % 3 == 0 ? 3 + length % 2 : winner;
      game.result = static_cast<char>('0' + result);
      header.entry.result = static_cast<std::uint8_t>(result);
      // The start and end comments use large numbers (60000 and 999); they come back as entry 0
      // and entry length + 1.
      header.plus.startCommentFile = 15;
      header.plus.startCommentNumber = 60000;
      header.plus.endCommentFile = 2;
      header.plus.endCommentNumber = 999;
      header.plus.endingTime = 125;
      comments.Put(15, 60000, "対局開始前のコメント");
      comments.Put(2, 999, CommentText(999));
      expectedComments[0] = "対局開始前のコメント";
      expectedComments[length + 1] = CommentText(999);

      const std::string path = PathOf("game.kif");
      ASSERT_TRUE(WriteKifFile(path, game, g.moveList, header, comments.Lookup()));
      const ReadBack r = ReadKifFile(path);
      ASSERT_TRUE(r.built);
      ASSERT_EQ(r.game.moveCount, length);
      EXPECT_EQ(r.game.handicap, game.handicap);
      for (int n = 1; n <= length; ++n) {
        const MoveRecord& a = game.moves[static_cast<std::size_t>(n)];
        const MoveRecord& b = r.game.moves[static_cast<std::size_t>(n)];
        ASSERT_EQ(b.Code(), a.Code()) << "move " << n;
        ASSERT_EQ(b.time, a.time) << "move " << n;
      }
      // The time of the ending line comes back on the entry after the last move.
      EXPECT_EQ(r.game.moves[static_cast<std::size_t>(length + 1)].time, 125);
      EXPECT_EQ(r.converted.comments, expectedComments);
      const ReaderHeader& h = r.converted.header;
      EXPECT_EQ(h.sente, header.sente);
      EXPECT_EQ(h.gote, header.gote);
      EXPECT_EQ(h.tournament, header.tournament);
      EXPECT_EQ(h.opening, header.opening);
      EXPECT_EQ(h.start, "2024-03-09 10:05:00");
      EXPECT_EQ(h.end, "2024-03-10 18:30:00");
      // A handicap game keeps 511 moves in a database: the result takes its 以下 form.
      EXPECT_EQ(r.index.result, StoredMoveCount(r.game) < length ? result + 4 : result);
      EXPECT_EQ(r.index.year, 2024);
      EXPECT_EQ(r.index.month, 3);
      EXPECT_EQ(r.index.day, 9);
    }
  }
}

// The folder "missing" does not exist, so the write fails and WriteKifFile returns false.
TEST_F(KifWriterTest, AFileThatCannotBeWrittenIsReported) {
  const ListedGame g = testing::RandomGame(0, 3, 1);
  EXPECT_FALSE(
      WriteKifFile(PathOf("missing/game.kif"), g.game, g.moveList, PlusHeader(), CommentLookup()));
}

// Stored games, some from other programs, exported from one database and imported into
// another: the same moves, times, comments and header.
TEST_F(KifWriterTest, TheGameListExportRoundTripsThroughADatabase) {
  const ImportTarget first = Create(DatabaseKind::kPlus);
  std::vector<std::string> sources = {testing::FixturePath("kif_full_crlf.kif"),
                                      testing::FixturePath("kif_handicap_cr.kif"),
                                      testing::FixturePath("kif_nine_pieces.kif")};
  // KIF files from the corpus folder are added when that folder exists; otherwise only the three
  // fixtures are read.
  const std::filesystem::path corpus = std::filesystem::path(SORVI_CORPUS_DIR) / "records/kif";
  if (std::filesystem::exists(corpus)) {
    for (const auto& e : std::filesystem::directory_iterator(corpus)) {
      if (e.path().extension() == ".kif") sources.push_back(e.path().string());
    }
  }
  // Directory order is unspecified, so the corpus files are sorted after the three fixtures to
  // keep game numbers the same on every run. The trace below takes game n's source to be sources[n
  // - 1].
  std::sort(sources.begin() + 3, sources.end());
  int stored = 0;
  for (const std::string& source : sources) {
    FileImportResult result;
    stored += ReadTextRecordFile(source, first, game_, messages_, result, testing::kNow);
  }
  ASSERT_GE(stored, 3);
  DatabaseState state;
  state.idxPath = first.idxPath;
  state.kind = DatabaseKind::kPlus;
  // LoadGameList fills state.gameList from the index, one entry per stored game.
  LoadGameList(state);
  ASSERT_EQ(state.gameList.size(), static_cast<std::size_t>(stored));

  const std::filesystem::path out = folder_ / "export";
  std::filesystem::create_directories(out);
  const MasterTables masters;
  // Export writes each game into out and returns its path, or nothing for a game with no moves.
  KifExporter exporter(state, masters, out.string(), messages_);
  std::vector<std::string> written;
  std::vector<int> exported;  // game numbers in the first database
  for (const GameListEntry& entry : state.gameList) {
    const std::optional<std::string> path = exporter.Export(entry);
    const std::optional<PlusIndexRecord> plus =
        ReadPlusIndexRecord(first.idxPath, entry.recordNumber, messages_);
    ASSERT_TRUE(plus);
    // A game without moves is not exported.
    ASSERT_EQ(path.has_value(), plus->moveCount != 0) << entry.recordNumber;
    if (!path) continue;
    written.push_back(*path);
    exported.push_back(entry.recordNumber);
  }
  // Names count up per day.
  EXPECT_EQ(std::filesystem::path(written[0]).filename(), "r0715001.kif");

  const std::string secondIdx = (folder_ / "second.idx").string();
  ASSERT_TRUE(CreatePlainFiles(secondIdx) && CreatePlusFiles(secondIdx));
  const ImportTarget second{secondIdx, DatabaseKind::kPlus, nullptr};
  // Each written file must import as exactly one game, so written[i] becomes game i + 1 in the
  // second database, which m below relies on.
  for (const std::string& path : written) {
    FileImportResult result;
    ASSERT_EQ(ReadTextRecordFile(path, second, game_, messages_, result, testing::kNow), 1) << path;
  }

  for (std::size_t i = 0; i < exported.size(); ++i) {
    const int n = exported[i];
    const int m = static_cast<int>(i) + 1;  // the same game in the second database
    SCOPED_TRACE("game " + std::to_string(n) + " from " + sources[static_cast<std::size_t>(n - 1)]);
    const GameListEntry& entry = state.gameList[static_cast<std::size_t>(n - 1)];
    const std::optional<PlusIndexRecord> a = ReadPlusIndexRecord(first.idxPath, n, messages_);
    const std::optional<PlusIndexRecord> b = ReadPlusIndexRecord(secondIdx, m, messages_);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->senteName, b->senteName);
    EXPECT_EQ(a->goteName, b->goteName);
    EXPECT_EQ(a->startYear, b->startYear);
    EXPECT_EQ(a->startMonthDayHourMinute, b->startMonthDayHourMinute);
    EXPECT_EQ(a->endYear, b->endYear);
    EXPECT_EQ(a->handicap, b->handicap);
    EXPECT_EQ(a->moveCount, b->moveCount);
    const auto commentOf = [&](const std::string& idx, int file, int number) {
      return ReadComment(idx, file, number, messages_);
    };
    EXPECT_EQ(commentOf(first.idxPath, a->startCommentFile, a->startCommentNumber),
              commentOf(secondIdx, b->startCommentFile, b->startCommentNumber));
    // The ending keeps its time and comment when there is one.
    if (entry.result != 0) {
      EXPECT_EQ(a->endingTime, b->endingTime);
      EXPECT_EQ(commentOf(first.idxPath, a->endCommentFile, a->endCommentNumber),
                commentOf(secondIdx, b->endCommentFile, b->endCommentNumber));
    }
    // 投了 gives the win to the last mover, as every resignation does.
    TKifData original;
    TKifData again;
    const LoadGameRequest request{n, entry.chainNumber, entry.handicap, true, 0};
    const LoadedGame la =
        LoadGame(first.idxPath, DatabaseKind::kPlus, request, original, messages_);
    std::optional<IndexRecord> index;
    {
      DatabaseSession db(secondIdx, DatabaseKind::kPlus, RecordFile::Access::kRead);
      index = ReadIndexRecord(db, m);
    }
    ASSERT_TRUE(index);
    // The chain number for the second database is taken from its own plus record.
    const LoadGameRequest requestAgain{m, static_cast<int>(b->chainNumber), entry.handicap, true,
                                       0};
    const LoadedGame lb = LoadGame(secondIdx, DatabaseKind::kPlus, requestAgain, again, messages_);
    ASSERT_TRUE(la.loaded && lb.loaded);
    ASSERT_EQ(original.moveCount, again.moveCount);
    for (int k = 1; k <= original.moveCount; ++k) {
      const MoveRecord& x = original.moves[static_cast<std::size_t>(k)];
      const MoveRecord& y = again.moves[static_cast<std::size_t>(k)];
      ASSERT_EQ(x.Code(), y.Code()) << "move " << k;
      EXPECT_EQ(x.time, y.time) << "move " << k;
      EXPECT_EQ(commentOf(first.idxPath, x.commentFile, x.commentNumber),
                commentOf(secondIdx, y.commentFile, y.commentNumber))
          << "move " << k;
    }
    // Results 0, 3 and 4, and wins by the side that moved last, survive the trip. A win is written
    // as 投了, which the reader gives to the last mover, so other results are not compared.
    const bool lastMoverWon = (entry.result == 1 || entry.result == 2) &&
                              original.SideOfMove(original.moveCount) == entry.result;
    if (entry.result == 0 || entry.result == 3 || entry.result == 4 || lastMoverWon) {
      EXPECT_EQ(index->result, entry.result);
    }
  }
}

}  // namespace
}  // namespace sorvi
