#include "mainwindow/user_program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(UserProgramFolderTest, TheUsersDataFolder) {
  EXPECT_EQ(UserProgramFolder("/data", "/home/u"), "/data/sorvi/");
  EXPECT_EQ(UserProgramFolder("relative", "/home/u"), "/home/u/.local/share/sorvi/");
  EXPECT_EQ(UserProgramFolder(nullptr, "/home/u"), "/home/u/.local/share/sorvi/");
  EXPECT_EQ(UserProgramFolder(nullptr, nullptr), "");
}

// Resources are linked so that an upgrade reaches them; the data is the user's own copy,
// and nothing the user already has is replaced.
TEST(UserProgramFolderTest, LinksResourcesCopiesDataAndKeepsTheUsersFiles) {
  TempFolder temp;
  temp.Write("installed/KOMA1L.BMP", "art");
  temp.Write("installed/Ksname.dat", "sample players");
  temp.Write("installed/Sorvi.dat", "sample tournaments");
  temp.Write("installed/Kifu/Sorvi.ipx", "sample games");
  temp.Write("user/Sorvi.dat", "my tournaments");
  const fs::path installed = temp.File("installed"), user = temp.File("user");

  ASSERT_TRUE(FillUserProgramFolder(installed, user));
  EXPECT_TRUE(fs::is_symlink(user / "KOMA1L.BMP"));
  EXPECT_EQ(temp.Read("user/KOMA1L.BMP"), "art");
  EXPECT_FALSE(fs::is_symlink(user / "Ksname.dat"));
  EXPECT_FALSE(fs::is_symlink(user / "Kifu"));
  EXPECT_EQ(temp.Read("user/Kifu/Sorvi.ipx"), "sample games");
  EXPECT_EQ(temp.Read("user/Sorvi.dat"), "my tournaments");

  // An upgrade brings a new resource; the user's changed games stay.
  temp.Write("user/Kifu/Sorvi.ipx", "my games");
  temp.Write("installed/KOMA2L.BMP", "new art");
  ASSERT_TRUE(FillUserProgramFolder(installed, user));
  EXPECT_EQ(temp.Read("user/KOMA2L.BMP"), "new art");
  EXPECT_EQ(temp.Read("user/Kifu/Sorvi.ipx"), "my games");
  EXPECT_FALSE(fs::exists(user / "Kifu.new$"));
}

}  // namespace
}  // namespace sorvi
