// Creating, renaming, converting and backing up whole databases, and filling in player
// numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "database/comment_work_file.h"
#include "database/database_backup.h"
#include "database/database_check.h"
#include "database/database_rename.h"
#include "database/load_game.h"
#include "database/master_files.h"
#include "database/master_game_players.h"
#include "database/new_database.h"
#include "database/player_number_fill.h"
#include "database/plus_conversion.h"
#include "database/replace_journal.h"
#include "database/same_database.h"
#include "model/kif_data.h"
#include "rebuild_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::GameSpec;
using testing::GameView;
using testing::QuietProgress;

// Lists only the folder's direct entries, so a test can compare the whole folder with an exact set
// and catch leftover or stray files.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Fixture for whole-database commands. Each test gets a fresh folder from DatabaseFolder and a
// recorder for the messages shown, the questions asked and the buttons offered.
class ManagementTest : public testing::DatabaseFolder {
 protected:
  // Creates the plain files, then the plus files for a plus set, then appends the games in the
  // given order, so game n is the nth spec.
  void Make(const std::string& idx, DatabaseKind kind, const std::vector<GameSpec>& games) {
    ASSERT_TRUE(CreatePlainFiles(idx));
    if (kind == DatabaseKind::kPlus) {
      ASSERT_TRUE(CreatePlusFiles(idx));
    }
    for (const GameSpec& g : games) testing::StoreSpec(idx, kind, g, messages_);
  }
  DatabaseState StateOf(const std::string& idx, DatabaseKind kind) const {
    DatabaseState state;
    state.idxPath = idx;
    state.kind = kind;
    return state;
  }
  // Returns the latest shown message, or an empty string when none was shown, so "" can stand for
  // no message.
  std::string LastText() const {
    return messages_.shown.empty() ? std::string() : messages_.shown.back().text;
  }

  RecordedMessages messages_;
};

// --- new database -------------------------------------------------------------

TEST_F(ManagementTest, NewDatabaseOfEachKindAndTheNamesItRefuses) {
  // An empty open-database path means none is open. Creating plain.idx leaves exactly plain.idx
  // and plain.kif in the folder.
  const std::string plainIdx = (folder_ / "plain.idx").string();
  NewDatabaseResult made = CreateNewDatabase(plainIdx, "", messages_);
  EXPECT_EQ(made.outcome, NewDatabaseOutcome::kCreated);
  EXPECT_EQ(NamesIn(folder_), (std::set<std::string>{"plain.idx", "plain.kif"}));

  // The open database's comment work file goes; the new one is a whole plus set.
  testing::WriteAll(File("plain.cp$"), testing::Bytes(10, 1));
  // An .IPX name in any case asks for a plus set. Passing the open plain.idx makes its .cp$ work
  // file go. The new set checks as plus and no message is shown.
  made = CreateNewDatabase((folder_ / "plus.IPX").string(), plainIdx, messages_);
  ASSERT_EQ(made.outcome, NewDatabaseOutcome::kCreated);
  EXPECT_FALSE(fs::exists(File("plain.cp$")));
  DatabaseState state;
  EXPECT_EQ(CheckDatabase(made.idxPath, state, messages_), CheckResult::kPlus);
  EXPECT_TRUE(messages_.shown.empty());

  struct Refusal {
    const char* chosen;
    NewDatabaseOutcome outcome;
    std::string message;
  };
  testing::WriteAll(File("old.ipx"), {});
  // A .kif name or a name without an extension is a bad name. For a plus choice the chosen .ipx
  // and its .idx are both checked, and the message names whichever exists. old.ipx alone is enough
  // to refuse, and no old.idx is made.
  const Refusal refusals[] = {
      {"games.kif", NewDatabaseOutcome::kBadName, "\rファイル名が正しくありません！"},
      {"games", NewDatabaseOutcome::kBadName, "\rファイル名が正しくありません！"},
      // A plus database whose .idx exists is refused by the .idx's name.
      {"plain.ipx", NewDatabaseOutcome::kExists,
       "\r" + File("plain.idx").string() + " は既に存在します。"},
      {"old.ipx", NewDatabaseOutcome::kExists,
       "\r" + File("old.ipx").string() + " は既に存在します。"},
  };
  // Each refusal must leave plain.idx byte for byte as it was.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.chosen);
    const auto before = testing::ReadAll(File("plain.idx"));
    messages_.shown.clear();
    EXPECT_EQ(CreateNewDatabase((folder_ / r.chosen).string(), "", messages_).outcome, r.outcome);
    EXPECT_EQ(LastText(), r.message);
    EXPECT_EQ(testing::ReadAll(File("plain.idx")), before);
  }
  EXPECT_FALSE(fs::exists(File("old.idx")));
}

