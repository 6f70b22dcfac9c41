/*
 * Edits one diagram slot's title, sente and gote labels and comment. The constructor converts the
 * slot's Shift JIS texts into the edit fields. OkBtnClick converts the fields back, checks them
 * and accepts only when CheckKkmInput reports no error. Result is read after acceptance: it copies
 * the stored slot and overwrites its four texts from the fields. The comment travels as lines,
 * split by KkmCommentLines for the memo and joined back by KkmCommentText, and a filter on the
 * memo lets Escape cancel.
 */
#include "printing/ui/form_kkm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/sjis.h"
#include "model/text_helpers.h"
#include "printing/diagram_book.h"
#include "printing/ui/memo_lines.h"

namespace sorvi {

namespace {

// Both helpers convert between the slot's Shift JIS strings and QString by way of UTF-8, using
// SjisToUtf8 and Utf8ToSjisLossy.
QString Text(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string Sjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

}  // namespace

TFormKkm::TFormKkm(const KkmSlot& slot, UserMessages& messages, QWidget* parent)
    : QDialog(parent), slot_(slot), messages_(messages) {
  setObjectName("TFormKkm");
  setWindowTitle(QString::fromUtf8(u8"局面情報変更"));
  titleEdit = new QLineEdit(Text(slot.title), this);
  titleEdit->setObjectName("TitleEdit");
  senteEdit = new QLineEdit(Text(slot.senteLabel), this);
  senteEdit->setObjectName("SenteEdit");
  goteEdit = new QLineEdit(Text(slot.goteLabel), this);
  goteEdit->setObjectName("GoteEdit");
  commentMemo = new QPlainTextEdit(this);
  commentMemo->setObjectName("CommentMemo");
  // Tab leaves the memo instead of inserting a tab character, and turning wrapping off keeps each
  // typed comment line on one visible row.
  commentMemo->setTabChangesFocus(true);
  commentMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const std::string& line : KkmCommentLines(slot.comment)) lines << Text(line);
  commentMemo->setPlainText(lines.join(QLatin1Char('\n')));
  // The minimum height is six text lines plus 12 pixels of frame; for example, a line spacing of
  // 15 gives 15 * 6 + 12 = 102 pixels.
  commentMemo->setMinimumSize(420, commentMemo->fontMetrics().lineSpacing() * 6 + 12);
  // The filter sees the memo's key presses before the memo does, so Escape closes the dialog even
  // while the memo has the focus.
  commentMemo->installEventFilter(this);
  okButton = new QPushButton(QString::fromUtf8(u8"OK"), this);
  okButton->setObjectName("OkBtn");
  // With auto-default off, neither button becomes the default when it gets the focus, so the
  // dialog closes with OK only through OkBtnClick's checks.
  okButton->setAutoDefault(false);
  cancelButton = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  cancelButton->setObjectName("CancelBtn");
  cancelButton->setAutoDefault(false);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(u8"タイトル："), titleEdit);
  form->addRow(QString::fromUtf8(u8"▲対局者："), senteEdit);
  form->addRow(QString::fromUtf8(u8"△対局者："), goteEdit);
  form->addRow(QString::fromUtf8(u8"コメント："), commentMemo);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // OK goes through the input checks, while cancel rejects at once.
  connect(okButton, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormKkm::eventFilter(QObject* watched, QEvent* event) {
  // Escape in the memo cancels like the cancel button.
  if (watched == commentMemo && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // Events other than Escape in the memo, and events of other watched objects, go to the base
  // filter.
  return QDialog::eventFilter(watched, event);
}

std::vector<std::string> TFormKkm::CommentLines() const { return MemoLines(*commentMemo); }

void TFormKkm::OkBtnClick() {
  // The texts are checked in the Shift JIS form that Result stores, but before the trimming that
  // Result applies.
  const KkmInputError error = CheckKkmInput(Sjis(titleEdit->text()), Sjis(senteEdit->text()),
                                            Sjis(goteEdit->text()), CommentLines());
  if (error == KkmInputError::kNone) {
    accept();
    return;
  }
  messages_.Show(MessageKind::kWarning, KkmInputMessage(error));
  switch (error) {
    case KkmInputError::kTitleTooLong:
      titleEdit->setFocus();
      break;
    case KkmInputError::kSenteTooLong:
      senteEdit->setFocus();
      break;
    case KkmInputError::kGoteTooLong:
      goteEdit->setFocus();
      break;
    // Any error other than the three length errors leaves the focus in the comment memo.
    default:
      commentMemo->setFocus();
      break;
  }
}

KkmSlot TFormKkm::Result() const {
  // Starting from the copy of the original slot keeps every field this dialog does not edit
  // unchanged.
  KkmSlot slot = slot_;
  slot.title = Trim(Sjis(titleEdit->text()));
  slot.senteLabel = Trim(Sjis(senteEdit->text()));
  slot.goteLabel = Trim(Sjis(goteEdit->text()));
  slot.comment = KkmCommentText(CommentLines());
  return slot;
}

}  // namespace sorvi
