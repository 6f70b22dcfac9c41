/*
 * Tests CheckDatabase, which classifies a database named by its .idx path as plain, plus, broken,
 * plus-broken or unopenable, along with the set creators, SiblingPath, WidenPlusIndex and
 * LoadGameList. A plain set is a .idx of 32-byte records plus a .kif of 512-byte records, one per
 * game. The first .idx record is a header, and its low 16-bit word must match both the .idx record
 * count and the .kif record count. A plus set adds a .cp0, a .ipx of 256-byte records and a .kpf
 * of 2048-byte records. The tests build the files byte by byte and check the result and
 * state_.gameCount. A kBroken result leaves gameCount untouched.
 */
#include "database/database_check.h"

#include <gtest/gtest.h>

#include "database/database_files.h"
#include "database/game_list.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::SizeOf;
using testing::WriteAll;

class CheckDatabaseTest : public testing::DatabaseFolder {
 protected:
  // A plain set of `games` games with header words low and high.
  void WritePlain(int games, std::uint16_t low, std::uint16_t high, int kifRecords) {
    // Writes one header record plus one 32-byte record per game, all zero except the two
    // little-endian header words. For example, 3 games give 128 bytes, with low in bytes 0..1 and
    // high in bytes 2..3. The .kif gets kifRecords zeroed 512-byte records.
    Bytes idx(32 * (games + 1), 0);
    idx[0] = low & 0xFF;
    idx[1] = low >> 8;
    idx[2] = high & 0xFF;
    idx[3] = high >> 8;
    WriteAll(File("games.idx"), idx);
    WriteAll(File("games.kif"), Bytes(512 * kifRecords, 0));
  }
  CheckResult Check(const std::string& idx) { return CheckDatabase(idx, state_, messages_); }

  DatabaseState state_;
  RecordedMessages messages_;
};

// A new plain set is a zeroed header-only .idx and an empty .kif. Setting gameCount to 99 first
// shows that the check overwrites it with 0. The plus files are an 8192-byte .cp0 ending in 0x01
// and empty .ipx and .kpf files. The result checks as plus and loads as an empty list with no
// messages.
TEST_F(CheckDatabaseTest, NewFilesMakeSoundEmptyDatabases) {
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  EXPECT_EQ(ReadAll(File("games.idx")), Bytes(32, 0));
  EXPECT_EQ(SizeOf(File("games.kif")), 0u);
  state_.gameCount = 99;
  EXPECT_EQ(Check(Idx()), CheckResult::kPlain);
  EXPECT_EQ(state_.gameCount, 0);

  ASSERT_TRUE(CreatePlusFiles(Idx()));
  Bytes cp0(8192, 0);
  cp0.back() = 0x01;
  EXPECT_EQ(ReadAll(File("games.cp0")), cp0);
  EXPECT_EQ(SizeOf(File("games.ipx")), 0u);
  EXPECT_EQ(SizeOf(File("games.kpf")), 0u);
  EXPECT_EQ(Check(Idx()), CheckResult::kPlus);
  state_.idxPath = Idx();
  EXPECT_TRUE(LoadGameList(state_));
  EXPECT_TRUE(state_.gameList.empty());
  EXPECT_TRUE(messages_.shown.empty());
}

// Creating over an existing three-game set truncates it to a header-only .idx and an empty .kif,
// and no games.idx.new is left behind.
TEST_F(CheckDatabaseTest, CreatingReplacesAnOldSet) {
  WritePlain(3, 3, 0, 3);
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  EXPECT_EQ(SizeOf(File("games.idx")), 32u);
  EXPECT_EQ(SizeOf(File("games.kif")), 0u);
  EXPECT_FALSE(std::filesystem::exists(File("games.idx.new")));
}

// Only the low word is compared with the record counts: 2 games, 2 .kif records and 0x7777 in the
// high word still check as plain, with a count of 2.
TEST_F(CheckDatabaseTest, GarbageHighWordIsIgnoredWhenTheRecordsMatchTheLowWord) {
  WritePlain(2, 2, 0x7777, 2);
  EXPECT_EQ(Check(Idx()), CheckResult::kPlain);
  EXPECT_EQ(state_.gameCount, 2);
}