// Choosing a file in a folder switches to that folder only when Ksname.dat, Sorvi.dat and
// Senkei.dat are all present, in any case, so SENKEI.DAT counts. Until then the missing name is
// shown and no folder is returned.
TEST_F(ManagementTest, DatFolderSwitchNeedsAllThreeFiles) {
  const std::string dat = (folder_ / "dat").string();
  fs::create_directories(dat);
  testing::WriteAll(fs::path(dat) / "Ksname.dat", {});
  testing::WriteAll(fs::path(dat) / "Sorvi.dat", {});
  EXPECT_FALSE(DatFolderOfChosenFile(dat + "/Ksname.dat", messages_));
  EXPECT_EQ(LastText(), "以下のファイルがありません！\r\rSenkei.dat");
  testing::WriteAll(fs::path(dat) / "SENKEI.DAT", {});
  EXPECT_EQ(DatFolderOfChosenFile(dat + "/Ksname.dat", messages_), dat);
  EXPECT_EQ(DatSwitchedMessage(dat),
            "DATファイルを下記のフォルダのデータに切り替えました。\r\r" + dat);
}

// --- one test of sameness for every command that refuses a database itself ----

TEST_F(ManagementTest, SameDatabaseWhicheverFileAndSpellingNamesIt) {
  // SameDatabase compares sets, not file names. A .. part, a symlink to the folder, the
  // extension's case, and naming the .idx or the .ipx all compare equal, even for the new.* set
  // that is not on disk. A different stem or folder does not.
  Make(Idx("games"), DatabaseKind::kPlus, {});
  fs::create_directories(File("sub"));
  fs::create_symlink(folder_, File("link"));
  const std::string games = Idx("games");
  EXPECT_TRUE(SameDatabase(games, (File("sub") / ".." / "games.idx").string()));
  EXPECT_TRUE(SameDatabase(games, (File("link") / "games.ipx").string()));
  EXPECT_TRUE(SameDatabase(games, (folder_ / "games.IDX").string()));
  EXPECT_TRUE(
      SameDatabase((folder_ / "new.idx").string(), (File("sub") / ".." / "new.ipx").string()));
  EXPECT_FALSE(SameDatabase(games, Idx("other")));
  EXPECT_FALSE(SameDatabase(games, (File("sub") / "games.idx").string()));
}

// --- rename -------------------------------------------------------------------

// A plus set with every kind of file: long games (.kf2, .kp2) and two comment files.
class RenameTest : public ManagementTest {
 protected:
  // Games 1 and 3, with 300 and 270 moves, need the overflow files .kf2 and .kp2. The .cp1 is
  // added by hand. The games as read now are kept in before_ so every test can compare the set
  // after its command.
  void SetUp() override {
    ManagementTest::SetUp();
    Make(Idx("games"), DatabaseKind::kPlus,
         {{2001, 1, 1, 0, 1, 300, "a"}, {2002, 1, 1, 0, 2, 5, "b"}, {2003, 1, 1, 0, 3, 270, ""}});
    testing::WriteAll(File("games.cp1"), testing::Bytes(8192, 0));
    before_ = testing::ReadGames(Idx("games"), DatabaseKind::kPlus, messages_);
    ASSERT_TRUE(messages_.shown.empty());
  }
  // Renames the fixture's plus set to the typed text. The result gives the outcome and the .idx
  // path to use afterwards.
  RenameResult Rename(const std::string& typed) {
    return RenameDatabase(StateOf(Idx("games"), DatabaseKind::kPlus), typed, messages_);
  }
  std::vector<GameView> before_;
  // Every file name of the fixture set. Renamed names are derived by replacing the five-character
  // stem games.
  const std::set<std::string> kOldSet = {"games.idx", "games.kif", "games.kf2", "games.ipx",
                                         "games.kpf", "games.kp2", "games.cp0", "games.cp1"};
};

