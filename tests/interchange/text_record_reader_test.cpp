#include "interchange/text_record_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "database/comment_file.h"
#include "database/load_game.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "import_test_support.h"
#include "model/sjis.h"

namespace sorvi {
namespace {

using testing::ImportFolderTest;
using testing::kNow;

class ReadTextRecordFileTest : public ImportFolderTest {
 protected:
  IndexRecord Index(int n) {
    std::optional<RecordFile> idx = RecordFile::Open(Idx(), RecordFile::Access::kRead);
    std::array<std::uint8_t, 32> bytes{};
    idx->ReadAt(static_cast<std::uint64_t>(n) * 32, bytes);
    return ParseIndexRecord(bytes);
  }
  PlusIndexRecord Plus(int n) { return *ReadPlusIndexRecord(Idx(), n, messages_); }
  int LoadedMoves(int n, DatabaseKind kind) {
    const IndexRecord index = Index(n);
    TKifData loaded;
    LoadGameRequest request{n, index.chainNumber, index.handicap, false, 0};
    const LoadedGame g = LoadGame(Idx(), kind, request, loaded, messages_);
    EXPECT_TRUE(g.loaded && g.complete);
    return loaded.moveCount;
  }
  std::string Comment(int file, int number) { return ReadComment(Idx(), file, number, messages_); }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ReadTextRecordFileTest, StoresAKifGameInAPlusDatabaseWithEverything) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  FileImportResult result;
  ASSERT_EQ(ReadFile("kif_full_crlf.kif", target, result), 1);
  EXPECT_TRUE(result.problems.empty());
  const IndexRecord index = Index(1);
  EXPECT_EQ(index.result, 1);  // 投了 after 7 moves of an even game: sente wins
  EXPECT_EQ(index.year, 1999);
  EXPECT_EQ(index.month, 7);
  EXPECT_EQ(index.day, 15);
  EXPECT_EQ(LoadedMoves(1, DatabaseKind::kPlus), 7);

  const PlusIndexRecord plus = Plus(1);
  EXPECT_EQ(plus.moveCount, 7);
  EXPECT_EQ(plus.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{7, 15, 19, 7}));
  EXPECT_EQ(plus.endYear, 1999);
  EXPECT_EQ(plus.senteTimeLimit, 300);
  EXPECT_EQ(plus.goteTimeLimit, 300);
  EXPECT_EQ(plus.lunchBreak, (std::array<std::uint8_t, 4>{12, 10, 12, 50}));
  EXPECT_EQ(plus.dinnerBreak, (std::array<std::uint8_t, 4>{18, 0, 18, 40}));
  EXPECT_EQ(plus.goteRating, 1850);
  EXPECT_EQ(plus.endingTime, 30);
  EXPECT_EQ(std::string(plus.venue.data()), "東京・将棋会館");
  EXPECT_EQ(std::string(plus.goteName.data(), 8), "後手花子");

  EXPECT_EQ(Comment(plus.startCommentFile, plus.startCommentNumber), "対局前のコメント二行目");
  EXPECT_EQ(Comment(plus.endCommentFile, plus.endCommentNumber), "終局後の感想");
  const std::optional<PlusMoveBlock> block =
      ReadPlusMoveBlock(Idx(), 1, index.chainNumber, messages_);
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)[0].time, 16);
  EXPECT_EQ((*block)[1].time, 65);
  EXPECT_EQ(Comment((*block)[1].CommentFile(), (*block)[1].commentNumber), "角道を開けた");
}

TEST_F(ReadTextRecordFileTest, APlainDatabaseTakesTheGameWithoutComments) {
  const ImportTarget target = Create(DatabaseKind::kPlain);
  FileImportResult result;
  ASSERT_EQ(ReadFile("kif_full_crlf.kif", target, result), 1);
  EXPECT_EQ(LoadedMoves(1, DatabaseKind::kPlain), 7);
  EXPECT_FALSE(std::filesystem::exists(SiblingPath(Idx(), ".cp0")));
}

