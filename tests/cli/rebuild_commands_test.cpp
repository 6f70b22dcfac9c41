// The commands that rebuild databases, run as the real program on real file sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "model/sjis.h"

namespace sorvi::clitest {
namespace {

namespace fs = std::filesystem;

// The two default move lists: kPawnPushes is used when none is given, and kRookPawn makes a game
// whose header equals a kPawnPushes game but whose moves differ.
const std::vector<std::string> kPawnPushes = {"7776 ", "3334 "};
const std::vector<std::string> kRookPawn = {"2726 ", "8384 "};

// A game told apart from the others by its sente player number.
TestGame Game(int year, int sente, const std::vector<std::string>& moves = kPawnPushes) {
  // Month and day are fixed, so two games differ in date only by year and can tie on date when
  // their years match.
  TestGame game;
  game.index.year = static_cast<std::uint16_t>(year);
  game.index.month = 5;
  game.index.day = 1;
  game.index.sentePlayer = static_cast<std::uint16_t>(sente);
  game.moves = moves;
  return game;
}

TestGame Commented(TestGame game, const std::string& comment) {
  game.commentOn = 1;
  game.comment = comment;
  return game;
}

// The message literals are Shift-JIS, so they are converted with SjisToUtf8 before being looked
// for in the program's output.
bool Says(const std::string& out, const char* sjis) {
  return out.find(SjisToUtf8(sjis)) != std::string::npos;
}

// Fixture for the commands that rewrite a whole set; each test builds its sets under the temporary
// directory through Path.
class RebuildTest : public CliTest {
 protected:
  // A new database `name` (.idx path returned) holding `games` in this order.
  std::string Make(const std::string& name, DatabaseKind kind, const std::vector<TestGame>& games) {
    const std::string idx = Path(name + ".idx");
    // The directories are made first because names such as "case0/games" put a set in a subfolder.
    fs::create_directories(fs::path(idx).parent_path());
    EXPECT_TRUE(CreatePlainFiles(idx));
    if (kind == DatabaseKind::kPlus) {
      EXPECT_TRUE(CreatePlusFiles(idx));
    }
    // Games are stored in the given order, which is the order list shows until a command rebuilds
    // the set.
    for (const TestGame& game : games) StoreTestGame(idx, kind, game);
    return idx;
  }

  // The sente player numbers of the games `sorvi list` shows, in list order.
  static std::vector<int> Listed(const std::string& db) {
    const RunResult r = Sorvi("list " + db);
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<int> sente;
    std::istringstream lines(r.out);
    // Only lines whose first three fields read as number, date word and integer count, so headers
    // and messages are skipped; a line "2 <date> 5 ..." adds 5.
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      int number = 0;
      std::string date;
      int player = 0;
      if (fields >> number >> date >> player) sente.push_back(player);
    }
    return sente;
  }