// Surrounding blanks are trimmed, and the .ipx extension names the whole set by its stem. All
// eight files move and the games read the same. A fourth long game stored afterwards still finds
// overflow room, and the first three stay equal.
TEST_F(RenameTest, EveryFileOfTheSetMovesAndTheGamesStayWhole) {
  const RenameResult result = Rename("  renamed.ipx ");
  ASSERT_EQ(result.outcome, RenameOutcome::kRenamed);
  EXPECT_EQ(result.idxPath, Idx("renamed"));
  EXPECT_EQ(LastText(), "\r棋譜ファイル名を変更しました。");
  std::set<std::string> expected;
  for (const std::string& name : kOldSet) expected.insert("renamed" + name.substr(5));
  EXPECT_EQ(NamesIn(folder_), expected);
  EXPECT_EQ(testing::ReadGames(result.idxPath, DatabaseKind::kPlus, messages_), before_);
  // A new long game takes a free overflow record; the old ones stay readable.
  testing::StoreSpec(result.idxPath, DatabaseKind::kPlus, {2004, 1, 1, 0, 4, 280, ""}, messages_);
  const auto after = testing::ReadGames(result.idxPath, DatabaseKind::kPlus, messages_);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(std::vector<GameView>(after.begin(), after.begin() + 3), before_);
  EXPECT_EQ(after[3].moves, 280);
}

// A plain set with a 300-move game also has .kf2 and .kp2, and the rename moves all four files
// without changing the games.
TEST_F(RenameTest, APlainSetTakesItsOverflowBitmapAlong) {
  Make(Idx("plain"), DatabaseKind::kPlain, {{2001, 1, 1, 0, 1, 300, ""}});
  ASSERT_TRUE(fs::exists(File("plain.kp2")));
  const auto games = testing::ReadGames(Idx("plain"), DatabaseKind::kPlain, messages_);
  const RenameResult result =
      RenameDatabase(StateOf(Idx("plain"), DatabaseKind::kPlain), "moved.idx", messages_);
  ASSERT_EQ(result.outcome, RenameOutcome::kRenamed);
  for (const char* name : {"plain.idx", "plain.kif", "plain.kf2", "plain.kp2"}) {
    EXPECT_FALSE(fs::exists(File(name))) << name;
  }
  EXPECT_EQ(testing::ReadGames(result.idxPath, DatabaseKind::kPlain, messages_), games);
}

// Names are checked before anything moves. GAMES.IPX names the same set and is kUnchanged with no
// message. games.idx, a name without an extension, a folder and blanks are bad names. A name under
// which any file of the new set already exists, here only taken.cp1, is refused with that file
// named. In every case the path stays games.idx and the folder is unchanged.
TEST_F(RenameTest, NamesThatAreRefusedOrNeedNoRename) {
  testing::WriteAll(File("taken.cp1"), {});
  struct Case {
    const char* typed;
    RenameOutcome outcome;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"GAMES.IPX", RenameOutcome::kUnchanged, nullptr},
      {"games.idx", RenameOutcome::kBadName, "\rファイル名が不正です。"},
      {"other", RenameOutcome::kBadName, "\rファイル名が不正です。"},
      {"sub/", RenameOutcome::kBadName, "\rファイル名が不正です。"},
      {"   ", RenameOutcome::kBadName, "\rファイル名が不正です。"},
      {"taken.ipx", RenameOutcome::kNameTaken,
       "同じ名前のファイルがあるため変更できません。\r\r　[ taken.cp1 ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages_.shown.clear();
    const RenameResult result = Rename(c.typed);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.idxPath, Idx("games"));
    EXPECT_EQ(LastText(), c.message == nullptr ? "" : c.message);
  }
  std::set<std::string> expected = kOldSet;
  expected.insert("taken.cp1");
  EXPECT_EQ(NamesIn(folder_), expected);
}

