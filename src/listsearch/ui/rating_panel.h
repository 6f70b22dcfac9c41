// The rating sub-panel of the detailed search ("レーティング検索条件設定"): two ranges,
// AND/OR, and copy buttons. OK checks what was typed and keeps it; ｷｬﾝｾﾙ leaves the kept
// values as they were, so the next opening shows them again.
#pragma once

#include <QDialog>

#include "listsearch/detail_inputs.h"
#include "model/user_messages.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sorvi {

class RatingPanel : public QDialog {
 public:
  explicit RatingPanel(QWidget* parent = nullptr);

  // Shows `kept` and, on OK, stores the checked inputs back into it.
  int Open(RatingInputs& kept, UserMessages& messages);
  // The OK button: checks the inputs, reports what is wrong or accepts.
  void Confirm();

  QCheckBox* SenteOn() const { return senteOn_; }
  QCheckBox* GoteOn() const { return goteOn_; }
  QLineEdit* SenteLow() const { return senteLow_; }
  QLineEdit* SenteHigh() const { return senteHigh_; }
  QLineEdit* GoteLow() const { return goteLow_; }
  QLineEdit* GoteHigh() const { return goteHigh_; }
  QRadioButton* Either() const { return either_; }
  QPushButton* CopyToGote() const { return copyToGote_; }
  QPushButton* CopyToSente() const { return copyToSente_; }

 private:
  RatingInputs Typed() const;
  void Show(const RatingInputs& in);

  RatingInputs* kept_ = nullptr;
  UserMessages* messages_ = nullptr;
  QCheckBox* senteOn_ = nullptr;
  QCheckBox* goteOn_ = nullptr;
  QLineEdit* senteLow_ = nullptr;
  QLineEdit* senteHigh_ = nullptr;
  QLineEdit* goteLow_ = nullptr;
  QLineEdit* goteHigh_ = nullptr;
  QRadioButton* both_ = nullptr;
  QRadioButton* either_ = nullptr;
  QPushButton* copyToGote_ = nullptr;
  QPushButton* copyToSente_ = nullptr;
};

}  // namespace sorvi
