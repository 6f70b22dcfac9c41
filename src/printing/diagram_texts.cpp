/*
 * Builds the Shift-JIS texts of a diagram: the title from a template with %s and %n filled in, the
 * side labels, the hand columns split into one-character cells, the piece and numeral characters,
 * and the messages of the title and bitmap-file dialogs. Characters are walked with IsLeadByte, so
 * splitting, searching and mirroring never cut a two-byte character apart. kFullWidthDigits and
 * kRankKanji each hold nine two-byte characters, and n is found at byte (n-1)*2.
 */
#include "printing/diagram_texts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kCharBytes = 2;
constexpr char kFullWidthDigits[] = "１２３４５６７８９";
constexpr char kRankKanji[] = "一二三四五六七八九";
// Used in place of any template that contains %d.
constexpr char kFreeTitle[] = "【第１図は%sまで】";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Searching resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The byte offset of `what` at a character boundary of `text`, or npos.
std::size_t FindCharacter(std::string_view text, std::string_view what) {
  // Steps whole characters, so a match never starts on the second byte of a two-byte character.
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, what.size()) == what) return i;
    i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

// n (1..9) for a double-byte character of one of the two 9-character tables, else 0.
int DigitIn(const char* table, std::string_view character) {
  for (int n = 1; n <= 9; ++n) {
    if (character == std::string_view(table + (n - 1) * kCharBytes, kCharBytes)) return n;
  }
  return 0;
}

std::string DigitOf(const char* table, int n) {
  return std::string(table + (n - 1) * kCharBytes, kCharBytes);
}

// 10-n swaps 1 and 9, 2 and 8, and so on, with 5 unchanged, turning a move's squares round for a
// flipped board.
std::string MirrorFilesAndRanks(std::string_view text) {
  std::string out;
  for (const std::string& c : SplitCharacters(text)) {
    if (const int file = DigitIn(kFullWidthDigits, c)) {
      out += DigitOf(kFullWidthDigits, 10 - file);
    } else if (const int rank = DigitIn(kRankKanji, c)) {
      out += DigitOf(kRankKanji, 10 - rank);
    } else {
      out += c;
    }
  }
  return out;
}

std::string KanjiCount(int n) {
  if (n <= 9) return DigitOf(kRankKanji, n);
  // From 10 on, the tens are written as "十" plus the kanji of n%10: 12 gives "十二".
  return "十" + (n % 10 == 0 ? std::string() : DigitOf(kRankKanji, n % 10));
}

std::string DigitCount(int n) {
  // From 10 on, plain digits are used: 12 gives "12".
  if (n <= 9) return DigitOf(kFullWidthDigits, n);
  return std::to_string(n);
}

bool Blank(std::string_view text) { return TrimFullWidth(text).empty(); }

}  // namespace

// --- title ------------------------------------------------------------------------------

std::string DiagramTitleTemplate(const DiagramSettings& settings, bool replayScreen) {
  if (replayScreen) {
    // The replay screen picks titles[0..3] by titleNo, with out-of-range values taken as 1; the
    // other screen picks titles[4] or titles[5].
    const int n = settings.titleNo >= 1 && settings.titleNo <= 4 ? settings.titleNo : 1;
    return settings.titles[static_cast<std::size_t>(n - 1)];
  }
  const int n = settings.titleNo2 == 2 ? 2 : 1;
  return settings.titles[static_cast<std::size_t>(4 + n - 1)];
}

std::string TitleMoveText(std::string_view moveLine, bool flipped) {
  // Lines under 10 bytes give no text; otherwise up to 20 bytes from byte 5 are taken, dropping
  // the last byte when it would split a character.
  if (moveLine.size() < 10) return {};
  std::string_view part = moveLine.substr(5, 20);
  if (!EndsOnCharBoundary(part, part.size())) part.remove_suffix(1);
  std::string text(part);
  if (const std::size_t at = FindCharacter(text, "同　"); at != std::string::npos) {
    // Removes the two-byte space after "同".
    text.erase(at + kCharBytes, kCharBytes);
  }
  if (text.starts_with("▽")) text.replace(0, kCharBytes, "△");
  return flipped ? MirrorFilesAndRanks(text) : text;
}

