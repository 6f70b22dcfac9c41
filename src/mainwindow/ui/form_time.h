// The batch time dialog ("消費時間一括入力"): every move of one game with its time, typed
// in one pass as the time of each move or as chess-clock running totals, and written
// to the database by 更新. Created by its opener for one use.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mainwindow/close_query.h"
#include "mainwindow/comments/batch_times.h"
#include "model/user_messages.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace sorvi {

class MessageBoxes;
class TFormTime;

struct BatchTimeContext {
  std::string idxPath;               // the open plus database
  UserMessages* messages = nullptr;  // empty: message boxes centred on the dialog
  Questions* questions = nullptr;
  std::function<void(TFormTime&)> dialogHook;  // answers the dialog (tests); empty: exec()
};

class TFormTime : public QDialog {
  Q_OBJECT
 public:
  TFormTime(const BatchTimeContext& context, QWidget* parent = nullptr);
  ~TFormTime() override;

  // Fills the dialog with the game's copies; row 0 is selected.
  void PrepareTimes(BatchTimeGame game);
  // True once 更新 has written the times; Times() then holds them.
  bool Updated() const { return updated_; }
  bool Changed() const { return changed_; }
  const BatchTimes& Times() const { return *times_; }

  // Handlers, public for the tests that drive the dialog.
  void KifBox1Click(int row, bool byUser);
  void SetBtnClick(bool moveOn);
  void UpDateBtnClick();
  void FormDblClick();
  void TimeBtn1Click();
  void TimeBtn2Click();

  QListWidget* List() const { return list_; }
  QLineEdit* MinutesField() const { return minutes_; }
  QLineEdit* SecondsField() const { return seconds_; }
  QRadioButton* PerMoveButton() const { return timeBtn1_; }
  QRadioButton* RunningTotalButton() const { return timeBtn2_; }
  QWidget* TotalsLine() const { return totals_; }
  QLabel* FirstTotal() const { return firstTotal_; }
  QLabel* SecondTotal() const { return secondTotal_; }
  QPushButton* SetButton() const { return setBtn_; }
  QPushButton* UpdateButton() const { return updateBtn_; }
  QPushButton* CloseButton() const { return closeBtn_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void reject() override;

 private:
  bool FormKeyDown(int key);
  void SelectRow(int row);
  void RefreshRow(int row);
  void RefreshTotals();
  void CutField(QLineEdit* field);
  UserMessages& Messages();
  Questions& Asker();

  BatchTimeContext context_;
  std::unique_ptr<MessageBoxes> ownBoxes_;
  std::unique_ptr<BatchTimes> times_;
  QRadioButton* timeBtn1_;
  QRadioButton* timeBtn2_;
  QListWidget* list_;
  QWidget* totals_;
  QLabel* firstTotal_;
  QLabel* secondTotal_;
  QLineEdit* minutes_;
  QLineEdit* seconds_;
  QPushButton* setBtn_;
  QPushButton* updateBtn_;
  QPushButton* closeBtn_;
  bool changed_ = false;
  bool updated_ = false;
  bool fieldsModified_ = false;
};

// Shows the dialog for `game`; the copies as written when it was updated, else nullopt.
std::optional<BatchTimeGame> RunBatchTimeDialog(BatchTimeGame game, const BatchTimeContext& context,
                                                QWidget* parent);

// The game information dialog's 消費時間 for stored game `recordNumber` (read from the
// database): on update, `plus` takes the ending time and the time mode, and true is
// returned. False when the game could not be read or nothing was updated.
bool EditStoredGameTimes(int recordNumber, PlusIndexRecord& plus, const BatchTimeContext& context,
                         QWidget* parent);

}  // namespace sorvi