// Each case is off by exactly one record in either direction, in the header, the .idx or the .kif.
// gameCount keeps its sentinel -7 every time.
TEST_F(CheckDatabaseTest, CountsThatDisagreeAreBroken) {
  struct Case {
    int idxGames;
    std::uint16_t low;
    int kifRecords;
  };
  const Case cases[] = {
      {3, 3, 2},  // .kif one record short
      {3, 2, 3},  // header counts fewer games than the .idx holds
      {3, 4, 3},  // header counts more
      {3, 3, 4},  // .kif one record long
  };
  for (const Case& c : cases) {
    WritePlain(c.idxGames, c.low, 0, c.kifRecords);
    state_.gameCount = -7;
    EXPECT_EQ(Check(Idx()), CheckResult::kBroken) << c.idxGames << " " << c.low;
    EXPECT_EQ(state_.gameCount, -7);
  }
}

// A missing .kif counts as broken. A directory at the .idx path and a 20-byte .idx shorter than
// one 32-byte header both report kCannotOpen.
TEST_F(CheckDatabaseTest, MissingKifIsBrokenAndUnopenableIdxIsReported) {
  WriteAll(File("games.idx"), Bytes(32, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kBroken);
  std::filesystem::remove(File("games.idx"));
  WriteAll(File("games.kif"), {});
  std::filesystem::create_directory(File("games.idx"));  // there, but not a file
  EXPECT_EQ(Check(Idx()), CheckResult::kCannotOpen);
  std::filesystem::remove(File("games.idx"));
  WriteAll(File("games.idx"), Bytes(20, 0));  // not even a header
  EXPECT_EQ(Check(Idx()), CheckResult::kCannotOpen);
}

// Without write permission the .idx reports kCannotOpen. The fopen probe skips the test where the
// permission bits are not enforced for this process.
TEST_F(CheckDatabaseTest, ReadOnlyDatabaseCannotBeOpened) {
  ASSERT_TRUE(CreatePlainFiles(Idx()));
  std::filesystem::permissions(File("games.idx"), std::filesystem::perms::owner_read);
  if (FILE* f = std::fopen(Idx().c_str(), "r+b")) {
    std::fclose(f);
    GTEST_SKIP() << "running with rights that ignore read-only files";
  }
  EXPECT_EQ(Check(Idx()), CheckResult::kCannotOpen);
}

// Extensions are matched in any case. SiblingPath returns the spelling of a file that exists, such
// as GAMES.Ipx, and returns GAMES.KP2 for the .kp2 that does not exist.
TEST_F(CheckDatabaseTest, ExtensionsMatchWithoutRegardToCase) {
  CreatePlus("GAMES");
  std::filesystem::rename(File("GAMES.idx"), File("GAMES.IDX"));
  std::filesystem::rename(File("GAMES.kif"), File("GAMES.KIF"));
  std::filesystem::rename(File("GAMES.ipx"), File("GAMES.Ipx"));
  const std::string upper = (folder_ / "GAMES.IDX").string();
  EXPECT_EQ(Check(upper), CheckResult::kPlus);
  EXPECT_EQ(SiblingPath(upper, ".kif"), (folder_ / "GAMES.KIF").string());
  EXPECT_EQ(SiblingPath(upper, ".ipx"), (folder_ / "GAMES.Ipx").string());
  EXPECT_EQ(SiblingPath(upper, ".kp2"), (folder_ / "GAMES.KP2").string());  // new files
}

// Without a .cp0 the set is plain even when .ipx and .kpf exist. With a .cp0 present, a .kpf one
// 2048-byte record short or an .ipx one 256-byte record too long gives kPlusBroken, and gameCount
// is still set.
TEST_F(CheckDatabaseTest, PlusFilesDecideTheKind) {
  WritePlain(2, 2, 0, 2);
  WriteAll(File("games.ipx"), Bytes(2 * 256, 0));
  WriteAll(File("games.kpf"), Bytes(2 * 2048, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kPlain);  // no .cp0
  WriteAll(File("games.cp0"), Bytes(8192, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kPlus);
  WriteAll(File("games.kpf"), Bytes(1 * 2048, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kPlusBroken);
  EXPECT_EQ(state_.gameCount, 2);
  WriteAll(File("games.kpf"), Bytes(2 * 2048, 0));
  WriteAll(File("games.ipx"), Bytes(3 * 256, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kPlusBroken);
}

// An .ipx of 192-byte records (3 * 192 = 576 bytes) is widened during the check to 256-byte
// records. Each old record stays at the front of its new record and the remaining 64 bytes are
// zero. The pattern i % 251 + 1 never produces zero, so a misplaced record would show. No
// games.ip$ remains afterwards.
TEST_F(CheckDatabaseTest, OldDetailedIndexIsWidenedOnOpen) {
  WritePlain(3, 3, 0, 3);
  Bytes old(3 * 192);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i % 251 + 1);
  WriteAll(File("games.ipx"), old);
  WriteAll(File("games.kpf"), Bytes(3 * 2048, 0));
  WriteAll(File("games.cp0"), Bytes(8192, 0));
  EXPECT_EQ(Check(Idx()), CheckResult::kPlus);
  const Bytes widened = ReadAll(File("games.ipx"));
  ASSERT_EQ(widened.size(), 3u * 256);
  for (int r = 0; r < 3; ++r) {
    EXPECT_TRUE(
        std::equal(old.begin() + r * 192, old.begin() + (r + 1) * 192, widened.begin() + r * 256));
    EXPECT_TRUE(std::all_of(widened.begin() + r * 256 + 192, widened.begin() + (r + 1) * 256,
                            [](std::uint8_t b) { return b == 0; }));
  }
  EXPECT_FALSE(std::filesystem::exists(File("games.ip$")));
}

TEST_F(CheckDatabaseTest, WideningWithoutSpaceLeavesTheOldFile) {
  WritePlain(2, 2, 0, 2);
  const Bytes old(2 * 192, 0x5A);
  WriteAll(File("games.ipx"), old);
  WriteAll(File("games.kpf"), Bytes(2 * 2048, 0));
  // Given 2 * 256 + 1024 = 1536 bytes of space, widening refuses with the low-disk message. The
  // old file is left as it was and no .ip$ is created.
  EXPECT_FALSE(WidenPlusIndex(Idx(), 2, 2 * 256 + 1024, messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "\rディスクの残容量が不足しています。");
  EXPECT_EQ(ReadAll(File("games.ipx")), old);
  EXPECT_FALSE(std::filesystem::exists(File("games.ip$")));
  // A file of neither record size is not touched either.
  WriteAll(File("games.ipx"), Bytes(2 * 192 + 1, 0));
  // 2 * 192 + 1 = 385 bytes is a whole number of neither 192-byte nor 256-byte records, so even
  // with 1 GiB the file keeps its size.
  EXPECT_FALSE(WidenPlusIndex(Idx(), 2, 1u << 30, messages_));
  EXPECT_EQ(SizeOf(File("games.ipx")), 2u * 192 + 1);
}

// LoadGameList replaces the list: the 7 stale entries give way to the 3 records after the header.
// They are numbered from 1 and each has matchedPly -1. Record offsets 0 and 20 hold the sente
// player and the handicap. A missing .idx fails and leaves the list empty.
TEST_F(CheckDatabaseTest, GameListReadsEveryRecordAfterTheHeader) {
  Bytes idx(32 * 4, 0);
  for (int n = 1; n <= 3; ++n) {
    idx[32 * n] = static_cast<std::uint8_t>(n * 10);  // sente player
    idx[32 * n + 20] = static_cast<std::uint8_t>(n);  // handicap
  }
  WriteAll(File("games.idx"), idx);
  state_.idxPath = Idx();
  state_.gameList.resize(7);
  ASSERT_TRUE(LoadGameList(state_));
  ASSERT_EQ(state_.gameList.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(state_.gameList[n - 1].recordNumber, n);
    EXPECT_EQ(state_.gameList[n - 1].sentePlayer, n * 10);
    EXPECT_EQ(state_.gameList[n - 1].handicap, n);
    EXPECT_EQ(state_.gameList[n - 1].matchedPly, -1);
  }
  state_.idxPath = Idx("missing");
  EXPECT_FALSE(LoadGameList(state_));
  EXPECT_TRUE(state_.gameList.empty());
}

}  // namespace
}  // namespace sorvi