  // The state a crash leaves after a rebuild of the plain database `name` wrote its
  // journal and renamed the new index into place, but not the new moves: the set on disk
  // holds the new index with the old move file. The rebuilt set holds `rebuilt`.
  std::string LeaveInterruptedReplace(const std::string& name, const std::vector<TestGame>& old,
                                      const std::vector<TestGame>& rebuilt,
                                      const std::string& journal = {}) {
    // The old set sits at `name`, and a second set holding `rebuilt` is made beside it, to be
    // moved over the old one piece by piece.
    const std::string idx = Make(name, DatabaseKind::kPlain, old);
    const std::string staged = Make(name + "-staged", DatabaseKind::kPlain, rebuilt);
    // The journal names files by stem only, so for "case0/games.idx" it says games.id$ and
    // games.idx, relative to the set's folder.
    const std::string base = fs::path(idx).stem().string();
    // The new index replaces the old one, and the new move file is left under the .ki$ name, so
    // only the second journal pair is still to be done.
    fs::rename(staged, idx);
    fs::rename(Path(name + "-staged.kif"), Path(name + ".ki$"));
    // Each journal line is a staged name, a tab and the final name; a caller can pass other text
    // to leave a journal that cannot be followed.
    std::ofstream(Path(name + ".jn$"), std::ios::binary)
        << (journal.empty() ? base + ".id$\t" + base + ".idx\n" + base + ".ki$\t" + base + ".kif\n"
                            : journal);
    return idx;
  }
};

// The three games are stored as 2001 sente 5, 1999 sente 1 (commented) and 2001 sente 3.
TEST_F(RebuildTest, SortOrdersByDateThenSentePlayer) {
  struct Case {
    DatabaseKind kind;
    std::string flags;
    std::vector<int> expected;
  };
  // By default the newest date comes first; in both orders sente 3 comes before sente 5 on the
  // shared 2001 date.
  const Case cases[] = {
      {DatabaseKind::kPlain, "", {3, 5, 1}},
      {DatabaseKind::kPlain, "--ascending", {1, 3, 5}},
      {DatabaseKind::kPlus, "", {3, 5, 1}},
      {DatabaseKind::kPlus, "--ascending", {1, 3, 5}},
  };
  // A fresh set name per case keeps the cases from sorting each other's files.
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags + (c.kind == DatabaseKind::kPlus ? " plus" : " plain"));
    const std::string db =
        Make("sort" + std::to_string(i++), c.kind,
             {Game(2001, 5), Commented(Game(1999, 1), "古い棋譜"), Game(2001, 3)});
    const RunResult r = Sorvi("sort " + db + " " + c.flags);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Says(r.out, "ファイルのソートが終わりました。")) << r.out;
    EXPECT_EQ(Listed(db), c.expected);
    if (c.kind == DatabaseKind::kPlus) {
      // The extended records moved with their games.
      const int place = c.expected.front() == 1 ? 1 : 3;
      const RunResult show = Sorvi("show " + db + " " + std::to_string(place));
      EXPECT_TRUE(Says(show.out, "*古い棋譜")) << show.out;
    }
  }
}

TEST_F(RebuildTest, InconsistentPlusFilesAreRebuiltAsPlainOnlyThroughTheIdx) {
  const std::string db = Make("games", DatabaseKind::kPlus, {Game(1999, 1), Game(2001, 2)});
  // The .kpf is cut short, so the plus files no longer match the index.
  fs::resize_file(Path("games.kpf"), 2048);  // one extended record short
  // Through the .ipx name the sort is refused with code 1 and the order stays as stored.
  RunResult r = Sorvi("sort " + Path("games.ipx"));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("not a sound plus database"), std::string::npos) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{1, 2}));

  // Through the .idx name the sort runs as plain, warns that the .ipx/.kpf do not match, and puts
  // 2001 before 1999.
  r = Sorvi("sort " + db);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Says(r.out, "のプラス形式のファイル（.ipx/.kpf）が棋譜と一致しません。")) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{2, 1}));
}

TEST_F(RebuildTest, DedupeKeepsTheFirstOfIdenticalGamesAndSaysHowMany) {
  // Games 1, 3 and 5 are identical; game 4 differs only in its moves.
  const std::string db =
      Make("games", DatabaseKind::kPlus,
           {Game(2001, 1), Game(2000, 2), Game(2001, 1), Game(2001, 1, kRookPawn), Game(2001, 1)});
  // Two copies go, three games remain, and the result is also in newest-first date order, with
  // 2000 last.
  RunResult r = Sorvi("dedupe " + db);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Says(r.out, "2件の重複棋譜を削除しました。")) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{1, 1, 2}));  // other moves are another game
  EXPECT_EQ(Sorvi("check " + db).code, 0);

  // A second run finds nothing to remove but still reorders, here oldest first.
  r = Sorvi("dedupe " + db + " --ascending");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Says(r.out, "同一棋譜はありませんでした。")) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{2, 1, 1}));
}

