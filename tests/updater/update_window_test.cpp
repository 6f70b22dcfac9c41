// The updater's window offscreen, on real folders, with the main program's own
// single-instance lock.
#include "updater/ui/update_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "mainwindow/ui/single_instance.h"
#include "temp_folder.h"

namespace sorvi::update {
namespace {

struct RecordedMessages : UpdaterMessages {
  QStringList shown;
  bool AskYesNo(QWidget*, const QString& text) override {
    shown << "?" + text;
    return true;
  }
  void Warn(QWidget*, const QString& text) override { shown << "!" + text; }
  void Inform(QWidget*, const QString& text) override { shown << "i" + text; }
};

class UpdateWindowTest : public ::testing::Test {
 protected:
  UpdateWindowTest() {
    temp_.Write("install/SORVIWIN", "old");
    temp_.Write("update/SORVIWIN", "new");
    temp_.Write("update/UpDate.LST", "SORVIWIN\r\n");
    options_.updaterFolder = temp_.File("update");
    options_.places.folders = {temp_.File("install")};
    options_.lockFolder = QString::fromStdString(temp_.File("runtime"));
    options_.messages = &messages_;
  }
  bool StartEnabled(TForm1& window) {
    return window.findChild<QPushButton*>("SetUpBtn")->isEnabled();
  }
  bool NotFoundShown(TForm1& window) {
    auto* stack = window.findChild<QStackedWidget*>("StartOrNotFound");
    return stack->currentWidget()->objectName() == "Panel2";
  }

  testing::TempFolder temp_;
  RecordedMessages messages_;
  UpdaterOptions options_;
};

TEST_F(UpdateWindowTest, UpdatesTheFoundInstallation) {
  TForm1 window(options_);
  EXPECT_EQ(window.findChild<QLineEdit*>("EdDir1")->text().toStdString(),
            std::filesystem::canonical(temp_.File("install")).string() + "/");
  EXPECT_TRUE(StartEnabled(window));
  EXPECT_FALSE(NotFoundShown(window));
  window.SetUpBtnClick();
  EXPECT_EQ(messages_.shown,
            QStringList{QString::fromUtf8(u8"iSorvi for Win のアップデートが正常終了しました。")});
  EXPECT_EQ(temp_.Read("install/SORVIWIN"), "new");
}

TEST_F(UpdateWindowTest, RefusesWhileTheMainProgramRuns) {
  SingleInstance mainProgram(options_.lockFolder);
  ASSERT_TRUE(mainProgram.TryAcquire());
  TForm1 window(options_);
  window.SetUpBtnClick();
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].contains(QString::fromUtf8(u8"起動しています")));
  EXPECT_EQ(temp_.Read("install/SORVIWIN"), "old");
}

TEST_F(UpdateWindowTest, WithoutAnInstallationTheFolderMustBeChosen) {
  options_.places.folders = {temp_.File("nowhere")};
  QString chosen = QString::fromStdString(temp_.File("update/.."));  // no program there
  options_.chooseFolder = [&](QWidget*) { return chosen; };
  TForm1 window(options_);
  EXPECT_FALSE(StartEnabled(window));
  EXPECT_TRUE(NotFoundShown(window));
  window.ChgBtn1Click();
  EXPECT_FALSE(StartEnabled(window));
  chosen = QString::fromStdString(temp_.File("install"));
  window.ChgBtn1Click();
  EXPECT_TRUE(StartEnabled(window));
  EXPECT_FALSE(NotFoundShown(window));
  EXPECT_EQ(window.findChild<QLineEdit*>("EdDir1")->text(), chosen + "/");
}

}  // namespace
}  // namespace sorvi::update

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
