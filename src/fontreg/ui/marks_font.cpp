/*
 * Makes the marks font usable inside this process through Qt's application font database and its
 * family substitution table, and runs fc-cache on a fonts folder after an install. LoadMarksFont
 * registers the file, then makes each text family fall back to the marks family, so code points
 * those families lack are drawn from it. RefreshFontCache starts the tool without a shell and
 * waits for it under a time limit.
 */
#include "fontreg/ui/marks_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "fontreg/marks_font_install.h"
#include "mainwindow/board/ui/board_painter.h"
#include "printing/ui/diagram_painter.h"

namespace sorvi {

namespace {

constexpr int kFontCacheTimeoutMs = 30000;

// Every face the program names for text that may hold the external characters.
QStringList TextFamilies() {
  return {QString::fromLatin1(kMinchoFamily),   QString::fromUtf8(u8"ＭＳ 明朝"),
          QString::fromUtf8(u8"ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
          QStringLiteral("IPAGothic"),          QStringLiteral("IPAexGothic")};
}

}  // namespace

bool LoadMarksFont(const std::string& programFolder) {
  // Set only after a successful load, so a failed load is tried again on the next call.
  static bool loaded = false;
  if (loaded) return true;
  // Plain concatenation, so `programFolder` must already end with a separator.
  const QString path = QString::fromStdString(programFolder + kMarksFontFile);
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return false;
  const QString marks = QString::fromLatin1(kMarksFontFamily);
  for (const QString& family : TextFamilies()) {
    QStringList substitutes = QFont::substitutes(family);
    // Checked first, so a family that already lists the marks family is not given it twice.
    if (!substitutes.contains(marks)) QFont::insertSubstitution(family, marks);
  }
  loaded = true;
  return true;
}

void RefreshFontCache(const QString& fcCache, const std::filesystem::path& folder) {
  if (fcCache.isEmpty()) return;
  QProcess process;
  process.setProgram(fcCache);
  process.setArguments({QString::fromStdString(folder.string())});
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start();
  // A run still going after 30 s is killed. The last wait collects the killed process, and it
  // returns at once when the process never started.
  if (process.waitForStarted() && !process.waitForFinished(kFontCacheTimeoutMs)) process.kill();
  process.waitForFinished();
}

void RefreshFontCache(const std::filesystem::path& folder) {
  RefreshFontCache(QStandardPaths::findExecutable(QStringLiteral("fc-cache")), folder);
}

}  // namespace sorvi
