/*
 * Dialog that lists the piece-set names, converted from Shift-JIS, beside a preview bitmap of the
 * selected set. Each change of the current row loads that set's preview through ShowPreview. The
 * initial row is chosen only after the signal is connected, so the opening selection shows its
 * preview as well. After the dialog closes, the caller reads the chosen line with SelectedIndex.
 */
#include "mainwindow/board/ui/form_koma.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/board/artwork_files.h"
#include "model/sjis.h"

namespace sorvi {

TFormKoma::TFormKoma(const PieceSetList& sets, std::string currentKoma,
                     std::filesystem::path programFolder, UserMessages& messages, QWidget* parent)
    : QDialog(parent),
      sets_(sets),
      folder_(std::move(programFolder)),
      messages_(messages),
      list_(new QListWidget(this)),
      preview_(new QLabel(this)) {
  setWindowTitle(QStringLiteral(u"駒変更"));
  for (const PieceSetEntry& e : sets_) list_->addItem(QString::fromUtf8(SjisToUtf8(e.name)));
  list_->setMinimumWidth(160);
  preview_->setMinimumSize(528, 72);
  preview_->setAlignment(Qt::AlignCenter);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral(u"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(list_);
  row->addWidget(preview_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, &TFormKoma::ShowPreview);
  // An empty list gets no selection, and no preview is attempted.
  if (!sets_.empty()) list_->setCurrentRow(InitialPieceSetSelection(sets_, currentKoma));
}

// The current row can also be -1 when nothing is selected.
int TFormKoma::SelectedIndex() const { return sets_.empty() ? -1 : list_->currentRow(); }

void TFormKoma::ShowPreview(int row) {
  // Rows outside the list, such as -1 when the selection is cleared, leave the preview as it is.
  if (row < 0 || row >= static_cast<int>(sets_.size())) return;
  const auto path = FindProgramFile(folder_, sets_[static_cast<std::size_t>(row)].PreviewFile());
  // A missing file and an unreadable file both end as a null image and take the same error path.
  const QImage image = path ? QImage(QString::fromStdString(path->string())) : QImage();
  if (image.isNull()) {
    preview_->clear();
    // The error is shown again each time such a row is selected.
    messages_.Show(MessageKind::kError, ArtworkErrorMessage(ArtworkError::kPieceSetMissing));
    return;
  }
  preview_->setPixmap(QPixmap::fromImage(image));
}

}  // namespace sorvi
