// "局面情報変更": edits the title, the two player labels and the comment of one diagram
// of the book.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "model/user_messages.h"
#include "printing/kkm_slot.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sorvi {

class TFormKkm : public QDialog {
 public:
  TFormKkm(const KkmSlot& slot, UserMessages& messages, QWidget* parent = nullptr);

  // OK: the checks in order; a failed one shows its message, puts the focus on its field
  // and keeps the dialog open.
  void OkBtnClick();
  // The slot with the edited texts (trimmed title and labels, the comment's lines each
  // with CR LF).
  KkmSlot Result() const;

  QLineEdit* titleEdit = nullptr;
  QLineEdit* senteEdit = nullptr;
  QLineEdit* goteEdit = nullptr;
  QPlainTextEdit* commentMemo = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::string> CommentLines() const;

  KkmSlot slot_;
  UserMessages& messages_;
};

}  // namespace sorvi