DiagramTitle BuildDiagramTitle(const TitleRequest& request) {
  DiagramTitle title{request.templateText, false};
  // Any %d replaces the whole template with kFreeTitle and marks the title as free.
  if (title.text.find("%d") != std::string::npos) {
    title.text = kFreeTitle;
    title.freeTitle = true;
  }
  ReplaceAll(title.text, "%s", TitleMoveText(request.currentMoveLine, request.flipped));
  if (request.replayScreen) {
    // %n is filled only on the replay screen; a negative move number leaves it empty.
    ReplaceAll(title.text, "%n",
               request.moveNumber >= 0 ? std::to_string(request.moveNumber) : std::string());
  }
  return title;
}

bool HasTitlePlaceholder(std::string_view title) {
  return title.find(kTitlePlaceholder) != std::string_view::npos;
}

std::string TitleAskingFirstPlaceholder(std::string_view title) {
  return FillFirstTitlePlaceholder(title, "??");
}

std::string FillFirstTitlePlaceholder(std::string_view title, std::string_view text) {
  std::string out(title);
  // Only the first placeholder is replaced.
  if (const std::size_t at = out.find(kTitlePlaceholder); at != std::string::npos) {
    out.replace(at, kTitlePlaceholder.size(), text);
  }
  return out;
}

// --- title dialog -----------------------------------------------------------------------

TitleInputError CheckTitleInput(std::string_view typed, std::string_view title,
                                const std::vector<std::string>& commentLines) {
  // Checks run in this order and only the first failure is reported; `typed` is tested for
  // blankness while `title` is tested for length.
  if (Blank(typed)) return TitleInputError::kBlankTitle;
  if (title.size() > kMaxDiagramTitleBytes) return TitleInputError::kTitleTooLong;
  if (commentLines.size() > kMaxDiagramCommentLines) return TitleInputError::kTooManyCommentLines;
  if (DiagramCommentText(commentLines).size() > kMaxDiagramCommentBytes) {
    return TitleInputError::kCommentTooLong;
  }
  return TitleInputError::kNone;
}

std::string TitleInputMessage(TitleInputError error) {
  switch (error) {
    case TitleInputError::kBlankTitle:
      return "\rタイトルを入力して下さい！";
    case TitleInputError::kTitleTooLong:
      return "\rタイトルの文字数が多すぎます！";
    case TitleInputError::kTooManyCommentLines:
      return "\rコメントは５行以内で入力して下さい！";
    case TitleInputError::kCommentTooLong:
      return "\rコメントは全角７０文字以内で入力して下さい。";
    case TitleInputError::kNone:
      break;
  }
  return {};
}

std::string DiagramCommentText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets CR LF, the last included, so five lines add 10 bytes toward the comment limit.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// --- labels and hands -------------------------------------------------------------------

DiagramLabels MakeDiagramLabels(const DiagramSettings& settings, bool handicapGame,
                                std::string_view senteName, std::string_view goteName) {
  // Mode 2 uses the trimmed player names, 3 the settings' names with a '*' on gote's that
  // MakeHandColumn reads as "no hand", 4 the other settings' names; any other mode uses fixed
  // names that depend on a handicap game.
  switch (settings.tNameNo) {
    case 2:
      return {"▲" + TrimFullWidth(senteName), "△" + TrimFullWidth(goteName)};
    case 3:
      return {settings.mNameS, settings.mNameG + "*"};
    case 4:
      return {"▲" + settings.tNameS, "△" + settings.tNameG};
    default:
      return handicapGame ? DiagramLabels{"▲下手", "△上手"} : DiagramLabels{"▲先手", "△後手"};
  }
}

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n =
        IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> HandCells(const std::array<std::uint8_t, 9>& hand, int mtKoma) {
  struct Kind {
    HandKind hand;
    const char* name;
  };
  static constexpr std::array<Kind, 7> kOrder{{{hand::kRook, "飛"},
                                               {hand::kBishop, "角"},
                                               {hand::kGold, "金"},
                                               {hand::kSilver, "銀"},
                                               {hand::kKnight, "桂"},
                                               {hand::kLance, "香"},
                                               {hand::kPawn, "歩"}}};
  std::vector<std::string> cells;
  for (const Kind& k : kOrder) {
    // A count of 1 shows the name alone; larger counts follow it: 3 pawns give "歩", "三", and 12
    // pawns with mtKoma 2 give "歩", "12".
    const int count = hand[k.hand];
    if (count == 0) continue;
    cells.emplace_back(k.name);
    if (count < 2) continue;
    if (mtKoma == 2) {
      cells.push_back(DigitCount(count));
    } else {
      for (std::string& c : SplitCharacters(KanjiCount(count))) cells.push_back(std::move(c));
    }
  }
  return cells;
}

