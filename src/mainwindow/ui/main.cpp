#include <QApplication>
#include <cstdlib>

#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_japanese.h"
#include "mainwindow/ui/termination_signal.h"
#include "mainwindow/user_program_folder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sorvi::MakeQtJapanese(app);  // without the files Qt's buttons stay English
  QApplication::setApplicationName(QString::fromUtf8(sorvi::kApplicationTitle));
  sorvi::MainWindowOptions options;
  const char* sorviHome = std::getenv("SORVI_HOME");
  options.programFolder =
      sorvi::ProgramFolder(QCoreApplication::applicationFilePath().toStdString(), sorviHome);
  // Installed for the whole system: the user's files live in a folder of their own.
  if (sorviHome == nullptr && !sorvi::IsWritableFolder(options.programFolder)) {
    const std::string user =
        sorvi::UserProgramFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!user.empty() && sorvi::FillUserProgramFolder(options.programFolder, user)) {
      options.programFolder = user;
    }
  }
  sorvi::TForm1 form(options);
  if (form.Quitting()) return 0;  // another copy is running and has been brought forward
  form.CreateLongLivedWindows();
  form.show();
  sorvi::CloseOnTerminationSignal(&form, [&form] { form.CloseForSessionEnd(); });
  return QApplication::exec();
}
