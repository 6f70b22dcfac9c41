// The texts of a position diagram: its title from a template, the two side labels, the
// columns of pieces in hand, the checks of the title dialog, and the proposed name of a
// bitmap file. Texts are Shift-JIS; paths are file-system (UTF-8) paths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/settings.h"
#include "model/position.h"

namespace sorvi {

// --- title ------------------------------------------------------------------------------

struct TitleRequest {
  std::string templateText;   // the template chosen by TitleNo or TitleNo2
  bool replayScreen = true;   // false while a position is edited
  int moveNumber = 0;         // the current move on the replay screen
  std::string currentMoveLine;  // its line in the move list; empty when there is none
  bool flipped = false;       // the board is shown turned around
};

struct DiagramTitle {
  std::string text;         // may still hold "%i" places, filled in the title dialog
  bool freeTitle = false;   // a "%d" template: the user edits the finished title freely
};

// The template of the settings for the screen: Title1..4 by TitleNo on the replay screen,
// Title5..6 by TitleNo2 while a position is edited (out-of-range numbers as 1).
std::string DiagramTitleTemplate(const DiagramSettings& settings, bool replayScreen);

// "%d" templates, then "%s" (the current move) and, on the replay screen, "%n".
DiagramTitle BuildDiagramTitle(const TitleRequest& request);

// The move part of a move-list line for a title: from the sixth byte, at most 20 bytes,
// "同　" as "同", a leading "▽" as "△", files and ranks mirrored when flipped. Empty
// for a line shorter than 10 bytes.
std::string TitleMoveText(std::string_view moveLine, bool flipped);

inline constexpr std::string_view kTitlePlaceholder = "%i";
bool HasTitlePlaceholder(std::string_view title);
// The title as the dialog shows it while asking for the first "%i": that "%i" as "??".
std::string TitleAskingFirstPlaceholder(std::string_view title);
std::string FillFirstTitlePlaceholder(std::string_view title, std::string_view text);

// --- title dialog -----------------------------------------------------------------------

inline constexpr std::size_t kMaxDiagramTitleBytes = 35;
inline constexpr std::size_t kMaxDiagramCommentLines = 5;
inline constexpr std::size_t kMaxDiagramCommentBytes = 150;  // lines with CR LF each

enum class TitleInputError { kNone, kBlankTitle, kTitleTooLong, kTooManyCommentLines, kCommentTooLong };

// `typed` is what the edit holds (the whole title, or the text for a "%i"); `title` the
// title it makes.
TitleInputError CheckTitleInput(std::string_view typed, std::string_view title,
                                const std::vector<std::string>& commentLines);
// The message of a failed check ("\r…"); empty for kNone.
std::string TitleInputMessage(TitleInputError error);
// The comment as stored: every line followed by CR LF.
std::string DiagramCommentText(const std::vector<std::string>& lines);

// --- labels and hands -------------------------------------------------------------------

struct DiagramLabels {
  std::string sente;
  std::string gote;  // a trailing "*": gote's pieces in hand are not listed
  bool operator==(const DiagramLabels&) const = default;
};

// The labels by TNameNo: 1 the side words, 2 the players' names, 3 the mate-problem
// texts (gote's with "*"), 4 the texts of the settings; other values as 1.
DiagramLabels MakeDiagramLabels(const DiagramSettings& settings, bool handicapGame,
                                std::string_view senteName, std::string_view goteName);

// One text per character (a double-byte character, or a single byte).
std::vector<std::string> SplitCharacters(std::string_view text);

// The pieces in hand as the cells of a column, 飛 角 金 銀 桂 香 歩, each kind followed by
// its count when two or more: "二" … "十", "十一" … in kanji (MtKoma 1, two cells above
// ten), else "２" … "９" and "10" … "18" (one cell). Empty for an empty hand.
std::vector<std::string> HandCells(const std::array<std::uint8_t, 9>& hand, int mtKoma);

// The text for an empty hand by MKDisp: 1 "なし", 2 "ナシ", 3 the custom text.
std::string EmptyHandText(const DiagramSettings& settings);

struct HandColumn {
  std::vector<std::string> label;   // one cell per character, pitched by the label font
  std::vector<std::string> pieces;  // pitched at 95 %
  bool operator==(const HandColumn&) const = default;
};

// The label's characters and then the hand's cells, or the empty-hand text; a label
// ending in "*" lists nothing after it.
HandColumn MakeHandColumn(std::string_view label, const std::array<std::uint8_t, 9>& hand,
                          const DiagramSettings& settings);

// What a diagram shows besides the board's pieces.
struct DiagramText {
  std::string title;
  HandColumn sente;
  HandColumn gote;
  std::vector<std::string> comment;
};

// KmGaiji: the side marks become the program's external characters (▲ F05A, ▽ F05B,
// ▼ F05C, △ F05D) in the title and the labels.
DiagramText MakeDiagramText(const Position& position, std::string_view title,
                            const DiagramLabels& labels, const std::vector<std::string>& comment,
                            const DiagramSettings& settings);

std::string WithExternalSideMarks(std::string_view text);

// --- pieces ---------------------------------------------------------------------------

// The character of a piece on the board; promoted lance, knight and silver are written
// as "成" over their base piece's character, which is what is returned for them.
struct DiagramPieceText {
  std::string character;
  bool promotedPair = false;
};
DiagramPieceText DiagramPieceCharacter(PieceKind kind);

// Numerals: i = 1..9 gives "９" … "１" across the top, rank r "一" … "九".
std::string FileNumeralText(int i);
std::string RankNumeralText(int rank);

// --- bitmap files -----------------------------------------------------------------------

// The first of "BANT001.bmp" … "BANT999.bmp" missing from `folder`, as a path in it;
// the folder alone when all exist.
std::string ProposedBitmapPath(const std::string& folder);
// "ﾋﾞｯﾄﾏｯﾌﾟ･ﾌｧｲﾙ(*.bmp)|*.bmp"
std::string BitmapFileFilter();
// name + "は既に存在します。" + "\r" + "上書きしますか？"
std::string BitmapOverwriteQuestion(std::string_view name);

}  // namespace sorvi
