// The record files of the record viewer: the JavaScript record (variables title, sente,
// gote, teai, KifTesu, Cur and the arrays k, kif, com) in Japanese and in English, and
// the plain record of the applet. Each returns the file's lines (Shift-JIS, written with
// CR LF by the caller).
#pragma once

#include <string>
#include <vector>

#include "interchange/web_game.h"

namespace sorvi {

// The template's lines with every line holding "%KIF" replaced whole by the data block.
// A missing template is the single line "%KIF".
std::vector<std::string> WebScriptLines(const std::vector<std::string>& templateLines,
                                        const WebGame& game);
std::vector<std::string> WebScriptEnglishLines(const std::vector<std::string>& templateLines,
                                               const WebGame& game);

// The applet record; `useTime`: [FTP] UseTime.
std::vector<std::string> AppletRecordLines(const WebGame& game, bool useTime);

// Bytes a to b (1-based) of a list row, cut at its end: the side mark and move (6..21),
// the move alone (8..23).
std::string RowBytes(const std::string& row, int from, int to);

// The title parts of the start-position comment: before the first "%E", and after it
// (empty without one).
std::string JapaneseTitle(const std::string& startComment);
std::string EnglishTitle(const std::string& startComment);

}  // namespace sorvi
