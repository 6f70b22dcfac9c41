/*
 * Tests the game information logic behind the dialog: the choice lists and row labels of the
 * single and batch layouts, how a typed or chosen player name becomes a number or a stored name,
 * what is handed to the detail editor, and the store functions that write a batch change or a
 * corrected header. One case crashes the batch change at each counted file step in turn and checks
 * that the next open's rollback leaves either the whole change or none of it. GameInfoStoreTest
 * turns fault injection off in TearDown, so a failing test cannot leave a crash armed for the next
 * one.
 */
#include "listsearch/game_info.h"

#include <gtest/gtest.h>

#include "database/file_faults.h"
#include "database/undo_journal.h"
#include "list_test_support.h"
#include "listsearch/game_info_store.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

using testing::MakeListedDatabase;
using testing::SmallMasters;
using testing::TaggedGames;

// Keeps only the display texts, in list order, so whole lists can be compared.
std::vector<std::string> Texts(const std::vector<SearchChoice>& choices) {
  std::vector<std::string> out;
  for (const SearchChoice& c : choices) out.push_back(c.text);
  return out;
}

TEST(GameInfoChoices, SingleAndBatchLayouts) {
  const MasterTables m = SmallMasters();
  const GameInfoChoices single = MakeGameInfoChoices(m, false);
  const GameInfoChoices batch = MakeGameInfoChoices(m, true);
  // Names are cut to 14 bytes without splitting a kanji: "a" + six kanji is 13 bytes.
  const std::vector<std::string> names = Texts(single.players);
  EXPECT_EQ(names.front(), "指定なし");
  EXPECT_NE(std::find(names.begin(), names.end(), "a一二三四五六"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "青木一郎"), names.end());
  EXPECT_EQ(batch.players.front().text, "変更なし");
  EXPECT_EQ(Texts(single.tournaments), (std::vector<std::string>{"指定なし", "青葉杯"}));
  EXPECT_EQ(Texts(GameInfoSubTournaments(m.tournaments, 1, true)),
            (std::vector<std::string>{"変更なし", "本戦"}));
  // The single layout offers 100 game numbers and the batch layout 10.
  EXPECT_EQ(single.gameNumbers.size(), 100u);
  EXPECT_EQ(batch.gameNumbers.size(), 10u);
  ASSERT_EQ(single.results.size(), 9u);
  EXPECT_EQ(single.results[0].text, "勝敗未登録");
  ASSERT_EQ(batch.results.size(), 9u);
  EXPECT_EQ(batch.results[1].text, "先手勝ち");
  EXPECT_EQ(batch.results[1].code, 1);
  // Handicap codes match their positions in the list, so index 3 carries code 3.
  EXPECT_EQ(single.handicaps.size(), 15u);
  EXPECT_EQ(single.handicaps[3].code, 3);

  // Labels depend on the layout and the handicap: handicap 2 names row 2 上手, and the last row is 6
  // in the batch layout and 8 in the single one.
  EXPECT_EQ(GameInfoRowLabels(false, 0)[0], "１．先手");
  EXPECT_EQ(GameInfoRowLabels(false, 2)[1], "２．上手");
  EXPECT_EQ(GameInfoRowLabels(true, 0).back(), "６．勝敗");
  EXPECT_EQ(GameInfoRowLabels(false, 0).back(), "８．勝敗");
}