// db holds 2000 sente 1 and 2000 sente 3, other holds 2001 sente 2 and 2000 sente 1; the two
// sente-1 games are identical.
TEST_F(RebuildTest, MergeAppendsThenSortsRemovesDuplicatesOrJoins) {
  struct Case {
    std::string flags;
    std::vector<int> expected;
    const char* done;
  };
  // Plain merge sorts the four games newest first; --full also drops the repeated sente-1 game;
  // --join appends other's games after db's without sorting.
  const Case cases[] = {
      {"", {2, 1, 1, 3}, "ファイル合併が終わりました。"},
      {"--ascending", {1, 1, 3, 2}, "ファイル合併が終わりました。"},
      {"--full", {2, 1, 3}, "1件の重複棋譜を削除しました。"},
      {"--full --ascending", {1, 3, 2}, "1件の重複棋譜を削除しました。"},
      {"--join", {1, 3, 2, 1}, "ファイル接合が終わりました。"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::string n = std::to_string(i++);
    const std::string db = Make("db" + n, DatabaseKind::kPlain, {Game(2000, 1), Game(2000, 3)});
    const std::string other =
        Make("other" + n, DatabaseKind::kPlain, {Game(2001, 2), Game(2000, 1)});
    const RunResult r = Sorvi("merge " + db + " " + other + " " + c.flags);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Says(r.out, c.done)) << r.out;
    EXPECT_EQ(Listed(db), c.expected);
    // Every mode writes only the first set; the second keeps its order.
    EXPECT_EQ(Listed(other), (std::vector<int>{2, 1}));
  }
}

TEST_F(RebuildTest, MergeIntoAPlusDatabaseCarriesComments) {
  const std::string db = Make("games", DatabaseKind::kPlus, {Game(2000, 1)});
  const std::string other =
      Make("other", DatabaseKind::kPlus, {Commented(Game(2001, 2), "合併された棋譜")});
  const RunResult r =
      Sorvi("merge " + fs::path(db).replace_extension(".ipx").string() + " " + other + " --join");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Says(Sorvi("show " + db + " 2").out, "*合併された棋譜"));
  EXPECT_EQ(Sorvi("check " + db).code, 0);
}

TEST_F(RebuildTest, MergeRefusalsLeaveTheDatabaseAsItWas) {
  const std::string plain = Make("plain", DatabaseKind::kPlain, {Game(2000, 1)});
  const std::string plus = Make("plus", DatabaseKind::kPlus, {Game(2000, 1)});
  const std::string other = Make("other", DatabaseKind::kPlain, {Game(2001, 2)});
  const std::string broken = Make("broken", DatabaseKind::kPlain, {Game(2001, 2)});
  // With its move file removed, "broken" can only be opened through its index.
  fs::remove(Path("broken.kif"));
  struct Case {
    std::string args;
    int code;
    const char* message;  // Shift-JIS
  };
  // A path differing only in the case of its extension counts as the same set; a plain source into
  // a plus target gets the broken-file message with --join and the format message otherwise.
  const Case cases[] = {
      {plain + " " + plain, 1, "同一ファイルの合併はできません！"},
      {plain + " " + Path("plain.IDX") + " --join", 1, "同一ファイルの接合はできません！"},
      {plain + " " + broken, 1, "合併する棋譜ファイルが壊れているか、"},
      {plain + " " + Path("missing.idx"), 1, "合併する棋譜ファイルが壊れているか、"},
      {plus + " " + other + " --join", 1, "接合する棋譜ファイルが壊れているか、"},
      {plus + " " + other, 1, "ファイル形式が異なるため書込み出来ません！"},
      {plus + " " + other + " --full", 1, "ファイル形式が異なるため書込み出来ません！"},
      {Path("missing.idx") + " " + other, 1, "cannot open"},
      {plain + " " + other + " --join --full", 2, "not both"},
      {plain + " " + other + " --join --ascending", 2, "--ascending"},
      {plain + " " + other + " --sideways", 2, "unknown option"},
      {plain, 2, "expected two database paths"},
      {plain + " " + Path("other.kif"), 2, "expected two database paths"},
  };
  for (const Case& c : cases) {
    const RunResult r = Sorvi("merge " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_TRUE(Says(r.out, c.message)) << c.args << ": " << r.out;
  }
  // No refusal changed either target, whatever its exit code.
  EXPECT_EQ(Listed(plain), std::vector<int>{1});
  EXPECT_EQ(Listed(plus), std::vector<int>{1});
}

TEST_F(RebuildTest, DistributedMergeKeepsOnlyTheOlderGamesOfTheDatabase) {
  const std::string db =
      Make("games", DatabaseKind::kPlain, {Game(2003, 1), Game(2001, 2), Game(1999, 3)});
  // Both sets are in newest-first order, which distributed merge requires (see the next test).
  const std::string dist = Make("dist", DatabaseKind::kPlain, {Game(2004, 10), Game(2002, 11)});
  const RunResult r = Sorvi("merge-distributed " + db + " " + dist);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Says(r.out, "配布データ併合処理が終わりました。")) << r.out;
  // The database's 2003 game is newer than the distribution's oldest game, from 2002, and is
  // dropped; its 2001 and 1999 games follow the distributed ones.
  EXPECT_EQ(Listed(db), (std::vector<int>{10, 11, 2, 3}));
  EXPECT_EQ(Listed(dist), (std::vector<int>{10, 11}));
}

