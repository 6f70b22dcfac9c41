// Undo and redo of the window's own steps (moves just entered, position-editing
// changes). Only the window remembers them: nothing stored changes by an undo itself.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace sorvi {

template <typename State>
class UndoStack {
 public:
  static constexpr std::size_t kDepth = 200;

  // The state before a change; a new change forgets what could be redone.
  void Record(State before) {
    done_.push_back(std::move(before));
    if (done_.size() > kDepth) done_.erase(done_.begin());
    undone_.clear();
  }
  // The state to go back to; `now` is kept for a redo.
  std::optional<State> Undo(State now) {
    if (done_.empty()) return std::nullopt;
    State back = std::move(done_.back());
    done_.pop_back();
    undone_.push_back(std::move(now));
    return back;
  }
  std::optional<State> Redo(State now) {
    if (undone_.empty()) return std::nullopt;
    State again = std::move(undone_.back());
    undone_.pop_back();
    done_.push_back(std::move(now));
    return again;
  }
  void Clear() {
    done_.clear();
    undone_.clear();
  }
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }

 private:
  std::vector<State> done_, undone_;
};

}  // namespace sorvi
