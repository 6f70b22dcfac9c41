/*
 * Tests the optional pick-list files for player names, record keepers and ranks. Missing files are
 * reported as missing without any message. Files that exist are returned line by line in file
 * order, blank lines included. The rank list comes back as an optional, with 指定なし placed before
 * the ranks read from the file.
 */
#include "database/master_pick_lists.h"

#include <gtest/gtest.h>

#include "master_test_support.h"

namespace sorvi {
namespace {

using testing::CrLf;

class MasterPickLists : public testing::MasterFolderTest {};

// Only the player-name reader takes a message sink, and even it stays silent when its file is
// absent.
TEST_F(MasterPickLists, MissingFilesAreNotErrors) {
  RecordedMessages messages;
  EXPECT_EQ(ReadPlayerNameList(Folder(), messages).state, PickFileState::kMissing);
  EXPECT_EQ(ReadRecordKeeperList(Folder()).state, PickFileState::kMissing);
  EXPECT_FALSE(ReadRankList(Folder()).has_value());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MasterPickLists, LinesComeInFileOrder) {
  RecordedMessages messages;
  // The blank middle line must come back as an empty string, not be skipped.
  WriteFile("Player.txt", CrLf({"山本 一", "", "青木一郎"}));
  WriteFile("kiroku.txt", CrLf({"記録 花子"}));
  WriteFile("DanKyu.txt", CrLf({"初段", "二段"}));
  const PickFile players = ReadPlayerNameList(Folder(), messages);
  EXPECT_EQ(players.state, PickFileState::kRead);
  EXPECT_EQ(players.lines, (std::vector<std::string>{"山本 一", "", "青木一郎"}));
  EXPECT_EQ(ReadRecordKeeperList(Folder()).lines, std::vector<std::string>{"記録 花子"});
  // The file has two ranks, but the list has three entries because 指定なし comes first.
  EXPECT_EQ(ReadRankList(Folder()), (std::vector<std::string>{"指定なし", "初段", "二段"}));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace sorvi
