// The web settings dialog TFormWebInf ("WEB用設定"): automatic upload, the image
// converter, the applet record, the diagram bitmap, the record page's template and
// file, the phone pages' templates and files, and whether times are written.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "mainwindow/settings.h"

class QFileDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sorvi {

class TFormWebInf : public QDialog {
  Q_OBJECT
 public:
  // The edit fields, in the dialog's order (rows 2 to 10).
  enum Field {
    kGixConv,
    kOutPathAp,
    kBmpPath02,
    kSource01,
    kOutPath01,
    kHtml02,
    kHtml03,
    kPath02,
    kPath03,
    kFieldCount
  };

  // `programFolder` (UTF-8, trailing '/') holds the templates; `editor` is [Tool] Editor.
  TFormWebInf(QWidget* parent, std::string programFolder, const std::string& editor);

  void Fill(const DialogOwnedSettings& settings);
  // Every field as typed and both choices.
  void Store(DialogOwnedSettings& settings) const;

  QLineEdit* Edit(Field field) const { return edits_[field]; }
  QPushButton* Browse(Field field) const { return browse_[field]; }
  QRadioButton* AutoOn() const { return autoOn_; }
  QRadioButton* UseTimeOn() const { return useTimeOn_; }
  // The edit buttons beside rows 2, 5, 7 and 8.
  QPushButton* EditButton(Field field) const;
  QPushButton* OkButton() const { return ok_; }

  // Tests answer the browse dialogs and see what the edit buttons would start.
  std::function<void(QFileDialog&)> browseDialogHook;
  std::function<void(const QString& program, const QStringList& arguments)> startHook;

 private:
  void BrowseFor(Field field);
  void EditFile(Field field);

  std::string programFolder_;
  QString editor_;
  std::array<QLineEdit*, kFieldCount> edits_{};
  std::array<QPushButton*, kFieldCount> browse_{};
  std::array<QPushButton*, kFieldCount> editButtons_{};
  QRadioButton* autoOn_ = nullptr;
  QRadioButton* autoOff_ = nullptr;
  QRadioButton* useTimeOn_ = nullptr;
  QRadioButton* useTimeOff_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace sorvi
