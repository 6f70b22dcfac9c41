// Runs the real sorvi program on databases in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "database/index_record.h"
#include "database/plus_index_record.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace {

namespace fs = std::filesystem;
using sorvi::clitest::CliTest;
using sorvi::clitest::GameCount;
using sorvi::clitest::RunResult;
using sorvi::clitest::Sorvi;

// Created under the .ipx name, the database is checked and listed under the .idx name, so both
// names reach one database. A fresh database lists as empty output with exit 0, and check reports
// "2 sound plus" for the .ipx name and "1 sound plain" for the .idx name.
TEST_F(CliTest, CreateCheckAndListAnEmptyDatabase) {
  RunResult r = Sorvi("create " + Path("games.ipx"));
  ASSERT_EQ(r.code, 0) << r.out;
  r = Sorvi("check " + Path("games.ipx"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("2 sound plus database, 0 games"), std::string::npos) << r.out;
  r = Sorvi("list " + Path("games.idx"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "");

  ASSERT_EQ(Sorvi("create " + Path("plain.idx")).code, 0);
  r = Sorvi("check " + Path("plain.idx"));
  EXPECT_NE(r.out.find("1 sound plain database"), std::string::npos) << r.out;
}

// Exit codes follow one pattern in these cases. 0 is success. 1 is a command that parsed but
// failed on the files: an existing database without --force, or a missing or incomplete database.
// 2 is a rejected command line: an extension create does not take, an unknown command, no
// arguments, or a missing argument.
TEST_F(CliTest, FailuresHaveMessagesAndExitCodes) {
  ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
  RunResult r = Sorvi("create " + Path("games.ipx"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("exists"), std::string::npos) << r.out;
  EXPECT_EQ(Sorvi("create " + Path("games.ipx") + " --force").code, 0);

  // A database that isn't there is named as such, not reported as a broken one.
  for (const char* missing : {"missing.idx", "missing.ipx"}) {
    r = Sorvi(std::string("check ") + Path(missing));
    EXPECT_EQ(r.code, 1) << r.out;
    // rfind starting at position 0 can only match at the very start, so this checks that the
    // output begins with the -2 line.
    EXPECT_EQ(r.out.rfind("-2 no such database: ", 0), 0u) << r.out;
  }

  // With games.kif removed the index is still there, so check sees a damaged database rather than
  // a missing one and reports -1 instead of -2.
  fs::remove(Path("games.kif"));
  r = Sorvi("check " + Path("games.idx"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("-1"), std::string::npos) << r.out;

  EXPECT_EQ(Sorvi("create " + Path("x.txt")).code, 2);
  EXPECT_EQ(Sorvi("frobnicate").code, 2);
  EXPECT_EQ(Sorvi("").code, 2);
  EXPECT_EQ(Sorvi("list").code, 2);
}

// In a whole fixture folder, one file holds no record and one game inside a multi-game file fails.
// The run still exits 0 because games were stored. Each failure names its file, and a failed game
// inside a file also gets its game number and line.
TEST_F(CliTest, ImportsTheFixtureFolderAndNamesTheFileThatFailed) {
  ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
  const std::string fixtures = std::string(SORVI_TEST_DATA_DIR) + "/interchange";
  RunResult r = Sorvi("import " + Path("games.ipx") + " " + fixtures);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("failed: " + fixtures + "/not_a_record.kif: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("failed: " + fixtures + "/tagged_three.kif game 2 line 10: "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("files read: 11, games stored: 11, games failed: 1, characters replaced: 2, "
                       "files without a game: 1"),
            std::string::npos)
      << r.out;
  // The note about master files is printed without changing the exit code.
  EXPECT_NE(r.out.find("note: no master files"), std::string::npos) << r.out;
  EXPECT_EQ(GameCount(Path("games.ipx")), 11);

  // Named files, into a plain database; nothing stored is a failure.
  ASSERT_EQ(Sorvi("create " + Path("plain.idx")).code, 0);
  // Reading a file that yields no game stores nothing, and that is exit 1 even though the file
  // itself was read.
  r = Sorvi("import " + Path("plain.idx") + " " + fixtures + "/not_a_record.kif");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("files read: 1, games stored: 0"), std::string::npos) << r.out;
  r = Sorvi("import " + Path("plain.idx") + " " + fixtures + "/kif_full_crlf.kif " + fixtures +
            "/ki2_game.ki2");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(GameCount(Path("plain.idx")), 2);
}

// The clipboard text holds three games separated by blank lines, each closed by a まで line. The
// importer rejects the third, a lone bishop move, so 2 of 3 games are stored and the exit code
// stays 0.
TEST_F(CliTest, ImportsClipboardTextGameByGame) {
  ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
  const std::u8string text =
      u8"先手：甲\n\n▲７六歩 △３四歩\nまで2手で後手の勝ち\n\n▲２六歩 △８四歩 ▲２五歩\n"
      u8"まで3手で先手の勝ち\n\n▲５五角\nまで1手\n";
  // Binary mode keeps the UTF-8 bytes exactly as they are in the literal.
  std::ofstream(Path("clip.txt"), std::ios::binary)
      .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
  const RunResult r =
      Sorvi("import " + Path("games.ipx") + " --clipboard-file " + Path("clip.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("failed: clipboard game 3: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("games read: 3, games stored: 2, games failed: 1"), std::string::npos)
      << r.out;
  EXPECT_EQ(GameCount(Path("games.ipx")), 2);
}

// Code 2 covers malformed commands: no source, files together with a clipboard file, an unknown
// option, and --dat with no folder. Code 1 covers well-formed commands that fail at run time: a
// missing database, a --dat folder that is not there (the message mentions master files), and a
// missing clipboard file.
TEST_F(CliTest, ImportRefusesBadArguments) {
  ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
  const std::string db = Path("games.ipx");
  EXPECT_EQ(Sorvi("import " + db).code, 2);
  EXPECT_EQ(Sorvi("import " + db + " x.kif --clipboard-file y.txt").code, 2);
  EXPECT_EQ(Sorvi("import " + db + " --frob x.kif").code, 2);
  EXPECT_EQ(Sorvi("import " + db + " x.kif --dat").code, 2);
  EXPECT_EQ(Sorvi("import " + Path("missing.idx") + " x.kif").code, 1);
  const RunResult r = Sorvi("import " + db + " x.kif --dat " + Path("nowhere"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("master files"), std::string::npos) << r.out;
  EXPECT_EQ(Sorvi("import " + db + " --clipboard-file " + Path("nothing.txt")).code, 1);
}

// Each subcommand must answer --help with exit 0 and a usage line naming it. The bare --help is
// checked only for its exit code.
TEST_F(CliTest, EveryCommandHasHelp) {
  for (const char* command : {"create", "check", "list", "import", "tables", "show", "mate", "sort",
                              "dedupe", "merge", "merge-distributed", "delete", "copy",
                              "search", "export"}) {
    const RunResult r = Sorvi(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_NE(r.out.find("usage: sorvi " + std::string(command)), std::string::npos) << r.out;
  }
  EXPECT_EQ(Sorvi("--help").code, 0);
}

// Stores games through the library as the main program does, one per call.
class ShowTest : public CliTest {
 protected:
  // Both file sets are created under the games.idx name, so the plain and plus halves exist before
  // Store appends games. Tests then open the database as games.idx or games.ipx.
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(sorvi::CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(sorvi::CreatePlusFiles(Path("games.idx")));
  }
  // Every game is stored as a plus game, so move j gets 10 * j seconds from StoreTestGame; show
  // prints these times back.
  void Store(int handicap, const std::vector<std::string>& codes, int result, int commentOn = 0,
             const std::string& comment = {}) {
    sorvi::clitest::TestGame game;
    game.index.handicap = static_cast<std::uint16_t>(handicap);
    game.index.result = static_cast<std::uint16_t>(result);
    game.moves = codes;
    game.commentOn = commentOn;
    game.comment = comment;
    sorvi::clitest::StoreTestGame(Path("games.idx"), sorvi::DatabaseKind::kPlus, game);
  }
};

// A pawn push each, a bishop capturing and promoting, a recapture, a drop.
const std::vector<std::string> kEvenGame = {"7776 ", "3334 ", "8822+", "3122 ", "0655 "};

// Totals run per side. Sente's moves 1, 3 and 5 take 10, 30 and 50 seconds, so its totals are 10,
// 40 and 90 (0:01:30). Gote's moves 2 and 4 give totals of 20 and 60. The "*" marks the commented
// move, and the comment follows on its own line; 同 marks the recapture on the same square.
TEST_F(ShowTest, PrintsMovesTimesCommentsAndTheResult) {
  Store(0, kEvenGame, 1, 3, "角交換");
  const RunResult r = Sorvi("show " + Path("games.ipx") + " 1");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, sorvi::SjisToUtf8("001  ▲７六歩   ( 0:10/00:00:10)\n"
                                     "002  △３四歩   ( 0:20/00:00:20)\n"
                                     "003* ▲２二角成   ( 0:30/00:00:40)\n"
                                     "*角交換\n"
                                     "004  △同　銀   ( 0:40/00:01:00)\n"
                                     "005  ▲５五角   ( 0:50/00:01:30)\n"
                                     "5手まで先手勝ち\n"));
}

// Each SFEN ends with the side to move, the pieces in hand and the next move number. After game
// 1's five moves it is gote's turn, gote holds the bishop taken on 2b (lowercase b), and the
// number is 6. In game 2, gote's 2b8h+ takes sente's bishop, and sente is to move with number 4.
TEST_F(ShowTest, UsiMovesAndTheLastPositionAsSfen) {
  Store(0, kEvenGame, 1);
  Store(1, {"3334 ", "7776 ", "2288+"}, 0);  // 香落ち: 上手 (gote) moves first
  struct Case {
    std::string args;
    std::string out;
  };
  const Case cases[] = {
      {"1 --usi", "7g7f\n3c3d\n8h2b+\n3a2b\nB*5e\n"},
      {"1 --sfen", "lnsgkg1nl/1r5s1/pppppp1pp/6p2/4B4/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 6\n"},
      {"2 --usi", "3c3d\n7g7f\n2b8h+\n"},
      {"2 --sfen", "lnsgkgsn1/1r7/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1+b5R1/LNSGKGSNL b b 4\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = Sorvi("show " + Path("games.idx") + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << ": " << r.out;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  // The listing carries the move counts 5 and 3 of the two games after two zero columns.
  const RunResult list = Sorvi("list " + Path("games.idx"));
  ASSERT_EQ(list.code, 0) << list.out;
  EXPECT_NE(list.out.find("0     0    5  "), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("0     0    3  "), std::string::npos) << list.out;
}

// A number that cannot name a game (0, 1x) is a usage error, 2. A well-formed number past the last
// game, 2 here, is a run-time failure, 1.
TEST_F(ShowTest, FailuresSayWhatIsWrong) {
  Store(0, kEvenGame, 1);
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"show " + Path("games.idx") + " 2", 1, "no game 2"},
      {"show " + Path("games.idx") + " 0", 2, "not a game number"},
      {"show " + Path("games.idx") + " 1x", 2, "not a game number"},
      {"show " + Path("games.idx") + " 1 --usi --sfen", 2, "not both"},
      {"show " + Path("games.idx") + " 1 --kif", 2, "unknown option"},
      {"show " + Path("games.idx"), 2, "expected a database and a game number"},
      {"show " + Path("missing.idx") + " 1", 1, "cannot open"},
  };
  for (const Case& c : cases) {
    const RunResult r = Sorvi(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
  }
  // The second move's slot now names an empty square: the record is broken there.
  {
    // Opening with in|out rewrites the byte without truncating the file. The inner scope closes
    // the stream, so the change is on disk before show runs.
    std::fstream kif(Path("games.kif"), std::ios::in | std::ios::out | std::ios::binary);
    kif.seekp(3);
    kif.put(static_cast<char>(41));  // 5e: nothing of gote's stands there
  }
  const RunResult r = Sorvi("show " + Path("games.idx") + " 1");
  // Show decodes move 1 and then stops at the damaged slot, exiting 1.
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("game 1 is broken after move 1"), std::string::npos) << r.out;
  const RunResult help = Sorvi("show --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: sorvi show DB N"), std::string::npos) << help.out;
}

// Texts the tool prints are UTF-8 whatever the execution character set of this file.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Exit 0 means a mate was found, 1 means no mate or an undecided search (for example when --nodes
// 100 runs out), and 2 means bad input or bad options. Expected strings are fragments, so the
// lines for nodes and time are matched by their labels only.
TEST(CliMate, ResultsLinesAndExitCodes) {
  struct Case {
    std::string args;
    int code;
    std::vector<std::string> expected;  // parts of the output
  };
  const Case kCases[] = {
      {"'4k4/9/4P4/9/9/9/9/9/9 b G 1'",
       0,
       {"result: mate in 1 ply\n", Utf8(u8"line:   ▲５二金\n"), "usi:    G*5b\n", "nodes:  1\n"}},
      // Unquoted words make one SFEN.
      {"8k/6S2/9/9/9/9/9/9/9 b RG 1",
       0,
       {"result: mate in 3 plies\n", Utf8(u8"▲２一金 △１二玉 ▲１一飛\n"), "G*2a 1a1b R*1a\n",
        "shortest: yes\n"}},
      // Without a limit the length is confirmed as the shortest by searching below it.
      {"'8k/6S2/9/9/9/9/9/9/9 b RG 1' --depth 0",
       0,
       {"result: mate in 3 plies\n", "usi:    G*2a 1a1b R*1a\nshortest: yes\nnodes:  "}},
      {"'sfen 9/9/9/9/9/9/4p4/9/4K4 w g 1' --depth 1", 0, {Utf8(u8"line:   △５八金\n")}},
      {"'7lk/7p1/9/9/9/9/9/9/9 b Rp 1' --depth 9", 1, {"result: no mate within 9 plies\n"}},
      {"'4k4/9/9/9/9/9/9/9/9 b - 1' --depth 0", 1, {"result: no mate\n", "time:"}},
      {"'8k/9/9/9/9/9/9/9/9 b RG 1' --depth 0 --nodes 100", 1, {"result: undecided"}},
      {"'4k4/9/PPPPPPPPPP/9/9/9/9/9/9 b - 1'", 2, {"sorvi mate: bad SFEN: "}},
      {"'4k4/9/9/9/9/9/9/9/9 x - 1'", 2, {"bad SFEN"}},
      {"'9/9/9/9/9/9/9/9/4K4 b G 1'", 2, {"no king"}},
      {"'4k4/4R4/9/9/9/9/9/9/9 b - 1'", 2, {"can take the king"}},
      {"'4k4/9/4P4/9/9/9/9/9/9 b G 1' --depth -1", 2, {"bad value for --depth"}},
      {"'4k4/9/4P4/9/9/9/9/9/9 b G 1' --depth", 2, {"--depth needs a value"}},
      {"--depth 3", 2, {"expected a position"}},
  };
  for (const Case& c : kCases) {
    const RunResult r = Sorvi("mate " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    // Each fragment only has to appear somewhere in the merged stdout and stderr; their order is
    // not checked.
    for (const std::string& part : c.expected) {
      EXPECT_NE(r.out.find(part), std::string::npos) << c.args << ": no " << part << " in\n"
                                                     << r.out;
    }
  }
}

// A database of two games with master files beside it (in "dat").
class ListNamesTest : public CliTest {
 protected:
  // The database is built from raw bytes rather than through StoreGame: an index header counting 2
  // games with two index records, two plus index records, and zero-filled .kif, .kpf and .cp0
  // files of the sizes written below.
  void SetUp() override {
    CliTest::SetUp();
    fs::create_directories(dir_ / "dat");
    WriteMasters(dir_ / "dat");
    sorvi::IndexRecord first;
    first.sentePlayer = 7;  // gote 0: the name stored with the game
    first.tournament = 1;
    first.subTournament = 2;
    first.opening = 1;
    first.result = 1;
    sorvi::IndexRecord second;
    second.sentePlayer = 12;  // not in the table
    second.gotePlayer = 7;
    second.handicap = 1;
    sorvi::IndexHeader header;
    sorvi::SetHeaderGameCount(header, 2);
    Write("games.idx",
          Join({sorvi::SerializeIndexHeader(header), sorvi::SerializeIndexRecord(first),
                sorvi::SerializeIndexRecord(second)}));
    Write("games.kif", std::string(2 * 512, '\0'));
    sorvi::PlusIndexRecord plus;
    // Only the first plus record carries a gote name; the second is default-constructed.
    sorvi::TextToField("入力花子", plus.goteName);
    Write("games.ipx", Join({sorvi::SerializePlusIndexRecord(plus),
                             sorvi::SerializePlusIndexRecord(sorvi::PlusIndexRecord{})}));
    Write("games.kpf", std::string(2 * 2048, '\0'));
    Write("games.cp0", std::string(8192, '\0'));
  }
  // The stream is a temporary, so it is flushed and closed when the statement ends.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Master files are written as CRLF lines. In Sorvi.dat, sub-tournaments follow their tournament
  // with a ++ prefix.
  void WriteMasters(const fs::path& folder) const {
    std::ofstream(folder / "Ksname.dat", std::ios::binary)
        << "  7 A 青木一郎            ｱｵｷ ｲﾁﾛｳ           \r\n";
    std::ofstream(folder / "Sorvi.dat", std::ios::binary)
        << " 1 青葉杯\r\n++01 予選\r\n++02 本戦\r\n";
    std::ofstream(folder / "Senkei.dat", std::ios::binary) << "  1 矢倉\r\n";
  }
  template <typename Record>
  static std::string Join(std::initializer_list<Record> records) {
    std::string bytes;
    for (const Record& r : records) bytes.append(r.begin(), r.end());
    return bytes;
  }
  // The names in this file are Shift-JIS while the tool prints UTF-8, so the search text is
  // converted first.
  static bool Has(const std::string& out, const char* sjis) {
    return out.find(sorvi::SjisToUtf8(sjis)) != std::string::npos;
  }
};

// The first line must resolve every table: sente 7 from Ksname.dat, the gote name from the plus
// record, tournament 1 and sub-tournament 2 from Sorvi.dat, and opening 1 from Senkei.dat; result
// 1 and handicap 0 show as 先手勝ち and 平手. The second line shows [#12] for the missing player, gote 7
// by name, and 香落ち for handicap 1.
TEST_F(ListNamesTest, NamesFromTheTablesAndTheStoredRecord) {
  RunResult r = Sorvi("list " + Path("games.ipx") + " --dat " + Path("dat"));
  ASSERT_EQ(r.code, 0) << r.out;
  // secondLine keeps everything after the first newline, including the trailing newline.
  const std::string firstLine = r.out.substr(0, r.out.find('\n'));
  const std::string secondLine = r.out.substr(firstLine.size() + 1);
  for (const char* name : {"青木一郎", "入力花子", "青葉杯", "本戦", "矢倉", "先手勝ち", "平手"}) {
    EXPECT_TRUE(Has(firstLine, name)) << sorvi::SjisToUtf8(name) << " in " << firstLine;
  }
  EXPECT_TRUE(Has(secondLine, "[#12]")) << secondLine;
  EXPECT_TRUE(Has(secondLine, "青木一郎")) << secondLine;
  EXPECT_TRUE(Has(secondLine, "香落ち")) << secondLine;

  // Without --dat the database's own folder is tried first.
  WriteMasters(dir_);
  r = Sorvi("list " + Path("games.ipx"));
  EXPECT_TRUE(Has(r.out, "青葉杯")) << r.out;

  // A plain database has no stored names.
  fs::remove(dir_ / "games.ipx");
  r = Sorvi("list " + Path("games.idx"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(Has(r.out, "入力花子")) << r.out;
  EXPECT_TRUE(Has(r.out, "(未登録)")) << r.out;
}

// Each master file is printed under a heading with its file name. Sub-tournaments are indented
// under their tournament, and the player's reading follows the name with the fixed-width padding
// trimmed.
TEST_F(ListNamesTest, TablesPrintsEveryEntry) {
  RunResult r = Sorvi("tables " + Path("dat"));
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string expected =
      "players (Ksname.dat)\n"
      "   7 A 青木一郎  ｱｵｷ ｲﾁﾛｳ\n"
      "tournaments (Sorvi.dat)\n"
      "   1 青葉杯\n"
      "       1 予選\n"
      "       2 本戦\n"
      "openings (Senkei.dat)\n"
      "   1 矢倉\n";
  EXPECT_EQ(r.out, sorvi::SjisToUtf8(expected));

  // One missing master file makes tables fail with 1; giving no folder at all is a usage error, 2.
  fs::remove(dir_ / "dat" / "Senkei.dat");
  r = Sorvi("tables " + Path("dat"));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Sorvi("tables").code, 2);
}

}  // namespace
