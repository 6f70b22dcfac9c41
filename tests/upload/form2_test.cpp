// The upload window offscreen: its two layouts, registering a destination (the password
// to the store, never to the file, and what it says without a store), and a transfer on
// the worker thread that ends by closing the window or is cancelled by closing it.
#include "interchange/ui/form2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>

#include "model/sjis.h"
#include "model/user_messages.h"
#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

std::string Sjis(const char8_t* text) { return Utf8ToSjisLossy(text); }

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// Logs what it is asked to do; a Put waits until the window cancels, when told to.
class FakeSession : public FtpSession {
 public:
  FakeSession(std::function<bool()> cancelled, std::atomic<bool>& block, std::atomic<int>& puts)
      : cancelled_(std::move(cancelled)), block_(block), puts_(puts) {}
  FtpError Connect(const FtpLogin& login) override {
    return login.password == "right" ? FtpError::kNone : FtpError::kLoginRefused;
  }
  FtpError ChangeDir(const std::string&) override { return FtpError::kNone; }
  FtpError Put(const std::string&, const std::string&, TransferType) override {
    ++puts_;
    while (block_) {
      if (cancelled_()) return FtpError::kCancelled;
      QThread::msleep(5);
    }
    return FtpError::kNone;
  }
  void Disconnect() override {}

 private:
  std::function<bool()> cancelled_;
  std::atomic<bool>& block_;
  std::atomic<int>& puts_;
};

class Form2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetProgramFolder(t.Folder());
    form.SetPasswordStore(&store);
    form.SetMessages(&messages);
    form.SetSessionFactory([this](std::function<bool()> cancelled) {
      return std::make_unique<FakeSession>(std::move(cancelled), block, puts);
    });
  }
  template <class T>
  T* Child(const char* name) {
    return form.findChild<T*>(name);
  }
  void WriteIni(const std::string& text) { t.Write("MULTIFTP.INI", text); }

  TempFolder t;
  MemoryPasswordStore store;
  RecordedMessages messages;
  std::atomic<bool> block{false};
  std::atomic<int> puts{0};
  TForm2 form;
};

TEST_F(Form2Test, ByHandTheWindowIsExpandedAndAutomaticallyCompact) {
  WriteIni(Sjis(u8"[FTPDst01]\r\nName=本局\r\nAddr=ftp.example.jp\r\nTrans=1\r\n"));
  form.PrepareUpload(false);
  auto* list = Child<QComboBox>("ComboDst");
  ASSERT_EQ(list->count(), 10);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8(u8"01:本局"));
  EXPECT_EQ(list->itemText(9), QStringLiteral("10:"));
  EXPECT_EQ(Child<QLineEdit>("EditAddr")->text(), QStringLiteral("ftp.example.jp"));
  EXPECT_TRUE(Child<QCheckBox>("CheckTrans")->isChecked());
  EXPECT_FALSE(form.Compact());
  EXPECT_EQ(form.height(), TForm2::kExpandedHeight);
  EXPECT_TRUE(Child<QLineEdit>("EditName")->isVisibleTo(&form));
  EXPECT_TRUE(Child<QPushButton>("BtnRegist")->isEnabled());

  form.PrepareUpload(true);
  EXPECT_TRUE(form.Compact());
  EXPECT_EQ(form.height(), TForm2::kExpandedHeight - 205);
  EXPECT_FALSE(Child<QLineEdit>("EditName")->isVisibleTo(&form));
  EXPECT_FALSE(Child<QPushButton>("BtnRegist")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>("EditOrgDir")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("BtnStart")->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Form2Test, RegisteringKeepsThePasswordInTheStoreAndABlankNameIsRefused) {
  WriteIni("[FTPDst02]\r\nName=old\r\n");
  form.PrepareUpload(false);
  const std::string before = t.Read("MULTIFTP.INI");
  Child<QLineEdit>("EditName")->setText("   ");
  Child<QPushButton>("BtnRegist")->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Sjis(u8"\rＦＴＰ名称を入力してください。"));
  EXPECT_EQ(t.Read("MULTIFTP.INI"), before);

  Child<QComboBox>("ComboDst")->setCurrentIndex(1);
  Child<QComboBox>("ComboDst")->activated(1);
  EXPECT_EQ(Child<QLineEdit>("EditName")->text(), QStringLiteral("old"));
  Child<QLineEdit>("EditName")->setText(QString::fromUtf8(u8" 控え "));
  Child<QLineEdit>("EditAddr")->setText(" h:21 ");
  Child<QLineEdit>("EditPass")->setText("s3cret");
  Child<QCheckBox>("CheckFtps")->setChecked(true);
  Child<QPushButton>("BtnRegist")->click();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Child<QComboBox>("ComboDst")->itemText(1), QString::fromUtf8(u8"02:控え"));
  const std::string file = t.Read("MULTIFTP.INI");
  EXPECT_NE(file.find(Sjis(u8"[FTPDst02]\r\nName=控え\r\nAddr=h:21\r\n")), std::string::npos);
  EXPECT_NE(file.find("Ftps=1"), std::string::npos);
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_EQ(store.entries["FTPDst02"], "s3cret");
}

