// The detailed game information dialog of a plus database ("棋譜詳細情報設定"): ranks,
// detailed tournament name, venue, start and end, breaks, time allowances, record keeper
// and remarks of one game's extended record. It edits a copy; the game information
// dialog that opens it takes the record back.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "database/index_record.h"
#include "database/plus_index_record.h"
#include "listsearch/detail_info.h"
#include "model/user_messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvi {

struct DetailInfoContext {
  std::string programFolder;  // kiroku.txt and DanKyu.txt live here
  bool warekiDisp = false;    // [Shogi] WarekiDisp, for the era labels
  UserMessages* messages = nullptr;
};

class TFormTkInf2 : public QDialog {
 public:
  explicit TFormTkInf2(QWidget* parent = nullptr);

  // Shows the dialog modally, centred on its parent. `shown` carries the tournament
  // code, sub-code and game date chosen in the first dialog. True on OK, with `plus`
  // replaced; on cancel `plus` is untouched.
  bool Edit(const IndexRecord& shown, PlusIndexRecord& plus, const DetailInfoContext& context);

  // The buttons' actions (also for tests).
  void Confirm();
  void PickRecordKeeper();

  QComboBox* Rank(int side) const { return ranks_[static_cast<std::size_t>(side)]; }
  QLabel* Label(DetailLabel label) const { return labels_[static_cast<std::size_t>(label)]; }
  QPushButton* KeeperListButton() const { return keeperButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct DateTimeRow {
    QLineEdit *year, *month, *day, *hour, *minute;
    QLabel* era;
  };
  struct BreakRow {
    QLineEdit *fromHour, *fromMinute, *toHour, *toMinute;
  };
  struct AllowanceRow {
    QLineEdit *hours, *minutes;
  };
  static constexpr std::size_t kLabelCount = 11;

  void BuildControls();
  QLabel* NewLabel(const char8_t* text, std::optional<DetailLabel> fill = std::nullopt);
  QLineEdit* NewNumber(const char* name, int width, int cutOnLeave);
  QLineEdit* NewText(const char* name, int fullWidthChars);
  DateTimeRow NewDateTimeRow(const char* prefix);
  BreakRow NewBreakRow(const char* prefix);
  void ChainWhenFull(QLineEdit* edit, int length, QLineEdit* next);
  void ShowEra(const DateTimeRow& row);
  void Leave(QWidget* widget);

  DetailInfoTexts Texts() const;
  void ShowTexts(const DetailInfoTexts& texts);
  QWidget* FieldWidget(DetailInfoField field) const;
  UserMessages& Messages();

  DetailInfoContext context_;
  IndexRecord shown_;
  PlusIndexRecord edited_;
  RecordedMessages silent_;  // when the opener gave no message channel

  std::array<QComboBox*, 2> ranks_{};
  std::array<QLineEdit*, 2> names_{};
  QLineEdit* detail_ = nullptr;
  QLineEdit* venue_ = nullptr;
  QLineEdit* keeper_ = nullptr;
  QLineEdit* remarks_ = nullptr;
  DateTimeRow start_{}, end_{};
  BreakRow lunch_{}, dinner_{};
  AllowanceRow sente_{}, gote_{};
  QPushButton* keeperButton_ = nullptr;
  std::array<QLabel*, kLabelCount> labels_{};
  std::vector<std::pair<QLineEdit*, int>> cutOnLeave_;  // edits that keep their first n
};

}  // namespace sorvi
