/*
 * A modal dialog for the two rating ranges of the detailed search. Open records where the kept
 * inputs and the message sink live, fills the widgets from the kept inputs and runs exec. Confirm
 * turns the widgets back into RatingInputs and lets CheckRatingInputs judge them; it writes them
 * to the kept inputs only when they pass. The copy buttons move one side's checkbox and bounds to
 * the other side without touching the AND/OR choice.
 */
#include "listsearch/ui/rating_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr int kBoundLength = 5;

// Every bound field takes at most five characters and is 64 pixels wide; only a signedBound field
// lets a leading minus through the validator.
QLineEdit* NewBound(QWidget* parent, const char* name, bool signedBound) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(kBoundLength);
  edit->setFixedWidth(64);
  // Digits only; the sente lower bound may start with "-" (a rating difference).
  const QString pattern = signedBound ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  return edit;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Drops one leading minus, because only the sente lower bound accepts it: "-150" becomes "150"
// when copied into goteLow_.
QString Unsigned(const QString& text) {
  return text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

}  // namespace

RatingPanel::RatingPanel(QWidget* parent) : QDialog(parent) {
  setObjectName("RatingPanel");
  setWindowTitle(QString::fromUtf8(u8"レーティング検索条件設定"));
  senteOn_ = new QCheckBox(QString::fromUtf8(u8"先手(下手)レーティング設定"), this);
  goteOn_ = new QCheckBox(QString::fromUtf8(u8"後手(上手)レーティング設定"), this);
  senteLow_ = NewBound(this, "Rating1F", true);
  senteLow_->setToolTip(QString::fromUtf8(u8"「-」で始めると先手と後手の点差の下限です"));
  senteHigh_ = NewBound(this, "Rating1T", false);
  goteLow_ = NewBound(this, "Rating2F", false);
  goteHigh_ = NewBound(this, "Rating2T", false);
  both_ = new QRadioButton(QString::fromUtf8(u8"かつ(AND)"), this);
  either_ = new QRadioButton(QString::fromUtf8(u8"または(OR)"), this);
  both_->setChecked(true);
  copyToGote_ = new QPushButton(QString::fromUtf8(u8"先手→後手"), this);
  copyToSente_ = new QPushButton(QString::fromUtf8(u8"後手→先手"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this);
  ok->setDefault(true);

  auto* grid = new QGridLayout;
  // Each range takes two grid rows: its checkbox across all four columns, then low bound, label,
  // high bound, label. Sente uses rows 0-1, the AND/OR radios row 2, and gote rows 3-4.
  const auto range = [&](int row, QCheckBox* on, QLineEdit* low, QLineEdit* high) {
    grid->addWidget(on, row, 0, 1, 4);
    grid->addWidget(low, row + 1, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(u8"点　～"), this), row + 1, 1);
    grid->addWidget(high, row + 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(u8"点"), this), row + 1, 3);
  };
  range(0, senteOn_, senteLow_, senteHigh_);
  range(3, goteOn_, goteLow_, goteHigh_);
  auto* mode = new QHBoxLayout;
  mode->addWidget(both_);
  mode->addWidget(either_);
  grid->addLayout(mode, 2, 0, 1, 4);
  auto* copies = new QHBoxLayout;
  copies->addWidget(copyToGote_);
  copies->addWidget(copyToSente_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(copies);
  layout->addLayout(buttons);

  connect(copyToGote_, &QPushButton::clicked, this, [this] {
    goteOn_->setChecked(senteOn_->isChecked());
    goteLow_->setText(Unsigned(senteLow_->text()));
    goteHigh_->setText(senteHigh_->text());
  });
  connect(copyToSente_, &QPushButton::clicked, this, [this] {
    senteOn_->setChecked(goteOn_->isChecked());
    senteLow_->setText(goteLow_->text());
    senteHigh_->setText(goteHigh_->text());
  });
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int RatingPanel::Open(RatingInputs& kept, UserMessages& messages) {
  // Confirm writes through these pointers, so kept and messages must stay alive for as long as the
  // dialog can be confirmed.
  kept_ = &kept;
  messages_ = &messages;
  Show(kept);
  return exec();
}

void RatingPanel::Show(const RatingInputs& in) {
  senteOn_->setChecked(in.senteOn);
  goteOn_->setChecked(in.goteOn);
  (in.either ? either_ : both_)->setChecked(true);
  senteLow_->setText(QString::fromStdString(SjisToUtf8(in.senteLow)));
  senteHigh_->setText(QString::fromStdString(SjisToUtf8(in.senteHigh)));
  goteLow_->setText(QString::fromStdString(SjisToUtf8(in.goteLow)));
  goteHigh_->setText(QString::fromStdString(SjisToUtf8(in.goteHigh)));
}

RatingInputs RatingPanel::Typed() const {
  // The brace order must match the declaration order of RatingInputs' members.
  return {senteOn_->isChecked(), goteOn_->isChecked(), either_->isChecked(), Text(senteLow_),
          Text(senteHigh_),      Text(goteLow_),       Text(goteHigh_)};
}

void RatingPanel::Confirm() {
  const RatingInputs typed = Typed();
  // CheckRatingInputs also fills a DetailRequest; the dialog needs only the verdict, so that
  // output is dropped.
  DetailRequest unused;
  if (const std::optional<RatingInputError> error = CheckRatingInputs(typed, unused)) {
    if (messages_ != nullptr) messages_->Show(MessageKind::kWarning, error->message);
    (error->focus == RatingSide::kSente ? senteLow_ : goteLow_)->setFocus();
    return;
  }
  if (kept_ != nullptr) *kept_ = typed;
  accept();
}

}  // namespace sorvi