TEST_F(Form2Test, WithoutAStoreTheWindowSaysSoAndKeepsThePasswordForTheRun) {
  store.failWith = StoreStatus::kUnavailable;
  WriteIni("[FTPDst01]\r\nName=a\r\nPass=fromfile\r\n");
  form.PrepareUpload(false);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(Sjis(u8"このデスクトップでは使えません")), std::string::npos);
  EXPECT_EQ(t.Read("MULTIFTP.INI").find("fromfile"), std::string::npos);
  EXPECT_EQ(Child<QLineEdit>("EditPass")->text(), QStringLiteral("fromfile"));
  EXPECT_EQ(Child<QLineEdit>("EditPass")->echoMode(), QLineEdit::Password);

  Child<QLineEdit>("EditPass")->setText("typed");
  Child<QPushButton>("BtnRegist")->click();
  // Said once a run, not at every registration.
  EXPECT_EQ(messages.shown.size(), 1u);
  form.reject();
  EXPECT_EQ(t.Read("MULTIFTP.INI").find("typed"), std::string::npos);
  form.PrepareUpload(false);
  EXPECT_EQ(Child<QLineEdit>("EditPass")->text(), QStringLiteral("typed"));
}

TEST_F(Form2Test, TheTransferRunsBesideTheWindowAndClosesItWithAReport) {
  t.Write("src/a.html", "a");
  t.Write("src/b.jpg", "b");
  WriteIni("[FTPOrg]\r\nDir=" + t.File("src") +
           "\r\n[FTPDst01]\r\nName=good\r\nTrans=1\r\n[FTPDst02]\r\nName=bad\r\nTrans=1\r\n");
  store.entries["FTPDst01"] = "right";
  store.entries["FTPDst02"] = "wrong";
  form.PrepareUpload(true);
  form.show();
  form.StartUpload();
  EXPECT_FALSE(form.Transferring());  // half a second later
  ASSERT_TRUE(WaitFor([this] { return !form.isVisible(); }));
  ASSERT_EQ(form.LastReports().size(), 2u);
  EXPECT_EQ(form.LastReports()[0].sent, 2);
  EXPECT_EQ(form.LastReports()[1].connectError, FtpError::kLoginRefused);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("bad connect error."), std::string::npos);
  EXPECT_EQ(Child<QLabel>("StatusPanel0")->text(), QString());
  EXPECT_TRUE(Child<QPushButton>("BtnStart")->isEnabled());
}

TEST_F(Form2Test, ClosingTheWindowCancelsTheTransfer) {
  t.Write("src/a.html", "a");
  t.Write("src/b.html", "b");
  WriteIni("[FTPOrg]\r\nDir=" + t.File("src") + "\r\n[FTPDst01]\r\nName=slow\r\nTrans=1\r\n");
  store.entries["FTPDst01"] = "right";
  block = true;
  form.PrepareUpload(false);
  form.show();
  Child<QPushButton>("BtnStart")->click();
  EXPECT_FALSE(Child<QPushButton>("BtnStart")->isEnabled());
  ASSERT_TRUE(WaitFor([this] { return puts.load() == 1; }));
  // The window answers while the file is on its way.
  EXPECT_TRUE(WaitFor([this] { return Child<QLabel>("StatusPanel1")->text().contains("a.html"); }));
  QElapsedTimer timer;
  timer.start();
  form.reject();
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_FALSE(form.Transferring());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(puts.load(), 1);
  ASSERT_EQ(form.LastReports().size(), 1u);
  EXPECT_EQ(form.LastReports()[0].connectError, FtpError::kCancelled);
  QTest::qWait(50);  // the worker's last posted events find the window closed
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Form2Test, AStartDuringATransferSendsOnceMoreAfterIt) {
  t.Write("src/a.html", "a");
  t.Write("src/b.html", "b");
  WriteIni("[FTPOrg]\r\nDir=" + t.File("src") + "\r\n[FTPDst01]\r\nName=live\r\nTrans=1\r\n");
  store.entries["FTPDst01"] = "right";
  block = true;
  form.PrepareUpload(true);
  form.show();
  form.StartUpload();
  ASSERT_TRUE(WaitFor([this] { return puts.load() == 1; }));
  form.PrepareUpload(true);  // the next move of a live broadcast
  form.StartUpload();
  QTest::qWait(600);
  block = false;
  ASSERT_TRUE(WaitFor([this] { return !form.isVisible(); }));
  EXPECT_EQ(puts.load(), 4);
  EXPECT_FALSE(form.Transferring());
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
