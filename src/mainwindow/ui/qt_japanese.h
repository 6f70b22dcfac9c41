// Qt's own texts (the standard buttons of message boxes, the file and print dialogs) and
// formats in Japanese, whatever language the desktop is set to: the program's own texts
// are Japanese.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sorvi {

// Where the system keeps Qt's translation files.
QString QtTranslationsFolder();

// Installs Qt's Japanese translations from `folder` into the application and makes
// Japanese the default locale (dates and sizes in Qt's dialogs). False when the
// translations cannot be loaded; Qt's texts then stay English and the program runs on.
bool MakeQtJapanese(QCoreApplication& app, const QString& folder = QtTranslationsFolder());

}  // namespace sorvi
