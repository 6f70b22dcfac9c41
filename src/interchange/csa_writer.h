// The CSA file (version 2.2) of a game: names, event, start and end times, the start
// position as "PI" with the handicap's removed pieces, one move per line with its "T"
// time, comments on "'" lines and the ending. Lines are Shift-JIS without line ends.
#pragma once

#include <string>
#include <vector>

#include "interchange/writer_header.h"
#include "model/kif_data.h"

namespace sorvi {

// "+7776FU": the mover's sign, origin ("00" for a drop), destination and the piece as
// it stands after the move. kindBefore is the mover's kind before it.
std::string CsaMove(Side side, PieceKind kindBefore, const MoveRecord& move);

// "PI" followed by the squares and pieces the handicap removes ("PI82HI22KA").
std::string CsaHandicapLine(char handicap);

std::vector<std::string> CsaFileLines(const TKifData& game, const WriterHeader& header,
                                      const CommentLookup& comments);

// Writes the file at fsPath (a file-system path); false when it cannot be written.
bool WriteCsaFile(const std::string& fsPath, const TKifData& game, const WriterHeader& header,
                  const CommentLookup& comments);

}  // namespace sorvi
