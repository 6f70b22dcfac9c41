// The pattern list ("局面データのロード" / "局面データの削除"): the saved position patterns
// by title, to pick one to load onto the board or to delete.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "model/user_messages.h"
#include "printing/pattern_list.h"

class QListWidget;
class QPushButton;

namespace sorvi {

enum class PatternListMode { kLoad, kDelete };

class TFormKmLoad : public QDialog {
 public:
  TFormKmLoad(PatternListMode mode, UserMessages& messages, QWidget* parent = nullptr);

  // The rows in the order given; none is selected.
  void SetEntries(std::vector<PatternListEntry> entries);
  // Shows the list modally; the chosen pattern, or nullopt when cancelled.
  std::optional<PatternListEntry> Choose();
  // The OK button and a double click: without a selected row the list stays open.
  void TakeCurrent();

  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  UserMessages& messages_;
  std::vector<PatternListEntry> entries_;
  std::optional<PatternListEntry> chosen_;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace sorvi
