/*
 * A dialog that asks for a diagram's title and comment and is reused over several rounds.
 * AskDiagramTitle loads the previous comment once, then runs rounds. A free title gets one
 * whole-title round, and a title without a placeholder gets one comment-only round. Any other
 * title gets one round per placeholder, each filling the first one left. BeginRound sets which
 * widgets show and what they say. OK checks the input with CheckTitleInput, then either accepts or
 * warns and moves focus. The comment memo keeps its text across rounds.
 */
#include "printing/ui/ban_title_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/sjis.h"
#include "printing/ui/memo_lines.h"

namespace sorvi {

namespace {

QString Text(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
std::string Sjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

}  // namespace

TBanTitleDlg::TBanTitleDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TBanTitleDlg");
  setWindowTitle(QString::fromUtf8(u8"局面図のタイトル／コメント入力"));
  titleLabel = new QLabel(this);
  titleLabel->setObjectName("TitleLabel");
  promptLabel = new QLabel(this);
  promptLabel->setObjectName("PromptLabel");
  titleEdit = new QLineEdit(this);
  titleEdit->setObjectName("TitleEdit");
  commentLabel =
      new QLabel(QString::fromUtf8(u8"◆コメントを入力してください。（全角70文字［５行］まで）"), this);
  commentMemo = new QPlainTextEdit(this);
  commentMemo->setObjectName("CommentMemo");
  commentMemo->setTabChangesFocus(true);
  // No wrapping, so each line the user sees is one line the user typed.
  commentMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  okButton = new QPushButton(QString::fromUtf8(u8"OK"), this);
  okButton->setObjectName("OkBtn");
  // With autoDefault off, Return does not press a button; in the title edit it reaches OkBtnClick
  // through returnPressed.
  okButton->setAutoDefault(false);
  cancelButton = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  cancelButton->setObjectName("CancelBtn");
  cancelButton->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel);
  layout->addWidget(promptLabel);
  layout->addWidget(titleEdit);
  layout->addSpacing(8);
  layout->addWidget(commentLabel);
  layout->addWidget(commentMemo);
  layout->addLayout(buttons);
  // The minimum height is six line spacings plus 12 pixels, with a minimum width of 480.
  commentMemo->setMinimumSize(480, commentMemo->fontMetrics().lineSpacing() * 6 + 12);

  connect(okButton, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(titleEdit, &QLineEdit::returnPressed, this, [this] { OkBtnClick(); });
}

void TBanTitleDlg::BeginRound(Round round, const std::string& title, UserMessages& messages) {
  round_ = round;
  title_ = title;
  messages_ = &messages;
  // A whole-title round hides the title label and pre-fills the edit. A placeholder round shows
  // the title through TitleAskingFirstPlaceholder with an empty edit. A comment-only round hides
  // the prompt and the edit and focuses the memo.
  titleLabel->setVisible(round != Round::kWholeTitle);
  titleLabel->setText(Text(round == Round::kPlaceholder ? TitleAskingFirstPlaceholder(title) : title));
  promptLabel->setVisible(round != Round::kCommentOnly);
  promptLabel->setText(QString::fromUtf8(
      round == Round::kWholeTitle ? u8"◆タイトルを入力してください。"
                                  : u8"◆上記タイトルの ?? 部分に入れる文字列を入力してください。"));
  titleEdit->setVisible(round != Round::kCommentOnly);
  titleEdit->setText(round == Round::kWholeTitle ? Text(title) : QString());
  (round == Round::kCommentOnly ? static_cast<QWidget*>(commentMemo) : titleEdit)->setFocus();
  // Resetting to Rejected makes a round that ends without OK count as cancelled, even after an
  // earlier round was accepted.
  setResult(QDialog::Rejected);
}

void TBanTitleDlg::SetComment(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << Text(line);
  commentMemo->setPlainText(text.join(QLatin1Char('\n')));
}

std::string TBanTitleDlg::Typed() const {
  // A comment-only round has no edit shown, so the title passes through unchanged.
  return round_ == Round::kCommentOnly ? title_ : Sjis(titleEdit->text());
}

std::string TBanTitleDlg::RoundTitle() const {
  switch (round_) {
    case Round::kWholeTitle:
      return Typed();
    case Round::kPlaceholder:
      return FillFirstTitlePlaceholder(title_, Typed());
    case Round::kCommentOnly:
      break;
  }
  return title_;
}

std::vector<std::string> TBanTitleDlg::CommentLines() const { return MemoLines(*commentMemo); }

// On an error the dialog stays open. A warning is shown when a message sink was given, and a title
// error moves focus to the edit unless the round is comment-only.
void TBanTitleDlg::OkBtnClick() {
  const TitleInputError error = CheckTitleInput(Typed(), RoundTitle(), CommentLines());
  if (error == TitleInputError::kNone) {
    accept();
    return;
  }
  if (messages_ != nullptr) messages_->Show(MessageKind::kWarning, TitleInputMessage(error));
  const bool titleError = error == TitleInputError::kBlankTitle || error == TitleInputError::kTitleTooLong;
  (titleError && round_ != Round::kCommentOnly ? static_cast<QWidget*>(titleEdit) : commentMemo)->setFocus();
}

std::optional<DiagramTitleAnswer> AskDiagramTitle(TBanTitleDlg& dialog, const DiagramTitle& title,
                                                  const std::vector<std::string>& previousComment,
                                                  UserMessages& messages,
                                                  const std::function<void(TBanTitleDlg&)>& answer) {
  dialog.SetComment(previousComment);
  const auto run = [&](TBanTitleDlg::Round round, const std::string& shown) {
    dialog.BeginRound(round, shown, messages);
    // When `answer` is given it runs instead of exec(), and the round's outcome is read from
    // result() either way.
    if (answer) {
      answer(dialog);
    } else {
      dialog.exec();
    }
    return dialog.result() == QDialog::Accepted;
  };
  std::string text = title.text;
  if (title.freeTitle) {
    if (!run(TBanTitleDlg::Round::kWholeTitle, text)) return std::nullopt;
    text = dialog.RoundTitle();
  } else if (!HasTitlePlaceholder(text)) {
    if (!run(TBanTitleDlg::Round::kCommentOnly, text)) return std::nullopt;
  } else {
    // Each accepted round fills the first placeholder, and the loop ends when none remain;
    // cancelling any round returns nullopt.
    while (HasTitlePlaceholder(text)) {
      if (!run(TBanTitleDlg::Round::kPlaceholder, text)) return std::nullopt;
      text = dialog.RoundTitle();
    }
  }
  // The comment is read once, after the last round.
  return DiagramTitleAnswer{text, dialog.CommentLines()};
}

}  // namespace sorvi
