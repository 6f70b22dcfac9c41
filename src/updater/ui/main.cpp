// Update: applies the files beside it, named in UpDate.LST, to the installed program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "updater/ui/update_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  QTranslator qtJapanese;  // the message boxes' buttons
  if (qtJapanese.load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtJapanese);
  }
  sorvi::update::UpdaterOptions options;
  options.updaterFolder = QCoreApplication::applicationDirPath().toStdString();
  options.places = sorvi::update::DesktopInstallPlaces();
  sorvi::update::TForm1 window(std::move(options));
  window.show();
  return QApplication::exec();
}
