// The record keeper list ("記録係一覧"): the lines of kiroku.txt to pick one from.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace sorvi {

class TFormKiroku : public QDialog {
 public:
  explicit TFormKiroku(QWidget* parent = nullptr);

  // The Shift-JIS lines of kiroku.txt; the first is selected.
  void SetLines(std::vector<std::string> lines);
  // Shows the list modally; the chosen line as it stands, or nullopt when cancelled.
  std::optional<std::string> Choose();
  // The OK button and a double click.
  void TakeCurrent();

  QListWidget* List() const { return list_; }

 private:
  std::vector<std::string> lines_;
  std::optional<std::string> chosen_;
  QListWidget* list_ = nullptr;
};

}  // namespace sorvi
