// The ﾍﾙﾌﾟ menu of the main window: the user manual (html/index.html in the program
// folder, shown by the desktop's browser), the home page (not offered yet) and the
// About box.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QUrl>
#include <functional>
#include <string>

#include "model/user_messages.h"

class QMessageBox;
class QWidget;

namespace sorvi {

// Adds the menu and its items (object names helpManual, helpHomePage, helpAbout).
QMenu* BuildHelpMenu(QMenuBar* bar);

class HelpCommands : public QObject {
  Q_OBJECT
 public:
  // `programFolder`: UTF-8 with its trailing '/'. Lives as a child of `window`.
  HelpCommands(std::string programFolder, UserMessages& messages, QWidget* window);

  // Connects the items of a menu made by BuildHelpMenu.
  void Connect(QMenu* help);

  // 取扱説明書: the manual in the browser, or the message that it is missing.
  void OpenManual();
  // バージョン情報: the About box.
  void ShowAbout();

  // Hands a URL to the desktop; tests replace it.
  std::function<bool(const QUrl&)> openUrl;
  // When set, gets the About box instead of its being shown (tests).
  std::function<void(QMessageBox&)> aboutHook;

 private:
  std::string programFolder_;
  UserMessages& messages_;
  QWidget* window_;
};

}  // namespace sorvi
