/*
 * Tests the Halvane collection reader, first through its helpers that turn raw move numbers,
 * opening names and tournament numbers into codes and names, then through whole imports of
 * collections the test writes byte by byte. WriteCollection lays out five files, holding header,
 * move, name, opening and comment records at the offsets the reader decodes. HalvaneImportTest
 * imports them into the fresh database that ImportFolderTest provides. The edition of a collection
 * is taken from the modification day of kifu.kif, so SetModifiedDay chooses which edition's rules
 * apply. The results are checked through the index, plus index, move block and comment files.
 */
#include "interchange/halvane_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "database/comment_file.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "import_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::ImportFolderTest;
using testing::SilentProgress;

// Each case gives an origin and a destination as the collection stores them. The expected codes
// show the two digits of a square swapped (67 gives 76, 59 gives 95) and a negative destination
// adding "+". Small origins name a piece dropped from hand (3 gives 06, 1 gives 08, 8 gives 01),
// while 0, 9, negative or large origins give 00. A destination out of range also gives 00 but
// keeps the sign, so -70 gives "7700+".
TEST(HalvaneMoveCode, TurnsSquaresAndPieceNumbersIntoCodes) {
  const struct {
    int origin, destination;
    const char* code;
  } kCases[] = {
      {77, -33, "7733+"}, {3, 55, "0655 "},   {77, 67, "7776 "},  {1, 59, "0895 "},
      {8, 55, "0155 "},   {0, 55, "0055 "},   {9, 55, "0055 "},   {-2, 55, "0055 "},
      {20, 55, "0055 "},  {100, 55, "0055 "}, {77, 105, "7700 "}, {77, -70, "7700+"},
  };
  // The streamed numbers name the failing case, because the table rows carry no label.
  for (const auto& c : kCases) {
    EXPECT_EQ(HalvaneMoveCode(c.origin, c.destination), c.code) << c.origin << " " << c.destination;
  }
}

// One name can map differently by edition: 矢倉 becomes 四間飛車 in edition 1 but has no opening in
// edition 3. An empty name, which the reader gets for a number past the end of Senkei.dat, maps to
// nothing.
TEST(MapHalvaneOpening, FollowsTheRulesOfEachEdition) {
  const struct {
    int edition;
    const char* name;
    const char* mapped;
  } kCases[] = {
      {1, "その他", "向飛車"},
      {1, "矢倉", "四間飛車"},
      {2, "右玉", "その他の戦型"},
      {2, "相掛かり", "矢倉"},
      {3, "石田流三間飛車", "三間飛車"},
      {3, "金無双", "相振飛車"},
      {3, "陽動振飛車", "その他の戦型"},
      {3, "矢倉", ""},
      {4, "角換わり腰掛け銀", "角交換腰掛銀"},
      {4, "角換わり拒否型", "その他の戦型"},
      {4, "角換わり棒銀", "角交換その他"},
      {5, "横歩取り", "四間飛車"},
      {6, "右玉", "その他の戦型"},
      {6, "中飛車", "矢倉"},
      {7, "相振り飛車", "相振飛車"},
      {7, "陽動振り飛車", "その他の戦型"},
      {7, "相振飛車", ""},
      {7, "ひねり飛車", "ひねり飛車"},
      {1, "", ""},  // a number outside Senkei.dat: no opening in any edition
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MapHalvaneOpening(c.edition, c.name), c.mapped) << c.edition << " " << c.name;
  }
}

// Number 16 is 銀河戦 in edition 1 but 女流名人戦 in edition 2, and 17 gives 女流王将戦 in edition 3 but 女流名人戦
// in edition 4. In edition 7, 0 and 31 fall outside the table and give an empty name.
TEST(HalvaneTournamentName, ShiftsTwoNumbersInEditionsTwoAndThree) {
  EXPECT_EQ(HalvaneTournamentName(1, 1), "名人戦");
  EXPECT_EQ(HalvaneTournamentName(1, 16), "銀河戦");
  EXPECT_EQ(HalvaneTournamentName(2, 16), "女流名人戦");
  EXPECT_EQ(HalvaneTournamentName(3, 17), "女流王将戦");
  EXPECT_EQ(HalvaneTournamentName(4, 17), "女流名人戦");
  EXPECT_EQ(HalvaneTournamentName(7, 30), "若獅子戦");
  EXPECT_EQ(HalvaneTournamentName(7, 0), "");
  EXPECT_EQ(HalvaneTournamentName(7, 31), "");
}

