// The list's outputs: Ichiran.txt, the printed pages and saving listed games.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "database/game_copy.h"
#include "list_test_support.h"
#include "listsearch/ichiran_text.h"
#include "listsearch/list_printout.h"
#include "listsearch/save_listed_games.h"
#include "model/no_progress.h"

namespace sorvi {
namespace {

using testing::MakeListedDatabase;
using testing::SmallMasters;
using testing::StoredTags;
using testing::TaggedGames;

// Answers every Ask with the same answer and records each question text in asked, so a test can
// check both the question and that none was asked.
class FixedAnswer : public Questions {
 public:
  explicit FixedAnswer(Answer answer) : answer_(answer) {}
  Answer Ask(MessageKind, Buttons, const std::string& text) override {
    asked.push_back(text);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  Answer answer_;
};

// Each test gets a temporary database folder (Idx, File) and the small master tables.
// RecordedMessages keeps the shown messages, questions and buttons in order, and NoProgress
// receives progress.
class ListFilesTest : public testing::DatabaseFolder {
 protected:
  MasterTables masters_ = SmallMasters();
  RecordedMessages messages_;
  NoProgress progress_;
};

TEST_F(ListFilesTest, IchiranHasWideNamesNumbersAndCrLf) {
  std::vector<testing::ListedGame> games = TaggedGames(2);
  games[0].index.sentePlayer = 3;  // 14 bytes: the whole name fits
  games[1].index.handicap = 1;
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, games);
  state.gameList[1].matchedPly = 0;  // a hit still shows its handicap here
  // On success one message is shown, and the file goes to the folder passed in.
  ASSERT_TRUE(WriteIchiran(state, masters_, {}, folder_.string(), messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\rIchiran.txtを出力しました。");
  const testing::Bytes bytes = testing::ReadAll(File("Ichiran.txt"));
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  // getline splits at LF only, so the CR of each CRLF stays at the line's end. The assertion makes
  // any bare-LF line fail before the CR is cut off.
  for (std::string line; std::getline(text, line);) {
    ASSERT_TRUE(line.ends_with('\r'));
    lines.push_back(line.substr(0, line.size() - 1));
  }
  // One title line and one line per game, so 2 games give 3 lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("     No. 先手　　　　　後手　　　　　棋戦名")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" 手合い"));
  // The file uses the wide 14-byte player columns, so player 3's 13-byte name shows whole plus one
  // space. The row's leading space is dropped after the number, which is right-aligned in 8
  // characters and followed by a space.
  EXPECT_TRUE(lines[1].starts_with("       1 a一二三四五六 森さくら      ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("       2 青木一郎      ")) << lines[2];
  EXPECT_TRUE(lines[2].ends_with(" 香落ち")) << lines[2];
}

TEST_F(ListFilesTest, EmptyListWritesNoIchiran) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, {});
  // An empty list writes nothing and returns false.
  EXPECT_FALSE(WriteIchiran(state, masters_, {}, folder_.string(), messages_));
  EXPECT_FALSE(std::filesystem::exists(File("Ichiran.txt")));
}

TEST_F(ListFilesTest, PrintedPagesHoldFiftyGames) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(51));
  ListRowSource rows(state, masters_);
  // Pages hold 50 games, rounded up: 51 games give 2 pages and 0 games give none.
  EXPECT_EQ(PrintedPageCount(51), 2);
  EXPECT_EQ(PrintedPageCount(0), 0);
  const PrintedPage first = ListPrintPage(state, rows, {}, 0);
  // Five heading lines, then two lines per game, a row and a gap line, so 50 games give 105. Index
  // 3 is the column title and index 5 the first row.
  ASSERT_EQ(first.size(), 5u + 100u);
  EXPECT_EQ(first[3].text, "     No." + ListTitleLine("手合い"));
  const std::string row = rows.Row(state.gameList[0], {}, kScreenPlayerWidth);
  EXPECT_EQ(first[5].text, "       1 " + row.substr(1));
  EXPECT_TRUE(first[6].gap);
  const PrintedPage second = ListPrintPage(state, rows, {}, 1);
  ASSERT_EQ(second.size(), 5u + 2u);
  EXPECT_TRUE(second[5].text.starts_with("      51 "));
  // Asking for a page past the last returns an empty page.
  EXPECT_TRUE(ListPrintPage(state, rows, {}, 2).empty());
}

TEST_F(ListFilesTest, SavingAllListedGamesToANewDatabase) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlus, TaggedGames(3));
  FixedAnswer never(Answer::kCancel);
  const std::string chosen = File("copy").string();  // no extension: .IPX is added
  // In kSingle mode every listed game is saved. copy.IDX does not exist, so no question is asked
  // and the games keep their list order. The message names the plus file.
  ASSERT_EQ(SaveListedGames(state, chosen, SelectionMode::kSingle, messages_, never, progress_),
            SaveOutcome::kSaved);
  EXPECT_TRUE(never.asked.empty());
  EXPECT_EQ(StoredTags(File("copy.IDX").string()), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::exists(File("copy.IPX")));
  EXPECT_EQ(messages_.shown.back().text, chosen + ".IPX に出力しました。");
}