TEST_F(ReadTextRecordFileTest, ReadsEveryLayoutAndLineEnding) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  const struct {
    const char* file;
    int moves;
    int handicap;
    int result;
  } kCases[] = {
      {"kif_no_header_lf.kif", 3, 0, 0}, {"kif_handicap_cr.kif", 2, 1, 2},
      {"kif_nine_pieces.kif", 2, 14, 1}, {"kif_utf8_bom.kifu", 2, 0, 3},
      {"ki2_game.ki2", 12, 0, 2},        {"ki2_utf8.ki2u", 4, 1, 1},
      {"morita_game.kif", 4, 0, 2},      {"morita_rotated.kif", 2, 1, 3},
  };
  int n = 0;
  for (const auto& c : kCases) {
    FileImportResult result;
    ASSERT_EQ(ReadFile(c.file, target, result), 1) << c.file;
    ++n;
    const IndexRecord index = Index(n);
    EXPECT_EQ(LoadedMoves(n, DatabaseKind::kPlus), c.moves) << c.file;
    EXPECT_EQ(index.handicap, c.handicap) << c.file;
    EXPECT_EQ(index.result, c.result) << c.file;
  }
}

TEST_F(ReadTextRecordFileTest, IllegalMoveLossStoresTheEndComment) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  FileImportResult result;
  ASSERT_EQ(ReadFile("kif_handicap_cr.kif", target, result), 1);
  const PlusIndexRecord plus = Plus(1);
  EXPECT_EQ(Comment(plus.endCommentFile, plus.endCommentNumber), "反則負け");
  EXPECT_EQ(std::string(plus.goteName.data(), 4), "上手");
  EXPECT_EQ(GoteRank(plus), "名人");
}

TEST_F(ReadTextRecordFileTest, Utf8CharactersWithoutShiftJisAreReplacedAndCounted) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  FileImportResult result;
  ASSERT_EQ(ReadFile("kif_utf8_bom.kifu", target, result), 1);
  EXPECT_EQ(result.replacedChars, 2);
  EXPECT_EQ(std::string(Plus(1).senteName.data(), 10), "雪だるま〓");
}

TEST_F(ReadTextRecordFileTest, MoritaTimesAndCommentsReachTheDatabase) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  FileImportResult result;
  ASSERT_EQ(ReadFile("morita_game.kif", target, result), 1);
  const std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(Idx(), 1, 0, messages_);
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)[0].time, 10);
  EXPECT_EQ((*block)[1].time, 90);
  EXPECT_EQ(Comment((*block)[1].CommentFile(), (*block)[1].commentNumber), "良い手");
  EXPECT_EQ(Plus(1).startYear, 2001);
}

TEST_F(ReadTextRecordFileTest, TaggedFileStoresGoodGamesAndReportsTheBadOne) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  FileImportResult result;
  EXPECT_EQ(ReadFile("tagged_three.kif", target, result), 2);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "棋譜変換エラー！No.2\r\r先手二 x 後手二");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].game, 2);
  EXPECT_EQ(result.problems[0].line, 10);
  EXPECT_EQ(Index(1).year, 1931);
  EXPECT_EQ(Plus(1).endYear, 2030);
  EXPECT_EQ(std::string(Plus(1).senteName.data(), 6), "先手一");
  EXPECT_EQ(Index(1).result, 2);  // 4 moves, the last mover (gote) wins
  EXPECT_EQ(Index(2).handicap, 1);
  EXPECT_EQ(Plus(2).startMonthDayHourMinute, (std::array<std::uint8_t, 4>{5, 6, 10, 11}));
}

TEST_F(ReadTextRecordFileTest, BrokenRecordsStoreNothing) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  const std::vector<std::vector<std::string>> kBroken = {
      {"手数----指手", "1 ７六歩(77)", "2 ５五角"},      // no origin: "0000 "
      {"手数----指手", "1 同　歩(77)"},                  // 同 without a move before it
      {"手数----指手", "1 ７六歩(77)", "2 ７五歩(76)"},  // gote moves sente's pawn
      {"手数----指手", "1 ２二角(88)"},                  // through its own pawn
      {"手数----指手", "1 ６九玉(59)"},                  // onto its own gold
      {"▲７六歩 △３四歩 ▲５八金"},                       // KI2 without a modifier
  };
  const auto sizes = [&] {
    return std::array{Size(".idx"), Size(".kif"), Size(".ipx"), Size(".kpf")};
  };
  const auto before = sizes();
  for (const auto& lines : kBroken) {
    FileImportResult result;
    EXPECT_EQ(
        ReadTextRecordLines(lines, false, "broken.kif", target, game_, messages_, result, kNow), 0)
        << lines.back();
    ASSERT_EQ(result.problems.size(), 1u) << lines.back();
    EXPECT_EQ(result.problems[0].file, "broken.kif");
  }
  EXPECT_EQ(sizes(), before);
}

