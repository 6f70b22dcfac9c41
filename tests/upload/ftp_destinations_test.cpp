// MULTIFTP.INI: the ten destinations read and written back, the password moved out of
// the file into the credential store, and the run-only password when there is no store.
#include "upload/ftp_destinations.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

const char kOldFile[] =
    "; kept as it is\r\n"
    "[FTPOrg]\r\nDir=C:\\web\\out\r\n"
    "[FTPDst01]\r\nName=本局\r\nAddr=ftp.example.jp\r\nDir=public_html/live\r\nUser=kifu\r\n"
    "Pass=himitsu\r\nTrans=1\r\nFdr2=1\r\nDir2=\"/home/user/my web\"\r\nExtra=stays\r\n"
    "[FTPDst03]\r\nName=控え\r\npass=second\r\nTrans=0\r\n"
    "[Other]\r\nKey=value\r\n";

TEST(FtpDestinationsTest, SectionsAreNumberedWithTwoDigits) {
  EXPECT_EQ(DestinationSection(1), "FTPDst01");
  EXPECT_EQ(DestinationSection(10), "FTPDst10");
}

TEST(FtpDestinationsTest, AnOldPasswordMovesToTheStoreAndLeavesTheFile) {
  TempFolder t;
  const std::string path = t.Write("MULTIFTP.INI", kOldFile);
  MemoryPasswordStore store;
  PasswordVault vault(store);
  const LoadedMultiFtp loaded = LoadMultiFtp(path, vault);

  const FtpDestination& d = loaded.settings.destinations[0];
  EXPECT_EQ(loaded.settings.sourceDir, "C:\\web\\out");
  EXPECT_EQ(d.name, "本局");
  EXPECT_EQ(d.addr, "ftp.example.jp");
  EXPECT_EQ(d.dir, "public_html/live");
  EXPECT_EQ(d.user, "kifu");
  EXPECT_EQ(d.password, "himitsu");
  EXPECT_TRUE(d.trans);
  EXPECT_TRUE(d.fdr2);
  EXPECT_EQ(d.dir2, "/home/user/my web");
  EXPECT_FALSE(d.ftps);
  EXPECT_EQ(loaded.settings.destinations[2].password, "second");  // any spelling of the key
  EXPECT_EQ(store.entries["FTPDst01"], "himitsu");
  EXPECT_EQ(store.entries["FTPDst03"], "second");
  EXPECT_TRUE(loaded.unsavedPasswords.empty());
  EXPECT_TRUE(loaded.passRemoved);

  const std::string rewritten = t.Read("MULTIFTP.INI");
  EXPECT_EQ(rewritten.find("himitsu"), std::string::npos);
  EXPECT_EQ(rewritten.find("second"), std::string::npos);
  EXPECT_NE(rewritten.find("; kept as it is\r\n"), std::string::npos);
  EXPECT_NE(rewritten.find("Extra=stays\r\n"), std::string::npos);

  // Read again: the password now comes from the store.
  PasswordVault later(store);
  EXPECT_EQ(LoadMultiFtp(path, later).settings.destinations[0].password, "himitsu");
}

TEST(FtpDestinationsTest, WithoutAStoreThePasswordLastsForTheRunOnly) {
  TempFolder t;
  const std::string path = t.Write("MULTIFTP.INI", kOldFile);
  MemoryPasswordStore store;
  store.failWith = StoreStatus::kUnavailable;
  PasswordVault vault(store);
  const LoadedMultiFtp loaded = LoadMultiFtp(path, vault);
  EXPECT_EQ(loaded.unsavedPasswords, (std::vector<int>{1, 3}));
  EXPECT_EQ(loaded.settings.destinations[0].password, "himitsu");
  EXPECT_EQ(t.Read("MULTIFTP.INI").find("himitsu"), std::string::npos);
  // The same run still has it; a new run (new vault) does not.
  EXPECT_EQ(LoadMultiFtp(path, vault).settings.destinations[0].password, "himitsu");
  PasswordVault nextRun(store);
  EXPECT_EQ(LoadMultiFtp(path, nextRun).settings.destinations[0].password, "");
}

