// The diagram book commands of the main window: 新規作成, 読込, 上書き保存 and 名前を付けて
// 保存 with their file dialogs and messages, the save question before a book is replaced
// or the program ends, and adding a diagram.
#pragma once

#include <functional>
#include <string>

#include "mainwindow/close_query.h"
#include "model/user_messages.h"
#include "printing/diagram_book.h"

class QFileDialog;
class QWidget;

namespace sorvi {

class DiagramBookCommands {
 public:
  // `lastFile` (a file-system path, may be empty) is the book used last; its folder is
  // where files are proposed first.
  DiagramBookCommands(QWidget* parent, const std::string& programFolder,
                      const std::string& lastFile, UserMessages& messages, Questions& questions);

  DiagramBook& Book() { return book_; }
  const DiagramBook& Book() const { return book_; }

  // The save question for a modified book: Yes saves first. False when the user cancels
  // or the save does not happen.
  bool MayReplace();
  // The same for closing the program: kCancel keeps it open.
  Answer AskSaveOnClose();

  void NewBook();
  void OpenBook();
  // Opens the last book at start-up, showing `page` (1-based) in the book window.
  bool OpenAtStart(const std::string& path, int page);
  bool Save();
  bool SaveAs();
  // A diagram into the book (a new book is made when there is none).
  bool Add(const KkmSlot& slot);

  // Tests answer the file dialogs.
  std::function<void(QFileDialog&)> openDialogHook;
  std::function<void(QFileDialog&)> saveDialogHook;

 private:
  bool RunDialog(QFileDialog& dialog, const std::function<void(QFileDialog&)>& hook);
  bool SaveTo(const std::string& path);

  QWidget* parent_;
  UserMessages& messages_;
  Questions& questions_;
  DiagramBook book_;
  std::string folder_;  // of the book file used last
};

}  // namespace sorvi
