// "局面図作成オプション（文字モード）": the diagram settings on four pages (titles, player
// labels, bitmap size, colours and zoom, pieces in hand). OK stores every choice.
#pragma once

#include <QDialog>
#include <array>

#include "mainwindow/settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace sorvi {

class TBanBmpDlg : public QDialog {
 public:
  explicit TBanBmpDlg(const DiagramSettings& settings, QWidget* parent = nullptr);

  // The settings with the dialog's choices, as OK stores them.
  DiagramSettings Chosen() const;
  void OkBtnClick();
  const DiagramSettings& Result() const { return result_; }

  QTabWidget* pages = nullptr;
  std::array<QRadioButton*, 6> titleChoice{};  // 0..3 replay screen, 4..5 position editing
  std::array<QLineEdit*, 6> titleEdit{};
  std::array<QRadioButton*, 4> nameChoice{};
  QLineEdit* mNameS = nullptr;
  QLineEdit* mNameG = nullptr;
  QLineEdit* tNameS = nullptr;
  QLineEdit* tNameG = nullptr;
  std::array<QRadioButton*, 3> sizeChoice{};
  std::array<QRadioButton*, 3> colourChoice{};
  QComboBox* zoom = nullptr;
  QCheckBox* gaiji = nullptr;
  std::array<QRadioButton*, 2> countChoice{};
  std::array<QRadioButton*, 3> emptyChoice{};
  QLineEdit* emptyText = nullptr;

 private:
  QWidget* TitlePage();
  QWidget* NamePage();
  QWidget* BitmapPage();
  QWidget* OtherPage();
  void Load(const DiagramSettings& settings);

  DiagramSettings result_;
};

}  // namespace sorvi
