// The analysis of a move as a move comment of a plus database: the text (evaluation,
// the engine's best line, the mistake mark) and its saving through the comment files.
// A comment the user wrote is replaced only when the caller agrees; one we wrote before
// (it starts with our mark) is replaced freely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engines/game_analysis.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The Shift-JIS mark at the start of every analysis comment.
extern const char kAnalysisMark[];

bool IsAnalysisComment(const std::string& text);

// At most 256 bytes, the line cut between moves; `before` is the position the move was
// played from.
std::string AnalysisCommentText(const MoveAnalysis& move, const ExplorerPosition& before);

struct CommentSaveCount {
  int written = 0;
  int keptUser = 0;  // the user's own comments left alone
  int failed = 0;
};

// Writes the comment of every analysed move of stored game n (chain number c, loaded
// into `game` with its comment references) and keeps `game`'s references in step.
// replaceUserComment(ply, text) decides for a move that already holds a comment of the
// user's.
CommentSaveCount SaveAnalysisComments(const std::string& idxPath, std::int32_t n, int c,
                                      TKifData& game, const ExplorerPosition& start,
                                      const GameAnalysis& analysis,
                                      const std::function<bool(int, const std::string&)>& replaceUserComment,
                                      UserMessages& messages);

}  // namespace sorvi
