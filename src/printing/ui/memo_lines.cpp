/*
 * Splits a plain-text box into its lines and converts each line to Shift-JIS, dropping characters
 * Shift-JIS cannot hold.
 */
#include "printing/ui/memo_lines.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "model/sjis.h"

namespace sorvi {

std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
  // Only the final empty piece is dropped, so "a\n" gives one line and an empty box gives none.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  std::vector<std::string> out;
  for (const QString& line : lines) out.push_back(Utf8ToSjisLossy(line.toStdString()));
  return out;
}

}  // namespace sorvi
