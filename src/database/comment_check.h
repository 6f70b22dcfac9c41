// A diagnostic of the comment references of a plus database against the allocation
// bitmaps of the comment files. It writes two text files, replacing them:
//   ComErr.txt  references to free numbers, and numbers referred to twice;
//   ComIdx.txt  every reference found.
// The references come from a CommentUseSource, so the check does not depend on how the
// move files are read.
#pragma once

#include <functional>
#include <string>

#include "database/comment_file.h"
#include "model/user_messages.h"

namespace sorvi {

struct CommentUse {
  int game = 0;   // 1-based game number
  int entry = 0;  // PlusMoveEntry index, 0..511; written as entry + 1
  CommentRef ref;
};

using CommentUseVisitor = std::function<void(const CommentUse&)>;
// Calls the visitor for every comment reference of the database's games, in game
// order. Returns false when the files could not be read.
using CommentUseSource = std::function<bool(const CommentUseVisitor&)>;

// The references of the .kpf: entries 0..255 of every game.
//
// .kpf, 2048-byte records: record g - 1 holds PlusMoveEntry 0..255 of game g, 8 bytes
// each; byte 3 low four bits = comment file, bytes 4..5 = comment number (u16 LE).
CommentUseSource KpfCommentUses(const std::string& database);

struct CommentCheckResult {
  bool written = false;  // both files were written
  int uses = 0;
  int errors = 0;      // references to a free number
  int duplicates = 0;  // references to a number already met
};

// Checks every reference of uses (number 0 is skipped) against the bitmap of the file
// it names, writes ComErr.txt and ComIdx.txt into outputFolder and shows
// "Comment Check Finished.".
CommentCheckResult CheckCommentIndex(const std::string& database, const std::string& outputFolder,
                                     const CommentUseSource& uses, UserMessages& messages);

}  // namespace sorvi
