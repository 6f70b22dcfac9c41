// Reading one text record file (KIF, KI2, Morita, Todai or tagged) into the open
// database: the layout is recognised, each game converted, played on the game record,
// given its index records and stored. A game that cannot be read stores nothing.
#pragma once

#include <string>
#include <vector>

#include "interchange/converted_game.h"
#include "interchange/game_store.h"
#include "interchange/text_file.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// One problem met while importing: the file (as given), the game within the file
// (1-based; 0 for the file as a whole), the line (1-based; 0 when not known) and a
// Shift-JIS message.
struct ImportProblem {
  std::string file;
  int game = 0;
  int line = 0;
  std::string message;
};

struct FileImportResult {
  int gamesStored = 0;
  int replacedChars = 0;  // UTF-8 characters without a Shift-JIS form, shown as "〓"
  int commentsLost = 0;
  std::vector<ImportProblem> problems;
};

// Reads the file and stores its games. Returns the number of games stored (0 = failure).
// `now` is the date-time given to games whose record names none.
int ReadTextRecordFile(const std::string& path, const ImportTarget& target, TKifData& game,
                       UserMessages& messages, FileImportResult& result,
                       const std::string& now = {});

// The same over lines already loaded (Shift-JIS); `isKi2` when the file's extension says so.
int ReadTextRecordLines(std::vector<std::string> lines, bool isKi2, const std::string& path,
                        const ImportTarget& target, TKifData& game, UserMessages& messages,
                        FileImportResult& result, const std::string& now);

// Plays, indexes and stores one converted game; false (with a problem noted) when it
// cannot be played or stored.
bool StoreConvertedGame(const ConvertedGame& converted, const std::string& path, int gameInFile,
                        const ImportTarget& target, TKifData& game, UserMessages& messages,
                        FileImportResult& result);

}  // namespace sorvi