TEST_F(ListFilesTest, SavingMarkedGamesAppendsOrOverwritesAsAnswered) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(4));
  // With nothing selected in kMulti mode the save is refused with a message. Once two games are
  // selected, the question gives their count and offers Yes and Cancel.
  EXPECT_FALSE(ConfirmSaveSelection(state, SelectionMode::kMulti, messages_));
  EXPECT_EQ(messages_.shown.back().text, "\r保存する棋譜を選択してください！");
  state.gameList[1].selected = 1;
  state.gameList[3].selected = 1;
  EXPECT_TRUE(ConfirmSaveSelection(state, SelectionMode::kMulti, messages_));
  EXPECT_EQ(messages_.questions.back(),
            "選択された 2個の棋譜を\rファイルに保存します。\r\rよろしいですか？");
  EXPECT_EQ(messages_.buttonsAsked.back(), ConfirmButtons::kYesCancel);
  const std::string target = Idx("other");
  // The target already holds one game, tagged 1.
  MakeListedDatabase(target, DatabaseKind::kPlain, TaggedGames(1));
  FixedAnswer append(Answer::kYes);
  // Yes appends the selected games 2 and 4 after the stored game, after asking once.
  ASSERT_EQ(SaveListedGames(state, target, SelectionMode::kMulti, messages_, append, progress_),
            SaveOutcome::kSaved);
  ASSERT_EQ(append.asked.size(), 1u);
  EXPECT_EQ(append.asked[0], target +
                                 " は既に存在します。\r\r追加書きしてよろしいですか？\r\r"
                                 "上書きする場合は「いいえ」をクリックしてください。");
  EXPECT_EQ(StoredTags(target), (std::vector<int>{1, 2, 4}));
  FixedAnswer overwrite(Answer::kNo);
  // No overwrites, leaving only the selected games.
  ASSERT_EQ(SaveListedGames(state, target, SelectionMode::kMulti, messages_, overwrite, progress_),
            SaveOutcome::kSaved);
  EXPECT_EQ(StoredTags(target), (std::vector<int>{2, 4}));
  FixedAnswer stop(Answer::kCancel);
  // Cancel stops without touching the file.
  EXPECT_EQ(SaveListedGames(state, target, SelectionMode::kMulti, messages_, stop, progress_),
            SaveOutcome::kStopped);
  EXPECT_EQ(StoredTags(target), (std::vector<int>{2, 4}));
}

TEST_F(ListFilesTest, SaveRefusesWrongNamesTheOpenDatabaseAndAnotherKind) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(2));
  // A plus set "x" beside the chosen plain index: writing would break it.
  MakeListedDatabase(Idx("x"), DatabaseKind::kPlus, TaggedGames(1));
  // With x.idx gone, only x.ipx remains. The third case shows that this file alone is enough for
  // the kind check to refuse the plain save.
  std::filesystem::remove(File("x.idx"));
  const testing::Bytes plusBefore = testing::ReadAll(File("x.ipx"));
  struct Case {
    std::string chosen;
    std::string message;
  };
  const Case cases[] = {
      {File("y.ipx").string(), "\rファイル名が正しくありません！"},
      {Idx(), "\r指定したファイルは現在使用中です！"},
      {File("x.idx").string(), KindMismatchText()},
  };
  FixedAnswer stop(Answer::kCancel);
  for (const Case& c : cases) {
    // Clearing the messages makes the size check count only this case's message.
    messages_.shown.clear();
    EXPECT_EQ(SaveListedGames(state, c.chosen, SelectionMode::kSingle, messages_, stop, progress_),
              SaveOutcome::kStopped)
        << c.chosen;
    ASSERT_EQ(messages_.shown.size(), 1u) << c.chosen;
    EXPECT_EQ(messages_.shown[0].text, c.message);
  }
  // No refused save changed the plus file or the open database.
  EXPECT_EQ(testing::ReadAll(File("x.ipx")), plusBefore);
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace sorvi