TEST(FtpDestinationsTest, WritingAndReadingBackKeepsEveryFieldButThePassword) {
  TempFolder t;
  const std::string path = t.File("MULTIFTP.INI");
  MultiFtpSettings settings;
  settings.sourceDir = "/srv/web out";
  for (int n = 1; n <= kFtpDestinationCount; ++n) {
    FtpDestination& d = settings.destinations[static_cast<std::size_t>(n - 1)];
    d.name = "局" + std::to_string(n);
    d.addr = "h" + std::to_string(n) + ":21";
    d.dir = "/d" + std::to_string(n);
    d.user = "u" + std::to_string(n);
    d.password = "pw" + std::to_string(n);
    d.trans = n % 2 == 0;
    d.fdr2 = n % 3 == 0;
    d.dir2 = n == 4 ? "" : "/own dir/" + std::to_string(n);
    d.ftps = n % 4 == 0;
  }
  ASSERT_TRUE(SaveMultiFtp(path, settings));
  const std::string text = t.Read("MULTIFTP.INI");
  EXPECT_EQ(text.find("pw"), std::string::npos);
  EXPECT_EQ(text.find("Pass"), std::string::npos);
  EXPECT_NE(text.find("[FTPDst04]\r\nName=局4\r\nAddr=h4:21\r\nDir=/d4\r\nUser=u4\r\nTrans=1\r\n"
                      "Fdr2=0\r\nDir2=\"\"\r\nFtps=1\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Dir2=\"/own dir/3\""), std::string::npos);

  MemoryPasswordStore store;
  PasswordVault vault(store);
  const LoadedMultiFtp back = LoadMultiFtp(path, vault);
  EXPECT_EQ(back.settings.sourceDir, settings.sourceDir);
  for (int i = 0; i < kFtpDestinationCount; ++i) {
    const FtpDestination& a = settings.destinations[static_cast<std::size_t>(i)];
    const FtpDestination& b = back.settings.destinations[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.addr, a.addr);
    EXPECT_EQ(b.dir, a.dir);
    EXPECT_EQ(b.user, a.user);
    EXPECT_EQ(b.password, "");
    EXPECT_EQ(b.trans, a.trans);
    EXPECT_EQ(b.fdr2, a.fdr2);
    EXPECT_EQ(b.dir2, a.dir2);
    EXPECT_EQ(b.ftps, a.ftps);
  }
}

TEST(FtpDestinationsTest, AMissingFileGivesEmptyDestinations) {
  TempFolder t;
  MemoryPasswordStore store;
  PasswordVault vault(store);
  const LoadedMultiFtp loaded = LoadMultiFtp(t.File("MULTIFTP.INI"), vault);
  for (const FtpDestination& d : loaded.settings.destinations) {
    EXPECT_EQ(d.name, "");
    EXPECT_FALSE(d.trans);
  }
  EXPECT_FALSE(std::filesystem::exists(t.File("MULTIFTP.INI")));
}

TEST(FtpDestinationsTest, OneDestinationIsWrittenBesideAndRenamed) {
  TempFolder t;
  const std::string path = t.Write("MULTIFTP.INI", kOldFile);
  FtpDestination d;
  d.name = "新";
  d.password = "never";
  ASSERT_TRUE(SaveDestination(path, 2, d));
  const std::string text = t.Read("MULTIFTP.INI");
  EXPECT_NE(text.find("[FTPDst02]\r\nName=新\r\n"), std::string::npos);
  EXPECT_EQ(text.find("never"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(t.File("MULTIFTP.IN$")));
  // The other sections are as they were.
  EXPECT_NE(text.find("Name=本局"), std::string::npos);
}

}  // namespace
}  // namespace sorvi
