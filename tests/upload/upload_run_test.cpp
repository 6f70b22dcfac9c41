// The walk over the source folders against a recording client: transfer modes, the
// order of folder changes, which source folder is used, and what failures leave behind.
#include "upload/upload_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "temp_folder.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(UploadRunTest, TextExtensionsTravelInAsciiModeInAnyCase) {
  const std::pair<const char*, TransferType> cases[] = {
      {"index.html", TransferType::kAscii},     {"INDEX.HTM", TransferType::kAscii},
      {"a.Js", TransferType::kAscii},           {"x.shtml", TransferType::kAscii},
      {"x.SHTM", TransferType::kAscii},         {"x.java", TransferType::kAscii},
      {"x.cgi", TransferType::kAscii},          {"x.css", TransferType::kAscii},
      {"x.pl", TransferType::kAscii},           {"readme.txt", TransferType::kAscii},
      {"board.jpg", TransferType::kBinary},     {"x.bmp", TransferType::kBinary},
      {"page.html.bak", TransferType::kBinary}, {"Makefile", TransferType::kBinary},
      {"x.jsp", TransferType::kBinary},         {"x.", TransferType::kBinary},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(TransferTypeOf(name), type) << name;
}

TEST(UploadRunTest, RemoteNamesWithLineEndsOrSlashesAreRefused) {
  for (const char* bad : {"", "a\rb", "a\nb", "a/b", "x\r\n"})
    EXPECT_FALSE(IsSafeRemoteName(bad)) << bad;
  for (const char* good : {"index.html", "a b.txt", "棋譜.htm", ".hidden"})
    EXPECT_TRUE(IsSafeRemoteName(good));
}

// Records every call as one line; fails what it is told to.
class RecordingSession : public FtpSession {
 public:
  FtpError Connect(const FtpLogin& login) override {
    calls.push_back("connect " + login.address + " " + login.user + " " + login.password);
    return Lookup(connectFails, login.address);
  }
  FtpError ChangeDir(const std::string& folder) override {
    calls.push_back("cd " + folder);
    return Lookup(cdFails, folder);
  }
  FtpError Put(const std::string& local, const std::string& remote, TransferType type) override {
    calls.push_back(std::string(type == TransferType::kAscii ? "put-a " : "put-b ") + remote +
                    " <" + fs::path(local).parent_path().filename().string());
    return Lookup(putFails, remote);
  }
  void Disconnect() override { calls.push_back("bye"); }

  std::vector<std::string> calls;
  std::map<std::string, FtpError> connectFails, cdFails, putFails;

 private:
  static FtpError Lookup(const std::map<std::string, FtpError>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? FtpError::kNone : it->second;
  }
};

class RecordingProgress : public UploadProgress {
 public:
  void Status(int panel, const std::string& text) override {
    texts.push_back(std::to_string(panel) + ":" + text);
  }
  bool Cancelled() const override {
    return cancelAfter >= 0 && static_cast<int>(texts.size()) >= cancelAfter;
  }
  std::vector<std::string> texts;
  int cancelAfter = -1;
};

class UploadRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Write("src/a.txt", "a");
    t.Write("src/m/b.jpg", "b");
    t.Write("src/m/n/c.htm", "c");
    t.Write("src/z.gif", "z");
    t.Write("own/o.html", "o");
    settings.sourceDir = t.File("src");
  }
  FtpDestination& Dest(int n, const std::string& name) {
    FtpDestination& d = settings.destinations[static_cast<std::size_t>(n - 1)];
    d.name = name;
    d.addr = name + ".example";
    d.dir = "www";
    d.user = "u";
    d.password = "p";
    d.trans = true;
    return d;
  }
  std::vector<DestinationReport> Run() { return RunTransfer(settings, session, progress); }

  TempFolder t;
  MultiFtpSettings settings;
  RecordingSession session;
  RecordingProgress progress;
};

TEST_F(UploadRunFixture, SubfoldersGoBelowTheRemoteFolderAndTheParentIsEnteredAgain) {
  Dest(2, "one");
  const std::vector<DestinationReport> reports = Run();
  const std::vector<std::string> expected = {"connect one.example u p",
                                             "cd www",
                                             "put-a a.txt <src",
                                             "cd www/m",
                                             "put-b b.jpg <m",
                                             "cd www/m/n",
                                             "put-a c.htm <n",
                                             "cd www/m",
                                             "cd www",
                                             "put-b z.gif <src",
                                             "bye"};
  EXPECT_EQ(session.calls, expected);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].number, 2);
  EXPECT_EQ(reports[0].sent, 4);
  EXPECT_FALSE(reports[0].Failed());
  EXPECT_EQ(UploadProblemsText(reports), "");
  const std::vector<std::string> texts = {"0:one connecting...",
                                          "0:one connected.",
                                          "1:\"a.txt\" transmitting.",
                                          "1:",
                                          "1:\"b.jpg\" transmitting.",
                                          "1:",
                                          "1:\"c.htm\" transmitting.",
                                          "1:",
                                          "1:\"z.gif\" transmitting.",
                                          "1:",
                                          "0:"};
  EXPECT_EQ(progress.texts, texts);
}

