// The comments a stored game of a plus database refers to: its start and end comments
// (PlusIndexRecord) and the comment of every move (PlusMoveBlock).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "database/comment_editing.h"
#include "model/user_messages.h"

namespace sorvi {

// nullopt after "<.kpf path> エラー！" when the game's block cannot be read (its move
// comments are then unknown).
std::optional<CommentRefList> StoredGameComments(const std::string& idxPath, std::int32_t n,
                                                 int chainNumber, UserMessages& messages);

}  // namespace sorvi
