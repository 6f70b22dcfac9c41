// The player-name list ("対局者名一覧") of the detailed search: the lines of Player.txt
// with an index edit that jumps to the typed name.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace sorvi {

class TFormKsName : public QDialog {
 public:
  explicit TFormKsName(QWidget* parent = nullptr);

  // The Shift-JIS lines of Player.txt.
  void SetLines(std::vector<std::string> lines);
  // Shows the list modally; the chosen line, trimmed, or nullopt when cancelled.
  std::optional<QString> Choose();
  // The OK button and a double click.
  void TakeCurrent();

  QLineEdit* IndexEdit() const { return index_; }
  QListWidget* List() const { return list_; }

 private:
  void JumpToTyped();

  std::vector<std::string> lines_;
  std::optional<QString> chosen_;
  QLineEdit* index_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace sorvi
