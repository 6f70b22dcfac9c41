// 駒変更: choose a piece set from KOMATYPE.DAT with a preview of its bitmap.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "mainwindow/board/piece_set_list.h"
#include "model/user_messages.h"

class QLabel;
class QListWidget;

namespace sorvi {

class TFormKoma : public QDialog {
  Q_OBJECT
 public:
  // The selection starts at the set whose line contains currentKoma. Missing previews are
  // reported through messages.
  TFormKoma(const PieceSetList& sets, std::string currentKoma, std::filesystem::path programFolder,
            UserMessages& messages, QWidget* parent = nullptr);

  // The chosen line of KOMATYPE.DAT, -1 when the list is empty.
  int SelectedIndex() const;

 private:
  void ShowPreview(int row);

  PieceSetList sets_;  // a copy: callers may pass a temporary list
  std::filesystem::path folder_;
  UserMessages& messages_;
  QListWidget* list_;
  QLabel* preview_;
};

}  // namespace sorvi