// One game of a collection as the test writes it.
struct FixtureGame {
  // Player numbers are 1-based into the name records: sente 1 reads players[0]. A number past the
  // list reads as no name.
  std::uint16_t sente = 1, gote = 2, tournament = 0, opening = 0;
  // The date is read as yyyymmdd, so 19991231 becomes 1999/12/31.
  std::int32_t date = 0;
  std::uint16_t result = 0;
  // endKey is the key of the game's closing comment, matched against the keys in kaisetu.dat in
  // the same way as the per-move keys.
  std::uint32_t endKey = 0;
  std::vector<std::array<int, 3>> moves;  // origin, destination, comment key
};

// Writes the low `bytes` bytes of v little-endian, starting at `at`; with bytes 4 it writes a
// 32-bit field. Negative move numbers arrive as their two's complement, so -22 cast to uint16
// becomes 0xFFEA. There is no bounds check: the caller sizes the buffer.
void PutU16At(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes = 2) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies the raw bytes of text without a terminator; the zero-filled buffer pads the rest of the
// record.
void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Binary mode writes the bytes unchanged, so no newline translation alters the records.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Writes the five files of a collection: `root`/Ksname.dat, Senkei.dat and
// `root`/KIFU/kifu.kif, KIFU.DAT, kaisetu.dat (mixed case on purpose).
std::string WriteCollection(const fs::path& root, const std::vector<FixtureGame>& games,
                            const std::vector<std::string>& players,
                            const std::vector<std::string>& openings,
                            const std::vector<std::pair<std::uint32_t, std::string>>& comments) {
  fs::create_directories(root / "KIFU");
  // Every buffer is sized to whole records up front, so unset fields stay zero. A game with fewer
  // moves than a record holds leaves its later entries zero.
  std::vector<std::uint8_t> dat(games.size() * kHalvaneHeaderSize);
  std::vector<std::uint8_t> kif(games.size() * kHalvaneMoveRecordSize);
  for (std::size_t g = 0; g < games.size(); ++g) {
    const FixtureGame& f = games[g];
    // h is the start of game g's fixed-size header record in KIFU.DAT; the offsets below are the
    // header fields the reader decodes.
    const std::size_t h = g * kHalvaneHeaderSize;
    PutU16At(dat, h + 4, f.sente);
    PutU16At(dat, h + 6, f.gote);
    PutU16At(dat, h + 8, f.tournament);
    PutU16At(dat, h + 12, f.opening);
    // The date and the end key are 32-bit fields. The date is cast to unsigned, so a negative date
    // such as -5 is stored as its bit pattern.
    PutU16At(dat, h + 14, static_cast<std::uint32_t>(f.date), 4);
    PutU16At(dat, h + 18, f.result);
    PutU16At(dat, h + 30, f.endKey, 4);
    for (std::size_t m = 0; m < f.moves.size(); ++m) {
      // Move entries start 4 bytes into each game's move record in kifu.kif, with one fixed-size
      // entry per move.
      const std::size_t e = g * kHalvaneMoveRecordSize + 4 + m * kHalvaneMoveEntrySize;
      // Within an entry the destination comes first and the origin follows, the reverse of the
      // fixture's order.
      PutU16At(kif, e, static_cast<std::uint16_t>(f.moves[m][1]));
      PutU16At(kif, e + 2, static_cast<std::uint16_t>(f.moves[m][0]));
      // The comment key sits 8 bytes into the entry; key 0 means the move has no comment.
      PutU16At(kif, e + 8, static_cast<std::uint32_t>(f.moves[m][2]), 4);
    }
  }
  std::vector<std::uint8_t> names(players.size() * kHalvanePlayerRecordSize);
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Names start 3 bytes into each player record, and opening names start 2 bytes into each
    // opening record.
    PutText(names, i * kHalvanePlayerRecordSize + 3, players[i]);
  }
  std::vector<std::uint8_t> senkei(openings.size() * kHalvaneOpeningRecordSize);
  for (std::size_t i = 0; i < openings.size(); ++i) {
    PutText(senkei, i * kHalvaneOpeningRecordSize + 2, openings[i]);
  }
  std::vector<std::uint8_t> kaisetu(comments.size() * kHalvaneCommentRecordSize);
  for (std::size_t i = 0; i < comments.size(); ++i) {
    // A comment record holds its 32-bit key at offset 0 and its text from offset 8. Keys may
    // repeat, as the two records for key 7 do.
    PutU16At(kaisetu, i * kHalvaneCommentRecordSize, comments[i].first, 4);
    PutText(kaisetu, i * kHalvaneCommentRecordSize + 8, comments[i].second);
  }
  // These spellings differ in case from the names in the comment above, so a collection imports
  // only if the reader finds its files whatever their case.
  WriteBytes(root / "KIFU" / "kifu.kif", kif);
  WriteBytes(root / "KIFU" / "KIFU.DAT", dat);
  WriteBytes(root / "KIFU" / "kaisetu.dat", kaisetu);
  WriteBytes(root / "KSNAME.DAT", names);
  WriteBytes(root / "Senkei.dat", senkei);
  // The import functions take the path of kifu.kif and find the other four files from it.
  return (root / "KIFU" / "kifu.kif").string();
}

