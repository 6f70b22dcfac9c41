// What the replay asks of windows and parts that are connected to the main window
// from outside: the game list, the search dialogs, position editing, the mate solver,
// diagrams and comments. An empty hook does nothing; the buttons of search, position
// editing, the mate solver and diagrams stay disabled without theirs.
#pragma once

#include <functional>
#include <string>

namespace sorvi {

// The game list window's results.
inline constexpr int kGameListOpened = 1;  // a game was chosen: its key line is given
inline constexpr int kGameListNarrow = 4;  // the search is to be narrowed
inline constexpr int kGameListEdited = 6;  // a corrected header whose moves are entered again

struct ReplayHooks {
  // Slot 10: shows the game list; returns its result, filling `keyLine` (Shift-JIS) for
  // kGameListOpened.
  std::function<int(std::string& keyLine)> gameList;
  // Slot 5, and again after kGameListNarrow (narrowing = true): the search conditions
  // dialog; true when the game list is to open with what it found.
  std::function<bool(bool narrowing)> search;
  std::function<void()> positionEditing;  // slot 6
  // Position editing's buttons 1, 2 and 4: the position patterns.
  std::function<void()> loadPattern;
  std::function<void()> savePattern;
  std::function<void()> deletePattern;
  std::function<void()> mateSolver;       // slot 11
  std::function<void()> stopMateSolver;   // slot 11 released while the solver runs
  std::function<void()> diagramOutput;    // slot 12
  // The comment dialog for move n (0: the start position).
  std::function<void(int move)> commentDialog;
  // The record menus (text output, save): off during the variation trial and with no game.
  std::function<void(bool enabled)> recordMenus;
};

}  // namespace sorvi
