// Printing the records of listed games one by one: what the list borrows from the main
// window for it, and the message panel whose paced loop prints one game per step while
// the window stays responsive between games.
#pragma once

#include <QFrame>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace sorvi {

// Set by the main window; without all three the list offers no record printing.
struct RecordPrintHooks {
  // The print-type dialog: the chosen sheet kind, nullopt when cancelled.
  std::function<std::optional<int>()> chooseSheet;
  // The printer setup, run once before the first game; false when cancelled.
  std::function<bool()> setUpPrinter;
  // Opens the game the key line names on the main board and prints it.
  std::function<void(const std::string& keyLine, int sheet)> printGame;

  bool Usable() const { return chooseSheet && setUpPrinter && printGame; }
};

// The panel "【 印刷処理中 】" with its counter "( i / n )" and the button "印刷中止".
class RecordPrintPanel : public QFrame {
 public:
  explicit RecordPrintPanel(QWidget* parent);

  // Runs step(0) at once and step(i) every interval after the previous one ended;
  // `finished` follows the last step or a cancel.
  void Start(int count, std::function<void(int)> step, std::function<void()> finished);
  bool Running() const { return running_; }
  // 印刷中止: no further game is printed.
  void Cancel();
  // Tests shorten the 2-second pace.
  void SetStepInterval(int ms) { stepTimer_.setInterval(ms); }

  QLabel* text = nullptr;     // MsgPnl1's text
  QLabel* counter = nullptr;  // MsgLblCnt
  QPushButton* cancelButton = nullptr;  // PrtCanBtn

 private:
  void Step();
  void Blink();
  void Finish();

  QTimer stepTimer_;   // PrtTimer1
  QTimer blinkTimer_;  // MsgTimer1
  std::function<void(int)> step_;
  std::function<void()> finished_;
  int count_ = 0;
  int next_ = 0;
  bool running_ = false;
  bool printing_ = false;
  bool textShown_ = true;
};

}  // namespace sorvi
