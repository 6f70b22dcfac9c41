/*
 * Keeps the full and visible move lists in step with replay, record entry and variation trials,
 * together with the selected row and the list box's top row. Fill resets everything for a new
 * game. Stepping and jumping first call Grow to extend the visible list in one-by-one mode, then
 * Select, then a scroll rule. A trial saves the full list in kept_, and EndTrial restores it and
 * rebuilds the visible list for the current mode. Each change that shortens the visible list
 * clamps the selection to it.
 */
#include "mainwindow/replay/move_lists.h"

#include <algorithm>

namespace sorvi {

namespace {

// Stepping scrolls only past this move, and once the selection is this many rows below
// the top row; the selection then sits kSelectionRow rows below the top.
constexpr int kScrollAfterMove = 10;
constexpr int kRowsBeforeScroll = 7;
constexpr int kSelectionRow = 8;
// Stepping back from beyond this move scrolls with the selection.
constexpr int kBackScrollAfterMove = 9;

}  // namespace

std::string ListModeLabel(ListMode mode) {
  return mode == ListMode::kAllMoves ? "（全表示）" : "（一手毎）";
}

void MoveLists::Fill(std::vector<std::string> full) {
  full_ = std::move(full);
  // In one-by-one mode the visible list starts empty and grows as moves are shown.
  visible_ = mode_ == ListMode::kAllMoves ? full_ : std::vector<std::string>{};
  kept_.clear();
  inTrial_ = false;
  selection_ = -1;
  topRow_ = 0;
}

void MoveLists::Clear() { Fill({}); }

void MoveLists::SetCommentMark(int row, bool marked) {
  constexpr std::size_t kMarkByte = 3;  // "002* △３四歩"
  // A row changes only when its mark byte holds the opposite value, so marking twice does nothing
  // and rows too short to have the byte are left alone.
  const char from = marked ? ' ' : '*';
  for (std::vector<std::string>* list : {&full_, &visible_}) {
    if (row < 0 || row >= static_cast<int>(list->size())) continue;
    std::string& text = (*list)[static_cast<std::size_t>(row)];
    if (text.size() > kMarkByte && text[kMarkByte] == from) text[kMarkByte] = marked ? '*' : ' ';
  }
}

void MoveLists::PutEnteredMove(int move, std::string text) {
  // Move m sits in row m - 1, so keeping m - 1 rows drops the old move m, every later row and the
  // result line.
  CutAfter(move - 1);
  visible_.push_back(text);
  full_.push_back(std::move(text));
}

void MoveLists::CutAfter(int count) {
  const auto keep = static_cast<std::size_t>(std::max(count, 0));
  if (full_.size() > keep) full_.resize(keep);
  if (visible_.size() > keep) visible_.resize(keep);
  // Keeps the selection inside the shortened visible list; an empty list gives -1.
  selection_ = std::min(selection_, static_cast<int>(visible_.size()) - 1);
}

void MoveLists::AppendResultLine(std::string text) {
  visible_.push_back(text);
  full_.push_back(std::move(text));
  selection_ = static_cast<int>(visible_.size()) - 1;
}

void MoveLists::Select(int row) {
  const int last = static_cast<int>(visible_.size()) - 1;
  // For example, row 12 with 10 visible rows selects row 9; with an empty list, last is -1, so
  // every row gives -1.
  selection_ = row < 0 ? -1 : std::min(row, last);
  // Select only moves the top row up; moving it down is left to the stepping scroll rules.
  if (selection_ >= 0 && selection_ < topRow_) topRow_ = selection_;
}

// Grows to the move rather than appending one row, so that stepping back and forward
// again never lists a move twice.
void MoveLists::Grow(int current) {
  if (mode_ != ListMode::kOneByOne) return;
  // Bounded by the full list, so a current move past its end stops at the last row.
  while (static_cast<int>(visible_.size()) < current && visible_.size() < full_.size()) {
    visible_.push_back(full_[visible_.size()]);
  }
}

void MoveLists::ScrollForward(int current) {
  // For example, at move 20 with selection 19 and top row 10, 9 rows exceed 7, so the top becomes
  // 11 and the selection sits 8 rows down.
  if (current > kScrollAfterMove && selection_ - topRow_ > kRowsBeforeScroll) {
    topRow_ = std::max(0, selection_ - kSelectionRow);
  }
}

void MoveLists::ShowMove(int current, bool grow) {
  if (grow) Grow(current);
  Select(current - 1);
}

void MoveLists::StepForwardTo(int current) {
  Grow(current);
  Select(current - 1);
  ScrollForward(current);
}

void MoveLists::StepBackTo(int current) {
  // from is the move stepped back from, so scrolling starts when stepping back from move 10 or
  // later.
  const int from = current + 1;
  Select(current - 1);
  if (from > kBackScrollAfterMove) topRow_ = std::max(0, selection_ - kSelectionRow);
}

void MoveLists::ShowResultLine(int moveCount, bool appendResult) {
  // The result line at row moveCount is appended only when exactly the moves are visible, so a
  // second call does not add it twice.
  if (appendResult && mode_ == ListMode::kOneByOne &&
      static_cast<int>(visible_.size()) == moveCount &&
      static_cast<int>(full_.size()) > moveCount) {
    visible_.push_back(full_[static_cast<std::size_t>(moveCount)]);
  }
  Select(moveCount);
  ScrollForward(moveCount + 1);
}

void MoveLists::SetMode(ListMode mode, int current) {
  mode_ = mode;
  if (mode == ListMode::kAllMoves) {
    // Appends only the rows the visible list lacks, keeping those it already has.
    for (std::size_t i = visible_.size(); i < full_.size(); ++i) visible_.push_back(full_[i]);
  } else if (static_cast<int>(visible_.size()) > current) {
    // Trims to the current move's rows; a negative current empties the list.
    visible_.resize(static_cast<std::size_t>(std::max(current, 0)));
  }
  Select(std::min(selection_, static_cast<int>(visible_.size()) - 1));
}

void MoveLists::BeginTrial(int current) {
  kept_ = full_;
  inTrial_ = true;
  // A negative current cuts both lists to no rows.
  const auto cut = static_cast<std::size_t>(std::max(current, 0));
  if (full_.size() > cut) full_.resize(cut);
  if (visible_.size() > cut) visible_.resize(cut);
}

void MoveLists::AppendTriedMove(std::string text) {
  full_.push_back(text);
  visible_.push_back(std::move(text));
  Select(static_cast<int>(visible_.size()) - 1);
}

void MoveLists::DropLastMove() {
  if (!full_.empty()) full_.pop_back();
  // In one-by-one mode the visible list may be shorter than the full list, so it is trimmed only
  // when it now has more rows.
  if (visible_.size() > full_.size()) visible_.resize(full_.size());
  Select(static_cast<int>(visible_.size()) - 1);
}

void MoveLists::EndTrial(int current) {
  // Without a trial, kept_ holds no saved list, so nothing is restored.
  if (!inTrial_) return;
  full_ = std::move(kept_);
  kept_.clear();
  inTrial_ = false;
  if (mode_ == ListMode::kAllMoves) {
    visible_ = full_;
  } else {
    // Clamped to the restored list, so a current move beyond it shows every row.
    const auto shown = std::min(full_.size(), static_cast<std::size_t>(std::max(current, 0)));
    visible_.assign(full_.begin(), full_.begin() + static_cast<std::ptrdiff_t>(shown));
  }
  Select(current - 1);
}

}  // namespace sorvi
