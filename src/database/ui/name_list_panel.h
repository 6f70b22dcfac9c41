// A list of numbered names with an edit field and a "変更" button under it: the body of
// the tournament, sub-entry and opening dialogs. Row r stands for code r + 1.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sorvi {

class NameListPanel : public QWidget {
 public:
  // `rows` codes; `rowText(code)` gives a row, `editText(code)` the field's text, and
  // `store(code, sjis)` stores the typed name (false keeps the field for correction).
  struct Source {
    int rows = 0;
    std::function<std::string(int)> rowText;
    std::function<std::string(int)> editText;
    std::function<bool(int, const std::string&)> store;
  };

  NameListPanel(const QString& caption, QWidget* parent);
  void SetSource(Source source);  // fills the list and selects the first row
  // The code of the selected row; 0 when none.
  int CurrentCode() const;
  void SetCaption(const QString& caption);

  QListWidget* List() const { return list_; }
  QLineEdit* Edit() const { return edit_; }
  QPushButton* ChangeButton() const { return change_; }

 private:
  void ShowSelected();
  void StoreEdited();

  Source source_;
  QLabel* caption_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* change_ = nullptr;
};

}  // namespace sorvi