// Sets the modification time to noon (local time) of the day.
void SetModifiedDay(const std::string& path, int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // tm_isdst -1 lets mktime decide whether daylight saving applies on that day, so the hour is not
  // shifted by one.
  t.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// 7六歩 3四歩 2二角成 同銀 4五角打 6二銀 2六歩 8四歩 2五歩 8五歩 4八銀 7二金 5八玉 4二玉
const std::vector<std::array<int, 3>> kFourteenMoves = {
    {77, 67, 0}, {33, 43, 0}, {88, -22, 0}, {13, 22, 0}, {3, 54, 0},  {17, 26, 0}, {72, 62, 0},
    {38, 48, 0}, {62, 52, 0}, {48, 58, 0},  {93, 84, 0}, {16, 27, 7}, {95, 85, 0}, {15, 24, 0},
};

// Collection always writes the same players, openings and comments, so only the games differ from
// test to test.
class HalvaneImportTest : public ImportFolderTest {
 protected:
  // Reads index record n straight from the index file, at 32 bytes per record, so record 1 starts
  // at byte 32.
  IndexRecord Index(int n) {
    std::optional<RecordFile> idx = RecordFile::Open(Idx(), RecordFile::Access::kRead);
    std::array<std::uint8_t, 32> bytes{};
    idx->ReadAt(static_cast<std::uint64_t>(n) * 32, bytes);
    return ParseIndexRecord(bytes);
  }
  std::string Comment(int file, int number) { return ReadComment(Idx(), file, number, messages_); }
  std::string Collection(const std::vector<FixtureGame>& games) {
    // Opening 1 is その他 and opening 2 is 石田流三間飛車. Comment key 5 holds the ending comment. Key 7
    // appears twice, and the test expects the padded text of the first record back, trimmed.
    return WriteCollection(folder_ / "halvane", games, {"羽生 善治", "谷川浩司"},
                           {"その他", "石田流三間飛車"},
                           {{5, "終局の感想"}, {7, "  金を寄る  "}, {7, "二つ目は読まれない"}});
  }
  SilentProgress progress_;
};

// There are three games: one whole, one whose fourth move cannot be played, and one with header
// numbers out of range. The broken game is reported and skipped, and the other two are stored.
TEST_F(HalvaneImportTest, StoresGamesWithNamesCommentsAndHeaderFields) {
  ImportTarget target = Create(DatabaseKind::kPlus);
  MasterTables tables;
  // The master tables give 羽生 number 3, 女流名人戦 number 40 and 三間飛車 number 12. These are the numbers
  // the stored index must carry.
  FillPlayerTable({"  3 A " + PadToWidth("羽生", 20) + PadToWidth("habu", 20)},
                  PlayerOrder::kByRegistration, tables.players);
  FillTournamentTable({"40 女流名人戦"}, tables.tournaments);
  FillOpeningTable({" 12 三間飛車"}, tables.openings);
  target.tables = &tables;
  // Through a session, as batch imports do (the other tests store by path).
  DatabaseSession db(Idx(), DatabaseKind::kPlus);
  target.session = &db;
  // Tournament 17 and opening 2 map through the edition rules to 女流名人戦 and 三間飛車. Result 2 and the
  // date pass through, end key 5 picks the ending comment, and move index 11 carries key 7.
  FixtureGame good{1, 2, 17, 2, 19991231, 2, 5, kFourteenMoves};
  FixtureGame broken = good;
  broken.moves[3] = {0, 22, 0};  // "0022 ": no piece to move (F3)
  // Gote 9, tournament 99 and opening 9 lie past the lists, and result 7 and date -5 are out of
  // range. The two plain moves keep the game playable.
  FixtureGame plainOne{2, 9, 99, 9, -5, 7, 0, {{77, 67, 0}, {33, 43, 0}}};
  const std::string kifu = Collection({good, broken, plainOne});

  FileImportResult result;
  // The return value counts stored games, so the skipped game makes it 2 out of 3.
  EXPECT_EQ(ReadHalvaneData(kifu, target, game_, messages_, progress_, result), 2);
  EXPECT_EQ(result.gamesStored, 2);
  ASSERT_EQ(messages_.shown.size(), 1u);
  // The dialog numbers the failing game from 1 and names both players; \r separates its lines.
  EXPECT_EQ(messages_.shown[0].text, "棋譜変換エラー！No.2\r\r羽生 善治 x 谷川浩司");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].game, 2);
  EXPECT_EQ(result.problems[0].message, "4手目の指し手が再生できません。");
  // The first progress label numbers the file and gives its file name without the folder.
  EXPECT_EQ(progress_.labels[0], "    1: kifu.kif");
  // Sync comes before the reads below, which open the database files by path rather than through
  // the session.
  ASSERT_TRUE(db.Sync(messages_));

  const IndexRecord index = Index(1);
  EXPECT_EQ(index.sentePlayer, 3);  // looked up by the name up to its blank
  EXPECT_EQ(index.tournament, 40);
  EXPECT_EQ(index.opening, 12);  // edition 7: 石田流三間飛車 -> 三間飛車
  EXPECT_EQ(index.result, 2);
  // The date 19991231 splits into year 1999, month 12 and day 31.
  EXPECT_EQ(index.year, 1999);
  EXPECT_EQ(index.month, 12);
  EXPECT_EQ(index.day, 31);
  const PlusIndexRecord plus = *ReadPlusIndexRecord(Idx(), 1, messages_);
  EXPECT_EQ(plus.moveCount, 14);
  EXPECT_EQ(plus.result, 2);
  EXPECT_EQ(plus.startYear, 1999);
  // Halvane gives only a day, so the hour and minute are zero, and no end date is stored.
  EXPECT_EQ(plus.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 31, 0, 0}));
  EXPECT_EQ(plus.endYear, 0);
  // The ending comment comes from the game's end key 5.
  EXPECT_EQ(Comment(plus.endCommentFile, plus.endCommentNumber), "終局の感想");
  const std::optional<PlusMoveBlock> block =
      ReadPlusMoveBlock(Idx(), 1, index.chainNumber, messages_);
  ASSERT_TRUE(block);
  // Entry 11 matches kFourteenMoves[11], the move with key 7, and its padded text comes back
  // trimmed. Entry 10 had key 0 and has no comment.
  EXPECT_EQ(Comment((*block)[11].CommentFile(), (*block)[11].commentNumber), "金を寄る");
  EXPECT_EQ((*block)[10].commentNumber, 0);

  // Numbers outside the lists give empty names; result 7 and a bad date give none.
  const IndexRecord second = Index(2);
  EXPECT_EQ(second.gotePlayer, 0);
  EXPECT_EQ(second.tournament, 0);
  EXPECT_EQ(second.opening, 0);
  EXPECT_EQ(second.result, 0);
  EXPECT_EQ(second.year, 0);
}

