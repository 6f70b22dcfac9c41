/*
 * Builds the help menu with named actions, and HelpCommands finds those actions again by object
 * name, so the names in BuildHelpMenu and Connect must match. OpenManual checks that the manual
 * file exists, then hands its file URL to openUrl and reports either failure through the messages.
 * ShowAbout builds a modal rich-text box parented to the window and either passes it to aboutHook
 * or runs it.
 */
#include "mainwindow/ui/help_menu.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#include "mainwindow/manual_file.h"
#include "mainwindow/ui/about_box.h"

namespace sorvi {

namespace {

QAction* AddItem(QMenu* menu, const char8_t* caption, const char* objectName) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  // The object name is what Connect and tests look the action up by.
  action->setObjectName(QString::fromLatin1(objectName));
  return action;
}

}  // namespace

QMenu* BuildHelpMenu(QMenuBar* bar) {
  QMenu* help = bar->addMenu(QString::fromUtf8(u8"ﾍﾙﾌﾟ(&H)"));
  AddItem(help, u8"取扱説明書(&M)", "helpManual");
  // The project has no web page yet.
  AddItem(help, u8"Sorviホームページ", "helpHomePage")->setEnabled(false);
  help->addSeparator();
  AddItem(help, u8"バージョン情報(&A)...", "helpAbout");
  return help;
}

HelpCommands::HelpCommands(std::string programFolder, UserMessages& messages, QWidget* window)
    : QObject(window),
      openUrl(&QDesktopServices::openUrl),
      programFolder_(std::move(programFolder)),
      messages_(messages),
      window_(window) {
  setObjectName(QStringLiteral("helpCommands"));
}

void HelpCommands::Connect(QMenu* help) {
  // An item not found is skipped without error; the home page item is never connected, so it only
  // stays disabled.
  if (auto* manual = help->findChild<QAction*>(QStringLiteral("helpManual"))) {
    connect(manual, &QAction::triggered, this, &HelpCommands::OpenManual);
  }
  if (auto* about = help->findChild<QAction*>(QStringLiteral("helpAbout"))) {
    connect(about, &QAction::triggered, this, &HelpCommands::ShowAbout);
  }
}

void HelpCommands::OpenManual() {
  const QString path = QString::fromStdString(ManualFilePath(programFolder_));
  // A directory or an absent path both give the information message and no URL is opened.
  if (!QFileInfo(path).isFile()) {
    messages_.Show(MessageKind::kInformation, kManualMissingMessage);
    return;
  }
  // A file URL handed to the desktop: no shell sees the path.
  if (!openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()))) {
    messages_.Show(MessageKind::kWarning, kManualNotOpenedMessage);
  }
}

void HelpCommands::ShowAbout() {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(u8"バージョン情報"), AboutText(),
                  QMessageBox::Ok, window_);
  box.setTextFormat(Qt::RichText);
  // Wide enough that the library lines do not wrap twice.
  box.setStyleSheet(QStringLiteral("QLabel { min-width: 34em; }"));
  box.setObjectName(QStringLiteral("aboutBox"));
  // The hook gets the fully built box before any exec; the box is a local, so it is destroyed once
  // the hook returns.
  if (aboutHook) {
    aboutHook(box);
    return;
  }
  box.exec();
}

}  // namespace sorvi
