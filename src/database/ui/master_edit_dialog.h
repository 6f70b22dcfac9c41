// What the three master-file dialogs share: closing asks first while there are unsaved
// changes, and the result tells the caller whether the file was written.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QCloseEvent;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace sorvi {

class MasterEditDialog : public QDialog {
 public:
  explicit MasterEditDialog(QWidget* parent) : QDialog(parent) {}

  // Escape, the close button and the title bar all come here.
  void reject() override;
  // True once the file has been written: the caller reloads its table.
  bool Saved() const { return saved_; }

 protected:
  // False keeps the dialog open (the user chose not to drop the changes).
  virtual bool MayClose() = 0;
  void MarkSaved() { saved_ = true; }
  // The row under the lists: `save` (which writes the file) on the left, 閉じる on the right.
  QHBoxLayout* SaveAndCloseRow(QPushButton* save);
  void closeEvent(QCloseEvent* event) override;

 private:
  bool saved_ = false;
};

// Shift-JIS of the logic as shown, and typed text as the logic takes it.
QString SjisToQString(const std::string& sjis);
std::string QStringToSjis(const QString& text);
// The field's text for an edit box: trailing half-width spaces dropped.
QString FieldText(const std::string& sjisField);
// Puts the cursor into a field that was refused.
void FocusField(QLineEdit* edit);

}  // namespace sorvi