TEST_F(RenameTest, FolderPartsOfATypedNameAreDropped) {
  fs::create_directories(File("elsewhere"));
  const RenameResult result = Rename("../elsewhere\\..\\moved.ipx");
  ASSERT_EQ(result.outcome, RenameOutcome::kRenamed);
  EXPECT_EQ(result.idxPath, Idx("moved"));
  EXPECT_TRUE(fs::exists(File("moved.cp1")));
  EXPECT_TRUE(fs::is_empty(File("elsewhere")));
}

// The files renamed before the failure are renamed back, so the folder holds the old set plus the
// blocking folder. CompletePendingReplace finds nothing pending, and the games read as before.
TEST_F(RenameTest, ARenameFailingHalfWayPutsEveryFileBack) {
  // A folder of the .kpf's new name: the check looks for files, the rename then fails.
  fs::create_directories(File("moved.kpf") / "inside");
  const RenameResult result = Rename("moved.ipx");
  EXPECT_EQ(result.outcome, RenameOutcome::kFailed);
  EXPECT_EQ(result.idxPath, Idx("games"));
  EXPECT_EQ(LastText(), "\rファイル名の変更に失敗しました。");
  std::set<std::string> expected = kOldSet;
  expected.insert("moved.kpf");
  EXPECT_EQ(NamesIn(folder_), expected);
  EXPECT_EQ(CompletePendingReplace(Idx("games")), PendingReplace::kNone);
  EXPECT_EQ(testing::ReadGames(Idx("games"), DatabaseKind::kPlus, messages_), before_);
}

TEST_F(RenameTest, AJournalLeftByAnotherSetOrDamagedMovesNothing) {
  // A finished rename's journal, found when a new database of the old name exists.
  ASSERT_EQ(Rename("moved.ipx").outcome, RenameOutcome::kRenamed);
  Make(Idx("games"), DatabaseKind::kPlain, {});
  // The journal games.rn$ holds one tab-separated old and new name per line. Here both targets
  // already exist; completing reports kCompleted, deletes the journal and leaves moved.kif in
  // place.
  const std::string journal = "games.kif\tmoved.kif\ngames.idx\tmoved.idx\n";
  testing::WriteAll(File("games.rn$"), testing::Bytes(journal.begin(), journal.end()));
  EXPECT_EQ(CompletePendingReplace(Idx("games")), PendingReplace::kCompleted);
  EXPECT_TRUE(fs::exists(File("moved.kif")));
  EXPECT_FALSE(fs::exists(File("games.rn$")));
  // A journal naming files outside the set is refused, and the database with it.
  const std::string planted = "../x.kif\tmoved.kif\ngames.idx\tmoved.idx\n";
  testing::WriteAll(File("games.rn$"), testing::Bytes(planted.begin(), planted.end()));
  EXPECT_EQ(CompletePendingReplace(Idx("games")), PendingReplace::kFailed);
}

// --- conversion -----------------------------------------------------------------

