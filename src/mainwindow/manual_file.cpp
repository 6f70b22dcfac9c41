/*
 * Builds the manual's path in the program folder and holds the two Shift-JIS messages shown when
 * it cannot be opened.
 */
#include "mainwindow/manual_file.h"

namespace sorvi {

std::string ManualFilePath(const std::string& programFolder) {
  return programFolder + "html/index.html";
}

const char kManualMissingMessage[] = "\rSorvi取扱説明HTMLをダウンロードしてください。";
const char kManualNotOpenedMessage[] = "\r取扱説明書を表示するブラウザーを起動できませんでした。";

}  // namespace sorvi
