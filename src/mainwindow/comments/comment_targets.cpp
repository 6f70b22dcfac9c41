/*
 * Maps a comment target to where its comment and time are stored, reads them for the dialog and
 * keeps the dialog's edits. Each step branches on whether the game is stored or being entered. A
 * stored game writes times into its database records and comments through UpdateStoredComment,
 * before memory follows. A game being entered changes times only in memory and keeps comments in
 * the work-file slots of its move records. KindOf sorts targets into start, move and end, which
 * decides whether there is a time and which reference the comment uses.
 */
#include "mainwindow/comments/comment_targets.h"

#include "database/comment_editing.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "mainwindow/replay/comment_follow.h"

namespace sorvi {

namespace {

enum class Target { kStart, kMove, kEnd };

Target KindOf(int target, const TKifData& kif) {
  // Negative targets also count as the start here; the public entry points reject them first
  // through IsCommentTarget.
  if (target <= 0) return Target::kStart;
  return target > kif.moveCount ? Target::kEnd : Target::kMove;
}

MoveRecord& RecordOf(int target, TKifData& kif) {
  // Targets 0 and n + 1 also index the moves array; there is no range check here.
  return kif.moves[static_cast<std::size_t>(target)];
}

// The block entry of move t (the handicap placeholder takes entry 0); null beyond the
// block, which a handicap game's 512th move is.
PlusMoveEntry* EntryOf(int target, const TKifData& kif, PlusMoveBlock& block) {
  // In a handicap game move 1 takes entry 1; in an even game it takes entry 0.
  const auto e = static_cast<std::size_t>(target - 1 + (kif.handicap != '0' ? 1 : 0));
  return e < block.size() ? &block[e] : nullptr;
}

bool KeepStoredTime(Target kind, int target, std::uint16_t seconds, CommentPlace& p,
                    UserMessages& messages) {
  TKifData& kif = *p.kif;
  if (kind == Target::kEnd) {
    // Memory changes only after the database write succeeds, so a failure leaves memory as the
    // database has it.
    if (!SetEndingTime(p.database, p.gameNumber, seconds, messages)) return false;
    p.plus->endingTime = seconds;
  } else if (!SetMoveTime(p.database, p.gameNumber, p.chainNumber, target, kif.handicap, seconds,
                          messages)) {
    return false;
  }
  // The end target also sets move record n + 1's time, which CurrentComment reads for a game being
  // entered.
  RecordOf(target, kif).time = seconds;
  return true;
}

void KeepEnteredTime(Target kind, int target, std::uint16_t seconds, CommentPlace& p) {
  if (kind == Target::kEnd) {
    p.plus->endingTime = seconds;
  } else if (PlusMoveEntry* entry = EntryOf(target, *p.kif, *p.block)) {
    entry->time = seconds;
  }
  RecordOf(target, *p.kif).time = seconds;
}

CommentWriteResult KeepStoredComment(Target kind, int target, const std::string& text,
                                     CommentPlace& p, UserMessages& messages) {
  TKifData& kif = *p.kif;
  PlusIndexRecord& plus = *p.plus;
  const CommentSource source = CommentSourceOf(target, kif, plus);
  const CommentRef current{source.file, source.number};
  // UpdateStoredComment calls this to write the comment's new file and number into the move's
  // record, or into the game's start or end reference.
  const auto store = [&](CommentRef ref) {
    const auto file = static_cast<std::uint8_t>(ref.file);
    const auto number = static_cast<std::uint16_t>(ref.number);
    if (kind == Target::kMove) {
      return SetMoveComment(p.database, p.gameNumber, p.chainNumber, target, kif.handicap, file,
                            number, messages);
    }
    const GameComment which = kind == Target::kStart ? GameComment::kStart : GameComment::kEnd;
    return SetGameComment(p.database, p.gameNumber, which, file, number, messages);
  };
  const CommentWriteResult result = UpdateStoredComment(p.database, current, text, store, messages);
  const auto file = static_cast<std::uint8_t>(result.file);
  const auto number = static_cast<std::uint16_t>(result.number);
  // The in-memory references take whatever file and number the result carries.
  switch (kind) {
    case Target::kStart:
      plus.startCommentFile = file;
      plus.startCommentNumber = number;
      break;
    case Target::kEnd:
      plus.endCommentFile = file;
      plus.endCommentNumber = number;
      break;
    case Target::kMove:
      RecordOf(target, kif).commentFile = file;
      RecordOf(target, kif).commentNumber = number;
      break;
  }
  return result;
}

CommentWriteResult KeepEnteredComment(int target, const std::string& text, CommentPlace& p,
                                      UserMessages& messages) {
  MoveRecord& record = RecordOf(target, *p.kif);
  // A non-empty text goes into the work file through the record's slot; an empty text frees the
  // slot, if the record has one.
  if (!text.empty()) return SetEditedComment(p.database, record, text, messages);
  if (record.workCommentSlot == 0) return {};
  if (!RemoveEditedComment(p.database, record, messages)) {
    // If removal fails, kFileError is returned with the slot that is still held.
    return {CommentStatus::kFileError, kWorkFile, record.workCommentSlot};
  }
  return {};
}

bool HasComment(int target, const CommentPlace& p) {
  // For a game being entered, only a work slot counts as a comment.
  if (p.beingEntered) return p.kif->moves[static_cast<std::size_t>(target)].workCommentSlot != 0;
  return CommentSourceOf(target, *p.kif, *p.plus).number != 0;
}

}  // namespace

bool IsCommentTarget(int target, const TKifData& kif) {
  return target >= 0 && target <= kif.moveCount + 1;
}

TargetComment CurrentComment(int target, const CommentPlace& p, UserMessages& messages) {
  const TKifData& kif = *p.kif;
  if (!IsCommentTarget(target, kif)) return {};
  const Target kind = KindOf(target, kif);
  TargetComment shown;
  if (p.beingEntered) {
    const MoveRecord& record = kif.moves[static_cast<std::size_t>(target)];
    shown.seconds = kind == Target::kEnd ? p.plus->endingTime : record.time;
    if (record.workCommentSlot != 0) {
      shown.text = ReadComment(p.database, kWorkFile, record.workCommentSlot, messages);
    }
  } else {
    const CommentSource source = CommentSourceOf(target, kif, *p.plus);
    shown.seconds = source.seconds;
    if (source.number != 0) {
      shown.text = ReadComment(p.database, source.file, source.number, messages);
    }
  }
  shown.text = CutComment(std::move(shown.text));
  return shown;
}

CommentEditResult KeepCommentEdit(int target, int seconds, const std::string& text, CommentPlace& p,
                                  UserMessages& messages) {
  CommentEditResult result;
  if (!IsCommentTarget(target, *p.kif)) return result;
  const Target kind = KindOf(target, *p.kif);
  // The start position has no time. The time is kept before the comment, and a failed time write
  // does not stop the comment write.
  if (kind != Target::kStart) {
    const auto time = static_cast<std::uint16_t>(seconds);
    if (p.beingEntered) {
      KeepEnteredTime(kind, target, time, p);
    } else {
      result.timeKept = KeepStoredTime(kind, target, time, p, messages);
    }
  }
  // An empty text where no comment exists leaves nothing to do: the comment result stays at its
  // default and the mark is left as it is.
  if (text.empty() && !HasComment(target, p)) return result;
  result.comment = p.beingEntered ? KeepEnteredComment(target, text, p, messages)
                                  : KeepStoredComment(kind, target, text, p, messages);
  // The mark changes only after a successful write: it is set when text was kept and removed when
  // the comment was deleted.
  if (result.comment.Ok()) result.marked = !text.empty();
  return result;
}

}  // namespace sorvi
