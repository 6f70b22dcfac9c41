#include "mainwindow/ui/qt_japanese.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sorvi {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool MakeQtJapanese(QCoreApplication& app, const QString& folder) {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // qtbase holds every text of the widgets, print support and network modules the
  // program uses.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace sorvi