// Setting the file to each date in kHalvaneReleaseDates selects the edition at that position plus
// one. A later day, or a file that does not exist, gives edition 7.
TEST_F(HalvaneImportTest, EditionFollowsTheReleaseDateOfKifuKif) {
  const std::string kifu = Collection({FixtureGame{1, 2, 16, 1, 20000101, 1, 0, kFourteenMoves}});
  for (std::size_t i = 0; i < kHalvaneReleaseDates.size(); ++i) {
    const HalvaneReleaseDate& d = kHalvaneReleaseDates[i];
    SetModifiedDay(kifu, d.year, d.month, d.day);
    EXPECT_EQ(HalvaneEdition(kifu), static_cast<int>(i) + 1);
  }
  SetModifiedDay(kifu, 2001, 12, 15);
  EXPECT_EQ(HalvaneEdition(kifu), 7);
  EXPECT_EQ(HalvaneEdition((folder_ / "missing.kif").string()), 7);

  // Edition 1 and 2: no result; edition 1 stores every opening but その他 as 四間飛車.
  SetModifiedDay(kifu, 1996, 12, 20);
  // With the day set in 1996 the collection is read as edition 1: the result drops to '0', opening
  // 1 (その他) maps to 向飛車, tournament 16 to 銀河戦, and the date is written with slashes.
  const HalvaneCollection collection = LoadHalvaneCollection(*FindHalvaneFiles(kifu));
  EXPECT_EQ(collection.edition, 1);
  const std::optional<ConvertedGame> g = ReadHalvaneGame(collection, *FindHalvaneFiles(kifu), 1);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->header.result, '0');
  EXPECT_EQ(g->header.opening, "向飛車");
  EXPECT_EQ(g->header.tournament, "銀河戦");
  EXPECT_EQ(g->header.start, "2000/01/01");
  EXPECT_EQ(g->lines.size(), 14u);
  // Each move gets its own line: the first has the K: prefix and the rest are indented two spaces,
  // so 14 moves give 14 lines.
  EXPECT_EQ(g->lines[0], "K:7776 ");
  EXPECT_EQ(g->lines[2], "  8822+");
  // The collection holds one game, so asking for game 2 gives nothing.
  EXPECT_FALSE(ReadHalvaneGame(collection, *FindHalvaneFiles(kifu), 2));
}