TEST(GameInfoPlayers, TypedNamesOnOk) {
  const MasterTables m = SmallMasters();
  // One case gives the chosen box index, the typed text, the number ResolvePlayerField must
  // return, and the name field it must leave.
  struct Case {
    int chosen;
    const char* text;
    int number;
    const char* nameField;  // after OK, starting from "旧名"
  } cases[] = {
      {2, "森さくら", 2, "旧名"},              // a chosen item
      {0, " 指定なし ", 0, ""},                // clears the name
      {0, "青木 一郎", 1, "旧名"},             // a registered short name
      {0, "山田太郎", 0, "山田太郎"},          // unregistered: kept as text
      {0, "一二三四五六七八", 0, "一二三四五六七"},  // cut on a character boundary
  };
  // Each case starts from a field holding 旧名, so a field left untouched shows up as 旧名.
  for (const Case& c : cases) {
    std::array<char, 14> field{};
    TextToField("旧名", field);
    EXPECT_EQ(ResolvePlayerField(m.players, c.chosen, c.text, field), c.number) << c.text;
    EXPECT_EQ(BufferToText(field), c.nameField) << c.text;
  }
  // Seven kanji fit once the outer spaces are trimmed; one more letter after them does not.
  EXPECT_TRUE(TypedNameFits(" 一二三四五六七 "));
  EXPECT_FALSE(TypedNameFits("一二三四五六七a"));
}

TEST(GameInfoPlayers, DetailHandOver) {
  const MasterTables m = SmallMasters();
  PlusIndexRecord plus;
  TextToField("先手旧", plus.senteName);
  TextToField("後手旧", plus.goteName);
  // The typed sente name replaces senteName trimmed; 指定なし leaves goteName alone; the empty detail
  // is filled with tournament 1's name.
  PrepareDetailHandOver(" 山田 ", "指定なし", m.tournaments, 1, plus);
  EXPECT_EQ(BufferToText(plus.senteName), "山田");
  EXPECT_EQ(BufferToText(plus.goteName), "後手旧");
  EXPECT_EQ(BufferToText(plus.tournamentDetail), "青葉杯");
  // A detail already stored is kept, and empty typed names leave both names untouched.
  TextToField("第1期", plus.tournamentDetail);
  PrepareDetailHandOver("", "", m.tournaments, 1, plus);
  EXPECT_EQ(BufferToText(plus.tournamentDetail), "第1期");
}

class GameInfoStoreTest : public testing::DatabaseFolder {
 protected:
  void TearDown() override {
    file_faults::Off();
    DatabaseFolder::TearDown();
  }
  // An unreadable file gives an empty list, so comparisons fail instead of dereferencing nothing.
  std::vector<IndexRecord> Stored() const {
    const std::optional<IndexFile> file = ReadIndexFile(Idx());
    return file ? file->records : std::vector<IndexRecord>{};
  }
  MasterTables masters_ = SmallMasters();
};

TEST_F(GameInfoStoreTest, BatchChangeWritesOnlyTheChosenWordsOfMarkedGames) {
  std::vector<testing::ListedGame> games = TaggedGames(4);
  games[1].index.tournament = 1;
  games[1].index.subTournament = 1;
  // Game 2 gets tournament 1 with sub-entry 1 so that keeping the sub-entry can be checked.
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, games);
  std::reverse(state.gameList.begin(), state.gameList.end());  // list order is not file order
  state.gameList[0].selected = 1;  // game 4
  state.gameList[2].selected = 1;  // game 2
  const std::vector<IndexRecord> before = Stored();

  BatchChangeRecord batch;
  batch.result = 3;
  batch.tournament = 1;  // the sub-entry left at 変更なし
  RecordedMessages messages;
  ASSERT_TRUE(ApplyBatchChange(state, batch, messages));
  EXPECT_TRUE(messages.shown.empty());

  const std::vector<IndexRecord> after = Stored();
  ASSERT_EQ(after.size(), before.size());
  // File positions 1 and 3 hold games 2 and 4, the marked ones; every other record must come back
  // byte for byte.
  for (std::size_t i = 0; i < after.size(); ++i) {
    IndexRecord expected = before[i];
    if (i == 1 || i == 3) {
      expected.result = 3;
      expected.tournament = 1;
    }
    EXPECT_EQ(after[i], expected) << "game " << i + 1;
  }
  EXPECT_EQ(after[1].subTournament, 1);  // kept
  // The list entries change with the file, keep their marks, and the unmarked game 3 keeps its
  // result.
  EXPECT_EQ(state.gameList[0].result, 3);
  EXPECT_EQ(state.gameList[0].selected, 1);
  EXPECT_EQ(state.gameList[1].result, before[2].result);
}