class ConversionTest : public ManagementTest {
 protected:
  // Player entry 7 is registered and game 1's sente is 7, so conversion can fill in that name.
  // Game 2 has 300 moves and uses the overflow. Game 4 is a handicap game appended by hand. The
  // move lines of all four, as loaded from the plain set, are kept for comparison after
  // conversion.
  void SetUp() override {
    ManagementTest::SetUp();
    players_.entries[7].category = 'A';
    players_.entries[7].kanji = "山田太郎";
    players_.entries[7].shortName = "山田";
    Make(Idx(), DatabaseKind::kPlain,
         {{2001, 1, 1, 7, 1, 40, ""}, {2002, 1, 1, 0, 2, 300, ""}, {2003, 1, 1, 0, 3, 3, ""}});
    // A handicap game: its first move is slot 2.
    const TKifData game = testing::MakeGame(1, testing::GameCodes(1, 9));
    // EncodeMoves gives the slot form that StoreGame takes, and kAppendGame adds the game at the
    // end as game 4.
    const EncodedMoves encoded = EncodeMoves(game);
    IndexRecord index;
    index.handicap = 1;
    ASSERT_TRUE(StoreGame(Idx(), DatabaseKind::kPlain, index, encoded.slots, kAppendGame, false,
                          messages_));
    for (std::int32_t n = 1; n <= 4; ++n) lines_.push_back(Lines(DatabaseKind::kPlain, n));
    ASSERT_TRUE(messages_.shown.empty()) << LastText();
  }

  // The move lines of game n as loaded; its moves' times and comments must be empty.
  std::vector<std::string> Lines(DatabaseKind kind, std::int32_t n) {
    // Game numbers start at 1 while records is zero-based. at() fails loudly for a game that is
    // not there.
    const IndexRecord r = ReadIndexFile(Idx())->records.at(static_cast<std::size_t>(n - 1));
    TKifData game;
    LoadGameRequest request{n, r.chainNumber, r.handicap, true, 0};
    const LoadedGame loaded = LoadGame(Idx(), kind, request, game, messages_);
    // Every loaded move must have a zero time and comment number, in plain and plus form alike,
    // and loaded.complete requires the whole game to have loaded.
    for (int j = 1; j <= game.moveCount; ++j) {
      EXPECT_EQ(game.Move(j)->time, 0) << "game " << n << " move " << j;
      EXPECT_EQ(game.Move(j)->commentNumber, 0) << "game " << n << " move " << j;
    }
    EXPECT_TRUE(loaded.complete);
    return loaded.moveLines;
  }

  PlayerTable players_;
  std::vector<std::vector<std::string>> lines_;
};

// After conversion the set checks as plus and each game loads with its earlier move lines. Game
// 2's plus record counts all 300 moves. Game 1 carries the registered sente name, and unnumbered
// players get the placeholder name. No .ip$ or .kp$ is left, and the success message is the only
// one shown.
TEST_F(ConversionTest, ThePlusDatabaseHoldsTheSameGamesWithNamesAndNoTimesOrComments) {
  QuietProgress progress;
  ASSERT_TRUE(ConvertToPlus(Idx(), players_, progress, messages_));
  EXPECT_EQ(LastText(), "\rSorviプラス形式への変換は正常に終わりました。");
  EXPECT_EQ(progress.labels.front(), "【 コンバート中 】");
  DatabaseState state;
  ASSERT_EQ(CheckDatabase(Idx(), state, messages_), CheckResult::kPlus);
  for (std::int32_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(Lines(DatabaseKind::kPlus, n), lines_[static_cast<std::size_t>(n - 1)]) << n;
  }
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 2, messages_)->moveCount, 300);
  EXPECT_EQ(PlusPlayerNames(Idx(), 1, messages_), (GamePlayerNames{"山田太郎", "(未登録)"}));
  EXPECT_EQ(PlusPlayerNames(Idx(), 3, messages_), (GamePlayerNames{"(未登録)", "(未登録)"}));
  EXPECT_FALSE(fs::exists(File("games.ip$")));
  EXPECT_FALSE(fs::exists(File("games.kp$")));
  EXPECT_TRUE(messages_.shown.size() == 1) << messages_.shown.front().text;
}