TEST_F(ReadTextRecordFileTest, UnrecognisedOrMissingFilesGiveNothing) {
  const ImportTarget target = Create(DatabaseKind::kPlain);
  FileImportResult result;
  EXPECT_EQ(ReadFile("not_a_record.kif", target, result), 0);
  EXPECT_EQ(ReadFile("no_such_file.kif", target, result), 0);
  EXPECT_EQ(result.problems.size(), 2u);
  EXPECT_EQ(Size(".kif"), 0u);
}

TEST_F(ReadTextRecordFileTest, AFailedExtendedRecordTakesTheWholeGameBack) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  const auto idxBefore = Size(".idx");
  const auto kifBefore = Size(".kif");
  // The .kpf cannot be opened for writing, so StorePlusGame fails after StoreGame.
  std::filesystem::remove(SiblingPath(Idx(), ".kpf"));
  std::filesystem::create_directory(SiblingPath(Idx(), ".kpf"));
  FileImportResult result;
  EXPECT_EQ(ReadFile("kif_full_crlf.kif", target, result), 0);
  EXPECT_EQ(Size(".idx"), idxBefore);
  EXPECT_EQ(Size(".kif"), kifBefore);
  DatabaseState state;
  std::filesystem::remove(SiblingPath(Idx(), ".kpf"));
  EXPECT_EQ(state.gameCount, 0);
}

// A batch gathers the games of an import; what reaches the files is what storing them
// one at a time writes, with a game that fails, a long game (chain number) and comments.
TEST_F(ReadTextRecordFileTest, BatchedImportWritesWhatSingleStoresWrite) {
  const std::string longGame = (folder_ / "long.kif").string();
  {
    static constexpr const char* kShuffle[] = {"１八飛(28)", "９二飛(82)", "２八飛(18)",
                                               "８二飛(92)"};
    std::ofstream out(longGame, std::ios::binary);
    out << "先手：長考\r\n*開始前\r\n手数----指手---------消費時間--\r\n";
    for (int n = 1; n <= 300; ++n) {
      out << n << " " << kShuffle[(n - 1) % 4] << "   ( 0:01/00:00:01)\r\n";
      if (n % 7 == 0) out << "*" << n << "手目\r\n";
    }
    out << "301 中断\r\n";
  }
  const std::vector<std::string> files = {"kif_full_crlf.kif", "tagged_three.kif", longGame,
                                          "kif_handicap_cr.kif", "morita_game.kif"};
  const ImportTarget single = Create(DatabaseKind::kPlus);
  FileImportResult singleResult;
  for (const std::string& f : files) ReadFile(f, single, singleResult);

  const std::string batchIdx = (folder_ / "batch.idx").string();
  ASSERT_TRUE(CreatePlainFiles(batchIdx) && CreatePlusFiles(batchIdx));
  FileImportResult batchResult;
  {
    DatabaseSession db(batchIdx, DatabaseKind::kPlus);
    db.BatchAppends();
    const ImportTarget batch{batchIdx, DatabaseKind::kPlus, nullptr, &db};
    for (const std::string& f : files) ReadFile(f, batch, batchResult);
    ASSERT_TRUE(db.Sync(messages_));
  }
  EXPECT_EQ(batchResult.gamesStored, singleResult.gamesStored);
  EXPECT_EQ(batchResult.gamesStored, 6);  // the second tagged game cannot be played
  EXPECT_EQ(batchResult.problems.size(), 1u);
  for (const char* e : {".idx", ".kif", ".kf2", ".ipx", ".kpf", ".kp2"}) {
    EXPECT_EQ(ReadBytes(SiblingPath(batchIdx, e)), ReadBytes(SiblingPath(Idx(), e))) << e;
  }
  EXPECT_EQ(ReadBytes(CommentFilePath(batchIdx, 0)), ReadBytes(CommentFilePath(Idx(), 0)));
  EXPECT_GT(std::filesystem::file_size(SiblingPath(batchIdx, ".kf2")), 0u);
}

TEST_F(ReadTextRecordFileTest, TimesAndCommentsOfDroppedMovesAreIgnored) {
  const ImportTarget target = Create(DatabaseKind::kPlus);
  std::vector<std::string> lines = {"手数----指手"};
  const char* cycle[] = {"５八玉(59)", "５二玉(51)", "５九玉(58)", "５一玉(52)"};
  for (int i = 0; i < 530; ++i) {
    lines.push_back(std::to_string(i + 1) + " " + cycle[i % 4] + "   ( 0:01/00:00:01)");
    lines.push_back("*move " + std::to_string(i + 1));
  }
  lines.push_back("531 投了   ( 0:07/00:00:07)");
  lines.push_back("*after the end");
  FileImportResult result;
  ASSERT_EQ(ReadTextRecordLines(lines, false, "long.kif", target, game_, messages_, result, kNow),
            1);
  const IndexRecord index = Index(1);
  EXPECT_EQ(index.result, 6);  // cut at 512: gote wins "以下"
  EXPECT_EQ(Plus(1).moveCount, 512);
  // Times and comments of the dropped moves and of the end are not kept.
  EXPECT_EQ(Plus(1).endingTime, 0);
  EXPECT_EQ(Plus(1).endCommentNumber, 0);
  EXPECT_EQ(LoadedMoves(1, DatabaseKind::kPlus), 512);
}

}  // namespace
}  // namespace sorvi

