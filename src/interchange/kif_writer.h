// The KIF file of a game, in the layout the KIF reader reads back: header keys, one
// numbered move per line with its origin and its time, comments on "*" lines, the
// ending and the summary. Lines are Shift-JIS without line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/writer_header.h"
#include "model/kif_data.h"

namespace sorvi {

// Comment lines are this wide: what a 520-pixel box shows of 16-pixel type.
inline constexpr std::size_t kKifCommentLineBytes = 64;

// The move in KIF notation from its move text ("001  ▲７六歩"): no side mark, no
// disambiguation words, no 不成, "同　" with its blank, 龍 for 竜, 打 on every drop.
std::string KifMoveNotation(std::string_view moveText, const MoveRecord& move);

// "*" lines of a comment: broken at its own line breaks and wrapped to the line width
// (an ASCII word that would be cut moves to the next line whole when it can). The
// reader joins them without separators, so wrapping loses nothing.
std::vector<std::string> KifCommentLines(std::string_view comment);

// The header keys from 開始日時 to the second player's name, as KIF and KI2 files
// begin.
std::vector<std::string> KifHeaderKeyLines(const TKifData& game, const WriterHeader& header);

// The closing phrase of "まで76手で先手の勝ち" for the game's result character.
std::string SummaryPhrase(char result, bool handicapGame);

// The whole file. pathText is the file's path as its second line names it (Shift-JIS);
// moveList holds the move texts as the main window lists them, one per move.
std::vector<std::string> KifFileLines(const TKifData& game,
                                      const std::vector<std::string>& moveList,
                                      const WriterHeader& header, const std::string& pathText,
                                      const CommentLookup& comments);

// Writes the file at fsPath (a file-system path), replacing one that exists; false when
// it cannot be written.
bool WriteKifFile(const std::string& fsPath, const TKifData& game,
                  const std::vector<std::string>& moveList, const WriterHeader& header,
                  const CommentLookup& comments);

}  // namespace sorvi
