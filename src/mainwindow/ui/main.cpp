#include <QApplication>
#include <cstdlib>

#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_japanese.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sorvi::MakeQtJapanese(app);  // without the files Qt's buttons stay English
  QApplication::setApplicationName(QString::fromUtf8(sorvi::kApplicationTitle));
  sorvi::MainWindowOptions options;
  options.programFolder = sorvi::ProgramFolder(
      QCoreApplication::applicationFilePath().toStdString(), std::getenv("SORVI_HOME"));
  sorvi::TForm1 form(options);
  if (form.Quitting()) return 0;  // another copy is running and has been brought forward
  form.CreateLongLivedWindows();
  form.show();
  return QApplication::exec();
}