namespace sorvi {
namespace {

// Records as newer programs write them: UTF-8 under a "#KIF … encoding=UTF-8" line,
// ending words beyond the classic ones, and board diagrams in the header.
TEST_F(ReadTextRecordFileTest, RecordsOfNewerProgramsAreReadOrRefusedClearly) {
  const std::string moves =
      "手数----指手---------消費時間--\r\n   1 ７六歩(77)\r\n   2 ３四歩(33)\r\n";
  const std::string evenStart =
      "|v香v桂v銀v金v玉v金v銀v桂v香|一\r\n| ・v飛 ・ ・ ・ ・ ・v角 ・|二\r\n"
      "|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\r\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\r\n"
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\r\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\r\n"
      "| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七\r\n| ・ 角 ・ ・ ・ ・ ・ 飛 ・|八\r\n"
      "| 香 桂 銀 金 玉 金 銀 桂 香|九\r\n";
  std::string setUp = evenStart;
  setUp.replace(setUp.find("| 香 桂 銀 金 玉"), 4, "| ・");  // the 9九 lance is gone
  const struct {
    const char* what;
    std::string bytes;
    int stored;
    int moves;            // stored, when stored
    int result;           // of the index record, when stored
    const char* sente;    // first bytes of the extended record's name, when stored
    const char* problem;  // when nothing is stored
  } kCases[] = {
      {"UTF-8 declared, with a stray byte",
       Utf8Bytes(u8"#KIF version=2.0 encoding=UTF-8\r\n先手：山田\r\n*\xFF\r\n") +
           Utf8Bytes(u8"手数----指手\r\n   1 ７六歩(77)\r\n   2 投了\r\n"),
       1, 1, 1, "山田", nullptr},
      {"Shift-JIS under a UTF-8 declaration",
       "#KIF version=2.0 encoding=UTF-8\r\n先手：山田\r\n" + moves, 1, 2, 0, "山田", nullptr},
      {"反則勝ち: the side to move wins", "先手：山田\r\n" + moves + "   3 反則勝ち\r\n", 1, 2, 1,
       "山田", nullptr},
      {"入玉勝ち after an odd move",
       "先手：山田\r\n" + moves + "   3 ６六歩(67)\r\n   4 入玉勝ち\r\n", 1, 3, 2, "山田", nullptr},
      {"an unknown word ends the main line",
       "先手：山田\r\n" + moves + "   3 勝負なし\r\n   4 ６六歩(67)\r\n", 1, 2, 0, "山田", nullptr},
      {"a diagram of the even start", "先手：山田\r\n" + evenStart + moves, 1, 2, 0, "山田",
       nullptr},
      {"a set-up position", "先手：山田\r\n" + setUp + moves, 0, 0, 0, nullptr,
       "平手・駒落ち以外の局面から始まる棋譜は取り込めません。"},
      {"pieces in hand", "先手：山田\r\n" + evenStart + "先手の持駒：歩\r\n" + moves, 0, 0, 0,
       nullptr, "平手・駒落ち以外の局面から始まる棋譜は取り込めません。"},
  };
  int n = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const ImportTarget target = Create(DatabaseKind::kPlus);
    const std::string path = (folder_ / ("game" + std::to_string(n++) + ".kif")).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    FileImportResult result;
    EXPECT_EQ(ReadFile(path, target, result), c.stored);
    if (c.stored > 0) {
      EXPECT_EQ(Index(1).result, c.result);
      EXPECT_EQ(LoadedMoves(1, DatabaseKind::kPlus), c.moves);
      EXPECT_EQ(std::string(Plus(1).senteName.data(), 4), c.sente);
    } else {
      ASSERT_EQ(result.problems.size(), 1u);
      EXPECT_EQ(result.problems[0].message, c.problem);
    }
  }
}

}  // namespace
}  // namespace sorvi