std::string EmptyHandText(const DiagramSettings& settings) {
  switch (settings.mkDisp) {
    case 2:
      return "ナシ";
    case 3:
      return settings.mkChar;
    default:
      return "なし";
  }
}

HandColumn MakeHandColumn(std::string_view label, const std::array<std::uint8_t, 9>& hand,
                          const DiagramSettings& settings) {
  HandColumn column;
  // A label ending in '*' gives the label cells only, with no pieces and no empty-hand text.
  if (label.ends_with('*')) {
    label.remove_suffix(1);
    column.label = SplitCharacters(label);
    return column;
  }
  column.label = SplitCharacters(label);
  column.pieces = HandCells(hand, settings.mtKoma);
  // An empty hand shows the empty-hand text, one cell per character.
  if (column.pieces.empty()) column.pieces = SplitCharacters(EmptyHandText(settings));
  return column;
}

std::string WithExternalSideMarks(std::string_view text) {
  static constexpr std::array<std::pair<const char*, const char*>, 4> kMarks{
      {{"▲", "\xF0\x5A"}, {"▽", "\xF0\x5B"}, {"▼", "\xF0\x5C"}, {"△", "\xF0\x5D"}}};
  std::string out;
  for (const std::string& c : SplitCharacters(text)) {
    const auto mark = std::find_if(kMarks.begin(), kMarks.end(),
                                   [&](const auto& m) { return c == m.first; });
    // Each of the four marks is replaced by its two-byte code from kMarks; every other character
    // passes unchanged.
    out += mark == kMarks.end() ? c : std::string(mark->second);
  }
  return out;
}

DiagramText MakeDiagramText(const Position& position, std::string_view title,
                            const DiagramLabels& labels, const std::vector<std::string>& comment,
                            const DiagramSettings& settings) {
  const auto marks = [&](std::string_view text) {
    // Only the title and the labels get the replacement; the comment stays as given.
    return settings.kmGaiji ? WithExternalSideMarks(text) : std::string(text);
  };
  DiagramText text;
  text.title = marks(title);
  text.sente = MakeHandColumn(marks(labels.sente), position.senteHand, settings);
  text.gote = MakeHandColumn(marks(labels.gote), position.goteHand, settings);
  text.comment = comment;
  return text;
}

// --- pieces ---------------------------------------------------------------------------

DiagramPieceText DiagramPieceCharacter(PieceKind kind) {
  static constexpr std::array<const char*, 15> kNames{
      "", "歩", "と", "香", "香", "桂", "桂", "銀", "銀", "金", "角", "馬", "飛", "竜", "玉"};
  const PieceKind base = BaseKind(kind);
  if (!IsValidKind(kind)) return {};
  // For the three promoted kinds `pair` is set and the name comes from the table entry of the base
  // kind.
  const bool pair = base == kind::kProLance || base == kind::kProKnight || base == kind::kProSilver;
  return {kNames[base], pair};
}

// i is clamped to 1..9 and counted from the left, so i = 1 gives "９".
std::string FileNumeralText(int i) { return DigitOf(kFullWidthDigits, 10 - std::clamp(i, 1, 9)); }
std::string RankNumeralText(int rank) { return DigitOf(kRankKanji, std::clamp(rank, 1, 9)); }

// --- bitmap files -----------------------------------------------------------------------

std::string ProposedBitmapPath(const std::string& folder) {
  namespace fs = std::filesystem;
  for (int n = 1; n <= 999; ++n) {
    // Tries BANT001.bmp up to BANT999.bmp in the folder.
    const fs::path path = fs::path(folder) / ("BANT" + ZeroPad(n, 3) + ".bmp");
    std::error_code ec;
    // With an error code passed, exists returns false on error, so a path that cannot be checked
    // counts as free.
    if (!fs::exists(path, ec)) return path.string();
  }
  return folder;
}

std::string BitmapFileFilter() { return "ﾋﾞｯﾄﾏｯﾌﾟ･ﾌｧｲﾙ(*.bmp)|*.bmp"; }

std::string BitmapOverwriteQuestion(std::string_view name) {
  return std::string(name) + "は既に存在します。" + "\r" + "上書きしますか？";
}

}  // namespace sorvi