TEST_F(ConversionTest, AHalfConvertedDatabaseIsPlainAndConvertsAgain) {
  QuietProgress progress;
  ASSERT_TRUE(ConvertToPlus(Idx(), players_, progress, messages_));
  // Cutting .kpf to one 2048-byte record for four games makes the set plus-broken. Handed over as
  // plain, the command asks first and converts again, after which game 2 loads as before. A set
  // that is already plus is refused with the no-plain-database message.
  fs::resize_file(File("games.kpf"), 2048);
  DatabaseState state;
  ASSERT_EQ(CheckDatabase(Idx(), state, messages_), CheckResult::kPlusBroken);
  EXPECT_TRUE(
      PlusConversionCommand(StateOf(Idx(), DatabaseKind::kPlain), players_, progress, messages_));
  EXPECT_EQ(messages_.questions.back(),
            Idx() + " を\rSorviプラス形式に変換します。\r\rよろしいですか？");
  EXPECT_EQ(CheckDatabase(Idx(), state, messages_), CheckResult::kPlus);
  EXPECT_EQ(Lines(DatabaseKind::kPlus, 2), lines_[1]);
  // Once plus, it is not converted again.
  messages_.shown.clear();
  EXPECT_FALSE(ConvertToPlus(Idx(), players_, progress, messages_));
  EXPECT_EQ(LastText(), "\rSorvi形式の棋譜ファイルが読み込まれていません。");
}

// Without a database the command refuses with a message. When the question is answered No, it
// writes nothing, so no .ipx appears.
TEST_F(ConversionTest, TheCommandNeedsAPlainDatabaseAndAYes) {
  QuietProgress progress;
  EXPECT_FALSE(PlusConversionCommand(DatabaseState{}, players_, progress, messages_));
  EXPECT_EQ(LastText(), "\rSorvi形式の棋譜ファイルが読み込まれていません。");
  RecordedMessages no(false);
  EXPECT_FALSE(PlusConversionCommand(StateOf(Idx(), DatabaseKind::kPlain), players_, progress, no));
  EXPECT_FALSE(fs::exists(File("games.ipx")));
}

// --- player numbers -------------------------------------------------------------

TEST_F(ManagementTest, PlayerNumbersAreFilledFromMatchingTextNamesOnly) {
  PlayerTable players;
  players.entries[7].category = 'A';
  players.entries[7].shortName = "山田";
  players.entries[9].category = 'A';
  players.entries[9].shortName = "鈴木";
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  ASSERT_TRUE(CreatePlusFiles(Idx()));
  struct Game {
    int sente;
    int gote;
    const char* senteName;
    const char* goteName;
    int senteAfter;
    int goteAfter;
  };
  // Only a player number of 0 is filled. It is filled only when the text name, with half-width and
  // full-width spaces removed, equals a short name in the table. Two numbers are filled, 7 and 9,
  // and the message reports that count.
  const Game games[] = {
      {0, 0, "山 田", "佐藤", 7, 0},  // spaces removed; an unknown name stays unnumbered
      {3, 4, "山田", "鈴木", 3, 4},   // numbered games are left alone
      {0, 5, "田中", "山田", 0, 5},   // nothing matches
      {2, 0, "", "鈴木　", 2, 9},     // full-width spaces count as spaces
  };
  // Each game is stored twice: its index record and moves go to the plain files, then a plus
  // record built from the text names goes to the plus files.
  for (const Game& g : games) {
    IndexRecord index;
    index.sentePlayer = static_cast<std::uint16_t>(g.sente);
    index.gotePlayer = static_cast<std::uint16_t>(g.gote);
    const TKifData game = testing::MakeGame(0, testing::GameCodes(0, 2));
    EncodedMoves encoded = EncodeMoves(game);
    ASSERT_TRUE(
        StoreGame(Idx(), DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages_));
    PlusIndexRecord plus;
    ComposePlusIndexRecord(g.senteName, g.goteName, index, 2, game, plus);
    ASSERT_TRUE(StorePlusGame(Idx(), plus, encoded.block, false, kAppendGame, messages_));
  }
  // Filling changes only the player numbers in the .idx. The .ipx, which holds the text names,
  // must stay byte for byte unchanged.
  const auto ipxBefore = testing::ReadAll(File("games.ipx"));
  QuietProgress progress;
  ASSERT_TRUE(
      PlayerNumberFillCommand(StateOf(Idx(), DatabaseKind::kPlus), players, progress, messages_));
  EXPECT_EQ(LastText(), "\r2 件のデータを更新しました。");
  EXPECT_EQ(messages_.buttonsAsked.back(), ConfirmButtons::kOkCancel);
  const std::vector<IndexRecord> records = ReadIndexFile(Idx())->records;
  for (std::size_t i = 0; i < std::size(games); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].sentePlayer, games[i].senteAfter);
    EXPECT_EQ(records[i].gotePlayer, games[i].goteAfter);
  }
  EXPECT_EQ(testing::ReadAll(File("games.ipx")), ipxBefore);
  // A second run finds nothing left to fill and says so. Without a loaded database the command
  // fails.
  ASSERT_TRUE(
      PlayerNumberFillCommand(StateOf(Idx(), DatabaseKind::kPlus), players, progress, messages_));
  EXPECT_EQ(LastText(), "\r更新データはありませんでした。");
  EXPECT_FALSE(PlayerNumberFillCommand(DatabaseState{}, players, progress, messages_));
  EXPECT_EQ(LastText(), "\r棋譜ファイルが読み込まれていません。");
}

