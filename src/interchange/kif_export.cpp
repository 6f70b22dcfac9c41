/*
 * Writes stored games as KIF files one at a time: Export reads a game through the shared
 * StoredGameSource, takes a free name for its day using a counter per day, writes the file with
 * WriteKifFile, and reports a failed write to the user.
 */
#include "interchange/kif_export.h"

#include "database/file_messages.h"
#include "interchange/kif_writer.h"
#include "interchange/text_output_files.h"
#include "model/sjis.h"

namespace sorvi {

KifExporter::KifExporter(const DatabaseState& database, const MasterTables& masters,
                         std::string folder, UserMessages& messages)
    : folder_(std::move(folder)), messages_(messages), source_(database, masters, messages) {}

std::optional<std::string> KifExporter::Export(const GameListEntry& entry) {
  const std::optional<StoredGameText> text = source_.Read(entry);
  if (!text) return std::nullopt;
  // March 7 gives key 307; a new day's counter starts at 0.
  int& next = nextNumbers_[entry.month * 100 + entry.day];
  const std::optional<std::string> path = FreeExportPath(folder_, entry.month, entry.day, &next);
  if (!path) return std::nullopt;
  // Moves the counter past the name just taken, so the next game of that day does not probe it
  // again.
  ++next;
  if (!WriteKifFile(*path, *text->game, text->moveLines, text->header, text->comments)) {
    // The message text is in Shift-JIS, so the path is converted, losing characters that have no
    // Shift-JIS form.
    ShowWriteError(messages_, Utf8ToSjisLossy(*path));
    return std::nullopt;
  }
  return path;
}

}  // namespace sorvi