// A complete collection first imports one game. Removing one of the five files then makes both the
// search and the import fail with the warning, and nothing more is stored.
TEST_F(HalvaneImportTest, MissingFilesStopTheCommandWithItsWarning) {
  const std::string kifu = Collection({FixtureGame{1, 2, 1, 1, 20000101, 1, 0, kFourteenMoves}});
  ImportSession session{Create(DatabaseKind::kPlain), game_, messages_, progress_, "", {}};
  // The number of games is placed in the confirmation text.
  EXPECT_EQ(ImportHalvaneQuestion(1),
            "1 件のHalvane 棋譜を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？");
  EXPECT_TRUE(ImportHalvane(kifu, session));
  EXPECT_EQ(session.summary.gamesStored, 1);

  fs::remove(folder_ / "halvane" / "Senkei.dat");
  EXPECT_FALSE(FindHalvaneFiles(kifu));
  // Returning false stops the whole command, unlike a file that merely fails.
  EXPECT_FALSE(ImportHalvane(kifu, session));
  EXPECT_EQ(messages_.shown.back().kind, MessageKind::kWarning);
  EXPECT_EQ(messages_.shown.back().text, HalvaneMissingMessage());
  EXPECT_EQ(session.summary.gamesStored, 1);

  // A collection of no games is a failed file.
  const std::string empty = WriteCollection(folder_ / "empty", {}, {}, {}, {});
  // An empty collection returns true so the command goes on. It is still counted as a failed file,
  // and the failure message shows its full path.
  EXPECT_TRUE(ImportHalvane(empty, session));
  EXPECT_EQ(session.summary.filesFailed, 1);
  EXPECT_EQ(messages_.shown.back().text, "棋譜のインポートに失敗しました。\r\r( " + empty + " )");
}

}  // namespace
}  // namespace sorvi
