// The USI texts of the text output menu: the position on display and the whole game as
// "position sfen ... moves ..." lines on the clipboard, for engines and other programs.
#pragma once

class QMenu;

namespace sorvi {

class TForm1;

// Object names of the two items in the text output menu.
inline constexpr char kUsiPositionItem[] = "usiPositionClipboard";
inline constexpr char kUsiGameItem[] = "usiGameClipboard";

// Connects the two items of `textOutput`; they are on whenever the game text's clipboard
// item is, so they follow the game on display without a switch of their own.
void ConnectUsiOutput(const TForm1& window, QMenu* textOutput);

}  // namespace sorvi