// --- backup -----------------------------------------------------------------------

class BackupTest : public ManagementTest {
 protected:
  // The db folder holds a .idx, a 1025-byte .kif, an upper-case .CP0, a .cp$ work file and an
  // unrelated other.idx, so tests can see exactly which files a backup takes.
  void SetUp() override {
    ManagementTest::SetUp();
    fs::create_directories(File("db"));
    fs::create_directories(File("target"));
    idx_ = (File("db") / "games.idx").string();
    testing::WriteAll(File("db") / "games.idx", testing::Bytes(32, 1));
    testing::WriteAll(File("db") / "games.kif", testing::Bytes(1025, 2));
    testing::WriteAll(File("db") / "games.CP0", testing::Bytes(8192, 3));
    testing::WriteAll(File("db") / "games.cp$", testing::Bytes(10, 4));
    testing::WriteAll(File("db") / "other.idx", testing::Bytes(32, 5));
  }
  std::string Target() const { return File("target").string(); }
  // Reports 1 GiB free for any folder.
  static std::optional<std::uint64_t> Plenty(const std::string&) { return 1u << 30; }
  std::string idx_;
};

TEST_F(BackupTest, CopiesEveryFileOfTheSetButTheWorkFile) {
  // Each file is counted in whole 1024-byte units: 32 bytes count as 1024, 1025 as 2048, and 8192
  // as 8192. The .cp$ and other.idx are not counted.
  EXPECT_EQ(BackupSize(BackupFilesOf(idx_)), 1024u + 2048u + 8192u);
  EXPECT_EQ(BackUpDatabase(idx_, Target(), messages_, Plenty), BackupOutcome::kDone);
  EXPECT_EQ(NamesIn(File("target")),
            (std::set<std::string>{"games.CP0", "games.idx", "games.kif"}));
  EXPECT_EQ(testing::ReadAll(File("target") / "games.kif"), testing::Bytes(1025, 2));
  EXPECT_EQ(LastText(), "\r棋譜のバックアップが終わりました！");
  EXPECT_TRUE(messages_.questions.empty());

  // A second backup asks before replacing; No leaves the old copy.
  testing::WriteAll(File("target") / "games.kif", {});
  // With copies already in the target, the backup asks with Yes and Cancel buttons. No cancels and
  // leaves the emptied .kif alone, while Yes copies the 1025 bytes again.
  RecordedMessages no(false);
  EXPECT_EQ(BackUpDatabase(idx_, Target(), no, Plenty), BackupOutcome::kCancelled);
  EXPECT_EQ(no.questions.at(0),
            "バックアップ先に同名の棋譜ファイルがあります。\r\r上書きしてよろしいですか？");
  EXPECT_EQ(no.buttonsAsked.at(0), ConfirmButtons::kYesCancel);
  EXPECT_EQ(testing::SizeOf(File("target") / "games.kif"), 0u);
  EXPECT_EQ(BackUpDatabase(idx_, Target(), messages_, Plenty), BackupOutcome::kDone);
  EXPECT_EQ(testing::SizeOf(File("target") / "games.kif"), 1025u);
}