TEST_F(RebuildTest, DistributedMergeRefusals) {
  const std::string db = Make("games", DatabaseKind::kPlain, {Game(2003, 1), Game(2001, 2)});
  const std::string unsorted =
      Make("unsorted", DatabaseKind::kPlain, {Game(2001, 3), Game(2003, 4)});
  const std::string dist = Make("dist", DatabaseKind::kPlain, {Game(2004, 10)});
  const std::string plusDist = Make("plusdist", DatabaseKind::kPlus, {Game(2004, 10)});
  const std::string plus = Make("plus", DatabaseKind::kPlus, {Game(2003, 1)});
  struct Case {
    std::string args;
    int code;
    const char* message;  // Shift-JIS
  };
  // A plus set is refused as the distribution with the broken-file message and as the target with
  // "plain ones only"; --join is not an option of this command.
  const Case cases[] = {
      {unsorted + " " + dist, 1, "併合元の棋譜データがソートされていません。"},
      {db + " " + unsorted, 1, "配布データがソートされていません。"},
      {db + " " + db, 1, "同一ファイルの併合はできません！"},
      {db + " " + plusDist, 1, "併合する棋譜ファイルが壊れているか、"},
      {plus + " " + dist, 1, "plain ones only"},
      {db + " " + dist + " --join", 2, "unknown option"},
      {db, 2, "expected two database paths"},
  };
  for (const Case& c : cases) {
    const RunResult r = Sorvi("merge-distributed " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_TRUE(Says(r.out, c.message)) << c.args << ": " << r.out;
  }
  EXPECT_EQ(Listed(db), (std::vector<int>{1, 2}));
  EXPECT_EQ(Listed(plus), std::vector<int>{1});
}

TEST_F(RebuildTest, DeleteRemovesTheNamedGames) {
  const std::string db =
      Make("games", DatabaseKind::kPlus,
           {Game(2001, 1), Game(2002, 2), Game(2003, 3), Commented(Game(2004, 4), "残る棋譜")});
  // The repeated 3 counts once, and the numbers refer to positions before the delete, so sente 2
  // and 4 stay.
  RunResult r = Sorvi("delete " + db + " 3 1 3");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("deleted 2 games, 2 left"), std::string::npos) << r.out;
  EXPECT_EQ(Listed(db), (std::vector<int>{2, 4}));
  // The commented game moved from place 4 to place 2 with its comment.
  EXPECT_TRUE(Says(Sorvi("show " + db + " 2").out, "*残る棋譜"));

  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  // After the delete only two games exist, so 3 is out of range; 0 is not a game number, and "-1"
  // is read as an option.
  const Case cases[] = {
      {db + " 3", 1, "no game 3 (the database holds 2 games)"},
      {db + " 0", 2, "not a game number: 0"},
      {db + " 1x", 2, "not a game number: 1x"},
      {db + " -1", 2, "unknown option"},
      {db, 2, "expected a database path and game numbers"},
      {Path("missing.idx") + " 1", 1, "cannot open"},
  };
  for (const Case& c : cases) {
    r = Sorvi("delete " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
  }
  EXPECT_EQ(Listed(db), (std::vector<int>{2, 4}));

  // Deleting every game leaves an empty, sound database.
  EXPECT_EQ(Sorvi("delete " + db + " 1 2").code, 0);
  EXPECT_EQ(GameCount(db), 0);
  EXPECT_EQ(Sorvi("check " + db).code, 0);
}

TEST_F(RebuildTest, CopyCreatesReplacesOrAppendsTheTarget) {
  const std::string db = Make("games", DatabaseKind::kPlus,
                              {Commented(Game(2001, 1), "写す棋譜"), Game(2002, 2), Game(2003, 3)});
  const std::string target = Path("picked.ipx");
  // Games are copied in the order given, and the new set is reported by its .idx name although a
  // .ipx name was given.
  RunResult r = Sorvi("copy " + db + " " + target + " 3 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("copied 2 games to " + Path("picked.idx")), std::string::npos) << r.out;
  EXPECT_EQ(Listed(target), (std::vector<int>{3, 1}));
  EXPECT_TRUE(Says(Sorvi("show " + target + " 2").out, "*写す棋譜"));

  // --append adds game 2 after what the target already holds.
  r = Sorvi("copy " + db + " " + target + " --append 2");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Listed(target), (std::vector<int>{3, 1, 2}));

  // With no game numbers every game is copied, in source order, replacing the target's contents.
  r = Sorvi("copy " + db + " " + target);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Listed(target), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Sorvi("check " + target).code, 0);
  EXPECT_EQ(Listed(db), (std::vector<int>{1, 2, 3}));
}

