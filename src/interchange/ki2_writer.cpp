/*
 * Builds the KI2 text of a game from the main window's move texts and the stored comments, then
 * writes it to a file. Ki2FileLines starts from KifHeaderKeyLines, drops the 手合割 line for an even
 * game, and adds the start comment. It then packs the moves six to a line, ending a line early
 * after any move that has a comment so the comment lines follow that move, and closes with the
 * "まで" line and the end comment when a result is recorded. WriteKi2File converts the Shift-JIS
 * lines to UTF-8 when asked.
 */
#include "interchange/ki2_writer.h"

#include <vector>

#include "interchange/kif_writer.h"
#include "interchange/text_output_files.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kMovesPerLine = 6;
// Each move token is padded to 14 bytes so the columns line up; a longer token is kept whole, not
// cut.
constexpr std::size_t kTokenBytes = 14;
// In "001  ▲７六歩" the token starts at byte 5 with ▲.
constexpr std::size_t kSideMarkFrom = 5;  // after the number and the comment mark

void AddComment(const CommentLookup& comments, int file, int number,
                std::vector<std::string>& lines) {
  // A comment number of 0 means the move has no comment; an empty lookup writes nothing either.
  if (number == 0 || !comments) return;
  for (std::string& line : KifCommentLines(comments(file, number))) lines.push_back(std::move(line));
}

// The closing line. A winner who is to move won by the loser's foul: KI2 readers take a
// plain "勝ち" for the last mover's.
std::string ClosingLine(const TKifData& game, int resultCode) {
  const bool handicapGame = game.handicap != '0';
  std::string phrase = SummaryPhrase(game.result, handicapGame);
  // A result code other than 1 or 2 names no winner, so the phrase from game.result stands.
  const int winner = resultCode == 1 ? 1 : resultCode == 2 ? 2 : 0;
  // The side of move moveCount + 1 is the side to move after the last move; if that side is the
  // winner, the phrase becomes SideWord(winner) + "の反則勝ち".
  if (winner != 0 && winner == game.SideOfMove(game.moveCount + 1)) {
    phrase = SideWord(winner, handicapGame) + "の反則勝ち";
  }
  // For 41 moves the line reads "まで41手で" followed by the phrase.
  return "まで" + std::to_string(game.moveCount) + "手で" + phrase;
}

}  // namespace

std::vector<std::string> Ki2FileLines(const TKifData& game,
                                      const std::vector<std::string>& moveList,
                                      const WriterHeader& header, const CommentLookup& comments) {
  std::vector<std::string> lines = KifHeaderKeyLines(game, header);
  // Some KI2 readers take any 手合割 line for a handicap game; an even game needs none.
  if (game.handicap == '0') {
    // Checked on the game's handicap code rather than the header text, so every 手合割 line is
    // removed from an even game.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("手合割："); });
  }
  const PlusIndexRecord& p = header.plus;
  if (header.plusDatabase) AddComment(comments, p.startCommentFile, p.startCommentNumber, lines);
  std::string line;
  // The number of tokens on the unfinished line; flush writes nothing while it is 0, so no empty
  // line is added.
  std::size_t onLine = 0;
  const auto flush = [&] {
    if (onLine == 0) return;
    // Trim removes the padding of the line's last token.
    lines.push_back(Trim(line));
    line.clear();
    onLine = 0;
  };
  for (int n = 1; n <= game.moveCount; ++n) {
    const std::size_t index = static_cast<std::size_t>(n - 1);
    // A move with no listed text still gets a token of blanks, keeping the six-per-line count.
    const std::string_view text = index < moveList.size() ? moveList[index] : std::string_view();
    std::string token =
        text.size() > kSideMarkFrom ? Trim(text.substr(kSideMarkFrom)) : std::string();
    if (token.size() < kTokenBytes) token.resize(kTokenBytes, ' ');
    line += token;
    ++onLine;
    // game.moves is indexed from 1, one entry per move number.
    const MoveRecord& move = game.moves[static_cast<std::size_t>(n)];
    // The line is ended before the comment is added so the comment lines come right after the line
    // holding their move.
    if (onLine == kMovesPerLine || move.commentNumber != 0) flush();
    AddComment(comments, move.commentFile, move.commentNumber, lines);
  }
  // Writes the last, partly filled line.
  flush();
  // A result of 0 writes neither the closing line nor the end comment.
  if (header.entry.result != 0) {
    lines.push_back(ClosingLine(game, header.entry.result));
    if (header.plusDatabase) AddComment(comments, p.endCommentFile, p.endCommentNumber, lines);
  }
  return lines;
}

bool WriteKi2File(const std::string& fsPath, const TKifData& game,
                  const std::vector<std::string>& moveList, const WriterHeader& header,
                  const CommentLookup& comments, bool utf8) {
  std::vector<std::string> lines = Ki2FileLines(game, moveList, header, comments);
  if (utf8) {
    // Converted only after all lines are built, so the padding was counted in Shift-JIS bytes.
    for (std::string& line : lines) line = SjisToUtf8(line);
  }
  return WriteTextFile(fsPath, lines, false);
}

}  // namespace sorvi
