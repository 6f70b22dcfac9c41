#include "database/ui/master_edit_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "model/sjis.h"

namespace sorvi {

void MasterEditDialog::reject() {
  if (MayClose()) done(saved_ ? QDialog::Accepted : QDialog::Rejected);
}

void MasterEditDialog::closeEvent(QCloseEvent* event) {
  // The title bar's close goes through the same question as the close button.
  event->ignore();
  reject();
}

QHBoxLayout* MasterEditDialog::SaveAndCloseRow(QPushButton* save) {
  auto* close = new QPushButton(QString::fromUtf8(u8"閉じる"), this);
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  auto* row = new QHBoxLayout;
  row->addWidget(save);
  row->addStretch(1);
  row->addWidget(close);
  return row;
}

QString SjisToQString(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

std::string QStringToSjis(const QString& text) { return Utf8ToSjisLossy(text.toStdString()); }

QString FieldText(const std::string& sjisField) {
  const std::size_t end = sjisField.find_last_not_of(' ');
  return SjisToQString(end == std::string::npos ? std::string() : sjisField.substr(0, end + 1));
}

void FocusField(QLineEdit* edit) {
  edit->setFocus();
  edit->selectAll();
}

}  // namespace sorvi