TEST_F(BackupTest, RefusalsCopyNothing) {
  // The three files need 1024 + 2048 + 8192 = 11264 bytes, so 11263 is one byte short. The refusal
  // reports about 11KB. A target that is the source folder reached through .. is refused too, and
  // nothing is copied.
  const auto tooSmall = [](const std::string&) -> std::optional<std::uint64_t> { return 11263; };
  EXPECT_EQ(BackUpDatabase(idx_, Target(), messages_, tooSmall), BackupOutcome::kRefused);
  EXPECT_EQ(LastText(), "バックアップ先の容量が足りません！\r\r約 11KB の空き容量が必要です！");
  EXPECT_EQ(BackUpDatabase(idx_, (File("target") / ".." / "db").string(), messages_, Plenty),
            BackupOutcome::kRefused);
  EXPECT_EQ(LastText(), "元ファイルと同じフォルダには\r\rバックアップできません！");
  EXPECT_TRUE(fs::is_empty(File("target")));
}

TEST_F(BackupTest, FailedCopiesAreNamedAndTheRestCopied) {
  // Unknown free space is no refusal; a folder in the way makes one copy fail.
  const auto unknown = [](const std::string&) -> std::optional<std::uint64_t> { return {}; };
  // Unknown free space does not stop the backup. The folder named games.kif makes only that copy
  // fail. One message names the failure, then a warning summary lists the files left out, and the
  // other two files are copied.
  fs::create_directories(File("target") / "games.kif" / "inside");
  EXPECT_EQ(BackUpDatabase(idx_, Target(), messages_, unknown), BackupOutcome::kPartly);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text, "\"games.kif\"のコピーに失敗しました！");
  EXPECT_EQ(messages_.shown[1].text,
            "\r棋譜のバックアップが終わりました！\r\r次のファイルはコピーできませんでした。\r\rgame"
            "s.kif");
  EXPECT_EQ(messages_.shown[1].kind, MessageKind::kWarning);
  EXPECT_TRUE(fs::exists(File("target") / "games.CP0"));
  EXPECT_TRUE(fs::exists(File("target") / "games.idx"));
}

TEST_F(BackupTest, DatFilesAreCopiedAndEachFailureNamed) {
  const fs::path dat = File("dat");
  fs::create_directories(dat);
  testing::WriteAll(dat / "Ksname.dat", testing::Bytes(3, 1));
  testing::WriteAll(dat / "SORVI.DAT", testing::Bytes(3, 2));
  // Each DAT file present is copied. The missing Senkei.dat is reported as SENKEI.DAT, and the
  // other two are still copied.
  EXPECT_EQ(BackUpDatFiles(dat.string(), Target(), messages_), BackupOutcome::kPartly);
  EXPECT_EQ(messages_.shown.at(0).text, "SENKEI.DATのコピーに失敗しました！");
  EXPECT_EQ(NamesIn(File("target")), (std::set<std::string>{"Ksname.dat", "SORVI.DAT"}));
  // Once all three exist, backing up over the earlier copies asks before overwriting and finishes
  // on Yes. A target equal to the DAT folder is refused.
  testing::WriteAll(dat / "Senkei.dat", {});
  RecordedMessages yes;
  EXPECT_EQ(BackUpDatFiles(dat.string(), Target(), yes), BackupOutcome::kDone);
  EXPECT_EQ(yes.questions.at(0),
            "バックアップ先に同名のＤＡＴファイルがあります。\r\r上書きしてよろしいですか？");
  EXPECT_EQ(yes.shown.back().text, "\rＤＡＴファイルのバックアップが終わりました！");
  EXPECT_EQ(BackUpDatFiles(dat.string(), dat.string(), yes), BackupOutcome::kRefused);
}

}  // namespace
}  // namespace sorvi
