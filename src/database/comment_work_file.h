// The CommentWorkFile (.cp$): the comments of the game being entered or edited, by
// work slot, until the game is saved and they move into the numbered comment files.
//
// 256-byte records:
//   record 0      slot table: byte s-1 is '*' when slot s (1..255) is taken, 0 when
//                 free; byte 255 is '*' from the start, so slot 256 is never handed out.
//   record s >= 1 the text of slot s, NUL-padded to 256 bytes.
//
// ReadComment, WriteComment and DeleteComment (comment_file.h) reach it as kWorkFile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/comment_file.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kWorkRecordSize = 256;
inline constexpr int kWorkSlotCount = 255;
inline constexpr char kWorkSlotTaken = '*';

std::string CommentWorkFilePath(const std::string& database);

// Recreates the work file as one record with every slot free. Does nothing for a plain
// database. A failure shows "コメントファイル・エラー(002)" and returns false.
bool ResetWorkFile(const std::string& database, bool plusDatabase, UserMessages& messages);
// Removes the work file if present (closing the window, opening or creating a database).
void DeleteWorkFile(const std::string& database);

// The work-file halves of ReadComment, WriteComment and DeleteComment.
std::optional<std::string> ReadWorkSlot(const std::string& database, int slot,
                                        UserMessages& messages);
CommentWriteResult WriteWorkSlot(const std::string& database, int slot, std::string_view text,
                                 UserMessages& messages);
bool FreeWorkSlot(const std::string& database, int slot, UserMessages& messages);

}  // namespace sorvi
