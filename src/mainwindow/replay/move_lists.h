// The two move lists of the replay: the full list (every move text, then the result
// line) and the visible list beside the board, which in one-by-one mode holds only the
// moves up to the one shown. Row i of either list is move i + 1.
#pragma once

#include <string>
#include <vector>

namespace sorvi {

enum class ListMode { kAllMoves, kOneByOne };

// The label above the list: "（全表示）" or "（一手毎）" (Shift-JIS).
std::string ListModeLabel(ListMode mode);

class MoveLists {
 public:
  // A new game: `full` holds the move texts and the result line.
  void Fill(std::vector<std::string> full);
  void Clear();

  const std::vector<std::string>& Full() const { return full_; }
  const std::vector<std::string>& Visible() const { return visible_; }
  ListMode Mode() const { return mode_; }
  int Selection() const { return selection_; }  // -1: no row selected
  int TopRow() const { return topRow_; }

  // A comment was saved on (marked) or removed from the move of `row`: the row's mark
  // byte turns from a space into "*" or back, in both lists.
  void SetCommentMark(int row, bool marked);

  // Selects a visible row (clamped; -1 clears); a row above the top row becomes the top.
  void Select(int row);
  // The list box's first visible row as it is shown (the user may have scrolled it).
  void SetTopRow(int row) { topRow_ = row < 0 ? 0 : row; }

  // Move `current` is shown after a jump: one-by-one mode brings the visible list up to it.
  void ShowMove(int current, bool grow);
  // One step forward to move `current`: as ShowMove, and past move 10 a selection more
  // than 7 rows below the top row scrolls the list so that it sits 8 rows down.
  void StepForwardTo(int current);
  // One step back to move `current`: from beyond move 9 the list scrolls with it, keeping
  // the selection 8 rows down.
  void StepBackTo(int current);
  // The last move (moveCount) is shown again: the result line is selected, appended first
  // in one-by-one mode when `appendResult` and only the moves are visible.
  void ShowResultLine(int moveCount, bool appendResult);
  // Switching mode at move `current`: all moves appends what is missing, one by one
  // drops the rows after the current move.
  void SetMode(ListMode mode, int current);

  // Record entry: the text of move `move`, just entered, ends both lists; the rows from
  // its row on go first.
  void PutEnteredMove(int move, std::string text);
  // Entry from move `count` on: the rows after it (and any result line) go.
  void CutAfter(int count);
  // The result line closes the list.
  void AppendResultLine(std::string text);

  // Variation trial: the full list is kept aside and both lists end at move `current`;
  // tried moves are added and dropped at the end; ending the trial brings the kept list
  // back, shown up to `current`.
  void BeginTrial(int current);
  void AppendTriedMove(std::string text);
  void DropLastMove();
  void EndTrial(int current);
  bool InTrial() const { return inTrial_; }

 private:
  void Grow(int current);
  void ScrollForward(int current);

  std::vector<std::string> full_, visible_, kept_;
  ListMode mode_ = ListMode::kAllMoves;
  int selection_ = -1;
  int topRow_ = 0;
  bool inTrial_ = false;
};

}  // namespace sorvi