TEST_F(UploadRunFixture, NothingMarkedSendsNothing) {
  Dest(1, "one").trans = false;
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(session.calls.empty());
}

TEST_F(UploadRunFixture, TheOwnSourceFolderCountsOnlyWhenSwitchedOnAndNamed) {
  struct Case {
    bool fdr2;
    const char* dir2;
    const char* firstPut;
  };
  for (const Case& c : {Case{true, "own", "put-a o.html <own"}, Case{true, "", "put-a a.txt <src"},
                        Case{false, "own", "put-a a.txt <src"}}) {
    session.calls.clear();
    FtpDestination& d = Dest(1, "one");
    d.fdr2 = c.fdr2;
    d.dir2 = *c.dir2 ? t.File(c.dir2) : "";
    Run();
    ASSERT_GE(session.calls.size(), 3u);
    EXPECT_EQ(session.calls[2], c.firstPut) << c.fdr2 << " " << c.dir2;
  }
}

TEST_F(UploadRunFixture, FailuresAreKeptPerDestinationAndPerFileAndTheRestGoesOn) {
  Dest(1, "down");
  Dest(2, "picky");
  Dest(3, "fine").dir = "";
  session.connectFails["down.example"] = FtpError::kLoginRefused;
  session.cdFails["www/m"] = FtpError::kRemoteRefused;
  session.putFails["a.txt"] = FtpError::kRemoteRefused;
  const std::vector<DestinationReport> reports = Run();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].connectError, FtpError::kLoginRefused);
  EXPECT_EQ(reports[1].refusedFolders, std::vector<std::string>{"www/m"});
  ASSERT_EQ(reports[1].failures.size(), 1u);
  EXPECT_EQ(reports[1].failures[0].path, "a.txt");
  EXPECT_EQ(reports[1].sent, 1);  // z.gif after the refused subfolder
  // An empty remote folder is the login folder: subfolders go by their bare names.
  EXPECT_NE(std::find(session.calls.begin(), session.calls.end(), "cd m/n"), session.calls.end());
  EXPECT_EQ(reports[2].sent, 3);  // a.txt refused on the server, not by this program
  EXPECT_NE(std::find(progress.texts.begin(), progress.texts.end(), "0:down connect error."),
            progress.texts.end());
  EXPECT_NE(std::find(progress.texts.begin(), progress.texts.end(), "1: FTP PUT Error! (a.txt)"),
            progress.texts.end());
  const std::string text = UploadProblemsText(reports);
  EXPECT_NE(text.find("down connect error."), std::string::npos);
  EXPECT_NE(text.find("Server ChangeDir Error!  Dir=www/m"), std::string::npos);
  EXPECT_NE(text.find(" FTP PUT Error! (a.txt)"), std::string::npos);
  EXPECT_NE(text.find("【fine】\r FTP PUT Error! (a.txt)"), std::string::npos);
}

TEST_F(UploadRunFixture, ALostConnectionEndsTheDestinationButNotTheNextOne) {
  Dest(1, "one");
  Dest(2, "two");
  session.putFails["a.txt"] = FtpError::kTimedOut;
  const std::vector<DestinationReport> reports = Run();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].connectError, FtpError::kTimedOut);
  EXPECT_EQ(reports[0].sent, 0);
  EXPECT_EQ(reports[1].connectError, FtpError::kTimedOut);  // a.txt times out there too
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "bye"), 2);
}

TEST_F(UploadRunFixture, CancellingStopsBeforeTheNextFileAndTheNextDestination) {
  Dest(1, "one");
  Dest(2, "two");
  progress.cancelAfter = 4;  // after the first file's texts
  const std::vector<DestinationReport> reports = Run();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].connectError, FtpError::kCancelled);
  EXPECT_EQ(reports[0].sent, 1);
  EXPECT_EQ(session.calls.back(), "bye");
}

TEST_F(UploadRunFixture, ARemoteFolderWithALineEndIsNeverSent) {
  Dest(1, "one").dir = "www\r\nDELE x";
  const std::vector<DestinationReport> reports = Run();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].refusedFolders.size(), 1u);
  for (const std::string& call : session.calls) EXPECT_EQ(call.find("DELE"), std::string::npos);
}

TEST_F(UploadRunFixture, ALongListOfFailuresIsCutInTheMessage) {
  for (int i = 0; i < 30; ++i) t.Write("many/f" + std::to_string(100 + i) + ".txt", "x");
  settings.sourceDir = t.File("many");
  Dest(1, "one");
  for (int i = 0; i < 30; ++i)
    session.putFails["f" + std::to_string(100 + i) + ".txt"] = FtpError::kRemoteRefused;
  const std::string text = UploadProblemsText(Run());
  EXPECT_NE(text.find("f111.txt"), std::string::npos);
  EXPECT_EQ(text.find("f112.txt"), std::string::npos);
  EXPECT_NE(text.find("ほか 18 件"), std::string::npos);
}

}  // namespace
}  // namespace sorvi