TEST_F(RebuildTest, CopyRefusesWhatWouldOverwriteTheWrongSet) {
  const std::string plain = Make("plain", DatabaseKind::kPlain, {Game(2001, 1), Game(2002, 2)});
  const std::string plus = Make("plus", DatabaseKind::kPlus, {Game(2003, 3)});
  struct Case {
    std::string args;
    int code;
    const char* message;  // Shift-JIS
  };
  // A plain source with a .ipx target name is refused as a bad file name; the plain set has two
  // games, so 3 is out of range.
  const Case cases[] = {
      {plain + " " + plain, 1, "指定したファイルは現在使用中です！"},
      {plain + " " + Path("plus.idx"), 1, "ファイル形式が異なるため書込み出来ません！"},
      {plain + " " + Path("plus.idx") + " --append", 1,
       "ファイル形式が異なるため書込み出来ません！"},
      {plus + " " + Path("plain.idx"), 1, "ファイル形式が異なるため書込み出来ません！"},
      {plain + " " + Path("new.ipx"), 1, "ファイル名が正しくありません！"},
      {plain + " " + Path("new.idx") + " 3", 1, "no game 3"},
      {plain + " " + Path("new.idx") + " two", 2, "not a game number: two"},
      {plain + " " + Path("new.kif"), 2, "expected two database paths"},
      {plain, 2, "expected two database paths"},
      {plain + " " + Path("new.idx") + " --force", 2, "unknown option"},
  };
  for (const Case& c : cases) {
    const RunResult r = Sorvi("copy " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_TRUE(Says(r.out, c.message)) << c.args << ": " << r.out;
  }
  EXPECT_EQ(Listed(plain), (std::vector<int>{1, 2}));
  EXPECT_EQ(Listed(plus), std::vector<int>{3});
  // Refusals about game numbers come before the target is made, so new.idx never appears.
  EXPECT_FALSE(fs::exists(Path("new.idx")));
}

TEST_F(RebuildTest, AnInterruptedReplaceIsFinishedBeforeTheCommandRuns) {
  // "games" has one game on disk; the replace cut short gives it two (2003, 2001).
  const std::vector<TestGame> before = {Game(1990, 9)};
  const std::vector<TestGame> rebuilt = {Game(2003, 2), Game(2001, 3)};
  struct Case {
    std::string args;    // {games} is the interrupted set, {other} a sound one
    std::string result;  // the database to count afterwards
    std::vector<int> expected;
  };
  // Each expected list assumes the two rebuilt games: ascending sort gives 3, 2, delete 2 leaves
  // sente 2, and other's 2000 game is older than both, so distributed merge keeps it after them;
  // the imported game lists sente 0.
  const Case cases[] = {
      {"sort {games} --ascending", "{games}", {3, 2}},
      {"dedupe {games}", "{games}", {2, 3}},
      {"delete {games} 2", "{games}", {2}},
      {"merge {games} {other} --join", "{games}", {2, 3, 4}},
      {"merge {other} {games} --join", "{other}", {4, 2, 3}},
      {"merge-distributed {other} {games}", "{other}", {2, 3, 4}},
      {"copy {games} {other} --append", "{other}", {4, 2, 3}},
      {"copy {other} {games} --append", "{games}", {2, 3, 4}},
      {"import {games} " + std::string(SORVI_TEST_DATA_DIR) + "/interchange/kif_full_crlf.kif",
       "{games}",
       {2, 3, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // A folder per case is needed because LeaveInterruptedReplace always uses the same file names.
    const std::string folder = "case" + std::to_string(i++) + "/";
    const std::string games = LeaveInterruptedReplace(folder + "games", before, rebuilt);
    const std::string other = Make(folder + "other", DatabaseKind::kPlain, {Game(2000, 4)});
    // Replaces every occurrence of each placeholder with the matching path, searching again from
    // the start after each replacement.
    const auto fill = [&](std::string text) {
      for (const auto& [key, value] : {std::pair{"{games}", games}, std::pair{"{other}", other}}) {
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) {
          text.replace(at, std::string(key).size(), value);
        }
      }
      return text;
    };
    const RunResult r = Sorvi(fill(c.args));
    EXPECT_EQ(r.code, 0) << r.out;
    // The command must report the repair, and then the journal and the pending .ki$ file must both
    // be gone.
    EXPECT_NE(r.out.find("made whole again"), std::string::npos) << r.out;
    EXPECT_EQ(Listed(fill(c.result)), c.expected);
    EXPECT_FALSE(fs::exists(Path(folder + "games.jn$")));
    EXPECT_FALSE(fs::exists(Path(folder + "games.ki$")));
  }
}

TEST_F(RebuildTest, AReplaceThatCannotBeFinishedRefusesTheCommand) {
  // The journal line lacks its tab, so the repair cannot be done.
  const std::string games =
      LeaveInterruptedReplace("games", {Game(1990, 9)}, {Game(2003, 2), Game(2001, 3)},
                              "games.id$ games.idx\n");  // no tab
  const std::string other = Make("other", DatabaseKind::kPlain, {Game(2000, 4)});
  // Each command refuses with code 1 whether the broken set is the source or the target, and the
  // journal stays on disk.
  for (const std::string& args :
       {"sort " + games, "delete " + games + " 1", "merge " + other + " " + games,
        "copy " + games + " " + other, "copy " + other + " " + games + " --append"}) {
    const RunResult r = Sorvi(args);
    EXPECT_EQ(r.code, 1) << args << ": " << r.out;
    EXPECT_TRUE(Says(r.out, "置き換えを完了できないため開けません。")) << args << ": " << r.out;
  }
  EXPECT_TRUE(fs::exists(Path("games.jn$")));
  EXPECT_EQ(Listed(other), std::vector<int>{4});
}

}  // namespace
}  // namespace sorvi::clitest
