// The updater's window: where the program is installed, and the button that applies the
// update lying beside the updater.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "updater/install_places.h"
#include "updater/update_run.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvi::update {

// Questions and messages, centred on the window; tests answer them.
class UpdaterMessages {
 public:
  virtual ~UpdaterMessages() = default;
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  virtual void Warn(QWidget* parent, const QString& text) = 0;
  virtual void Inform(QWidget* parent, const QString& text) = 0;
};

struct UpdaterOptions {
  std::filesystem::path updaterFolder;
  InstallPlaces places;
  // Where the main program keeps its single-instance lock; empty: the user's runtime folder.
  QString lockFolder;
  // The folder chooser; an empty result is a cancel.
  std::function<QString(QWidget* parent)> chooseFolder;
  UpdaterMessages* messages = nullptr;  // nothing: message boxes
  FaultHook fault;                      // tests only
};

class TForm1 : public QWidget {
 public:
  explicit TForm1(UpdaterOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

  // The program found or chosen; empty when there is none.
  const std::optional<std::filesystem::path>& ProgramPath() const { return programPath_; }

  void SetUpBtnClick();
  void ChgBtn1Click();

 private:
  void ShowFound(bool found);

  UpdaterOptions options_;
  std::unique_ptr<UpdaterMessages> ownMessages_;
  UpdaterMessages* messages_;
  std::optional<std::filesystem::path> programPath_;
  QWidget* panel1_ = nullptr;
  QWidget* panel2_ = nullptr;
  QPushButton* setUpBtn_ = nullptr;
  QLineEdit* edDir1_ = nullptr;
};

}  // namespace sorvi::update