TEST_F(GameInfoStoreTest, ACrashDuringABatchChangeIsTakenBackAtTheNextOpen) {
  // Round n crashes at the n-th counted file step in a fresh folder; the loop ends once the change
  // finishes in fewer than n steps, or after 200 rounds.
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    std::filesystem::remove_all(File(""));
    std::filesystem::create_directories(File(""));
    DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(5));
    for (GameListEntry& e : state.gameList) e.selected = 1;
    const std::vector<IndexRecord> before = Stored();
    BatchChangeRecord batch;
    batch.opening = 1;
    RecordedMessages messages;
    file_faults::CrashAt(n);
    const bool done = ApplyBatchChange(state, batch, messages);
    // Whether the crash point was reached is read before fault injection is turned off.
    const bool reached = file_faults::Counted() >= n;
    file_faults::Off();
    // The rollback stands in for the next open: it must undo a change left half done.
    RollBackPendingChange(Idx());
    const std::vector<IndexRecord> after = Stored();
    std::size_t changed = 0;
    for (const IndexRecord& r : after) changed += r.opening == 1 ? 1 : 0;
    // A change reported done must cover all five games; one that failed must leave the file
    // exactly as before.
    if (done) {
      EXPECT_EQ(changed, after.size());
    } else {
      EXPECT_EQ(after, before);
    }
    if (!reached || n > 200) break;
  }
}

TEST_F(GameInfoStoreTest, CorrectionRewritesTheHeaderAndRefreshesThePlusNames) {
  std::vector<testing::ListedGame> games = TaggedGames(3);
  games[1].senteText = "先手某";
  games[1].goteText = "後手某";
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlus, games);
  RecordedMessages messages;
  // ReadGameHeader takes the record number, 2 here, while SaveGameHeader below takes the list
  // position, 1, for the same game.
  std::optional<StoredGameHeader> header = ReadGameHeader(state, 2, messages);
  ASSERT_TRUE(header);
  const std::uint16_t chain = header->index.chainNumber;
  header->index.sentePlayer = 2;  // a registered player now
  header->index.gotePlayer = 0;
  header->index.opening = 1;
  // The field is cleared before the new text is written, so no old bytes remain past it.
  header->plus.goteName.fill(0);
  TextToField("新人五段", header->plus.goteName);
  header->plus.senteRating = 1800;
  ASSERT_TRUE(SaveGameHeader(state, 1, *header, masters_.players, messages));
  EXPECT_TRUE(messages.shown.empty());

  const std::optional<StoredGameHeader> stored = ReadGameHeader(state, 2, messages);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->index, header->index);
  EXPECT_EQ(stored->index.chainNumber, chain);
  // The sente name is refreshed from the master entry for number 2, 森さくら.
  EXPECT_EQ(BufferToText(stored->plus.senteName), "森さくら");
  // The typed 新人五段 is stored as the name 新人 with the rank 五段.
  EXPECT_EQ(BufferToText(stored->plus.goteName), "新人");
  EXPECT_EQ(GoteRank(stored->plus), "五段");
  EXPECT_EQ(stored->plus.opening, 1);
  EXPECT_EQ(stored->plus.senteRating, 1800);
  EXPECT_EQ(stored->plus.moveCount, 3);  // the moves are not touched
  EXPECT_EQ(state.gameList[1].opening, 1);
  EXPECT_EQ(state.gameList[1].sentePlayer, 2);
  // The first game's stored record is left as it was read.
  EXPECT_EQ(Stored()[0], ReadGameHeader(state, 1, messages)->index);
}

}  // namespace
}  // namespace sorvi
