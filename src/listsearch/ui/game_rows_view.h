// TaikyokuBox1: the owner-drawn list of one page's rows. Selected rows are painted on
// aqua (single mode) or yellow (multi mode) with black text one pixel below the top.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace sorvi {

class GameRowsView : public QListWidget {
 public:
  explicit GameRowsView(QWidget* parent = nullptr);
  // Rows are Shift-JIS; each item also carries its UTF-8 text for display roles.
  void SetRows(const std::vector<std::string>& rows);
  void SetRowHeight(int pixels);
  int RowHeight() const { return rowHeight_; }
  void SetMultiMode(bool multi);
  bool MultiMode() const { return multi_; }

 private:
  int rowHeight_ = 20;
  bool multi_ = false;
};

}  // namespace sorvi
