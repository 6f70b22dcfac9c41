// The line and section readers of the KI2 and Morita move sections.
#include <algorithm>

#include "interchange/kif_reader.h"
#include "interchange/notation_reader.h"
#include "interchange/sjis_search.h"
#include "interchange/value_readers.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// A token grows two bytes at a time while it is shorter than 15 bytes, so it holds at most eight
// characters.
constexpr std::size_t kMaxTokenBytes = 16;
constexpr std::string_view kFullWidthSpace = "　";
constexpr std::size_t kCodesPerLine = 50;  // characters: ten MoveCodes

bool IsTurnMark(std::string_view s) {
  for (std::string_view m : {"▲", "△", "▼", "▽", "\xEB\xA7", "\xEB\xA5", "・"}) {
    if (s.starts_with(m)) return true;
  }
  return false;
}

// A lead byte in the last position counts as a lone byte, so a character is never read past the
// end of the line.
bool IsLead(std::string_view line, std::size_t i) {
  return IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size();
}

// The next token from offset i (advanced past it); empty at the end of the line.
std::string NextToken(std::string_view line, std::size_t& i) {
  // Skips single bytes and full-width spaces up to the first two-byte character.
  while (i < line.size() && (!IsLead(line, i) || line.substr(i, 2) == kFullWidthSpace)) {
    i += IsLead(line, i) ? 2 : 1;
  }
  std::string token;
  while (i < line.size() && IsLead(line, i) && token.size() + 1 < kMaxTokenBytes) {
    const std::string_view ch = line.substr(i, 2);
    const std::size_t chars = token.size() / 2;
    const bool always = chars == 0 || chars == 1 || (chars == 2 && IsTurnMark(token));
    if (!always && (ch == kFullWidthSpace || IsTurnMark(ch))) break;
    token.append(ch);
    i += 2;
  }
  return token;
}

bool IsMoveToken(std::string_view token) {
  if (token.size() < 4) return false;
  // npos is odd, so a miss fails the test, and so does a match at an odd offset, which would
  // straddle two digits.
  return IsTurnMark(token) || token.starts_with("同") ||
         std::string_view("１２３４５６７８９").find(token.substr(0, 2)) % 2 == 0;
}

std::string ReadKi2ResultLine(std::string_view line) {
  // "まで64手で後手の反則勝ち": after a foul or an entering-king declaration the winner
  // is not the last mover; the line names the winner.
  if (SjisContains(line, "反則勝ち") || SjisContains(line, "入玉勝ち")) {
    if (SjisContains(line, "先手の") || SjisContains(line, "下手の")) {
      return std::string("end:") + kSide1Wins;
    }
    if (SjisContains(line, "後手の") || SjisContains(line, "上手の")) {
      return std::string("end:") + kSide2Wins;
    }
    return std::string("end:") + kSideToMoveWins;
  }
  // Order matters here: any other wording with 勝ち gives end:0 before the 千日手, 持将棋 and 詰み words are
  // tried. A まで line with none of these words gives "end: ".
  if (SjisContains(line, "勝ち")) return "end:0";
  if (SjisContains(line, "千日手")) return "end:1";
  if (SjisContains(line, "持将棋")) return "end:2";
  if (SjisContains(line, "詰み")) return "end:3";
  return "end: ";
}

std::string ReadMoritaWordLine(std::string_view line) {
  // Morita lines without a turn mark end the game on these ASCII words. Any other such line yields
  // an empty string and so adds no codes.
  if (line.find("MAKE") != std::string_view::npos) return "end:0";
  if (line.find("SENNITITE") != std::string_view::npos) return "end:1";
  if (line.find("JISHOUGI") != std::string_view::npos) return "end:2";
  if (line.find("JIKANGIRE") != std::string_view::npos) return "end: ";
  if (line.find("BREAK") != std::string_view::npos) return "end: ";
  return {};
}

// Writes the collected codes fifty characters to a line, with the result before them.
void WriteCodes(const std::string& codes, char result, ConvertedGame& game) {
  // The C: line is written only for a real result, so an error or a missing result writes none.
  if (result != kNoResult && result != kErrorResult) {
    game.lines.push_back(std::string("C:") + result);
  }
  // The first chunk goes on the K: line and later chunks on lines led by two blanks, so 120
  // characters give lines of 50, 50 and 20. With no codes, only "##" is written.
  for (std::size_t at = 0; at < codes.size(); at += kCodesPerLine) {
    game.lines.push_back((at == 0 ? "K:" : "  ") + codes.substr(at, kCodesPerLine));
  }
  game.lines.push_back("##");
}

}  // namespace

std::string ReadNotationLine(std::string_view line, TextRecordFormat format, NotationState& state,
                             ConvertedGame& game) {
  if (format == TextRecordFormat::kKi2 && SjisContains(line, "まで")) {
    return ReadKi2ResultLine(line);
  }
  if (format == TextRecordFormat::kMorita && !IsTurnMark(line)) return ReadMoritaWordLine(line);
  // The last byte is never the start of a token.
  const std::string_view body = line.substr(0, line.empty() ? 0 : line.size() - 1);
  std::string text;
  std::size_t i = 0;
  while (i < body.size()) {
    const std::string token = NextToken(line.substr(0, body.size() + 1), i);
    if (token.empty()) break;
    // Tokens that do not look like moves, such as words between moves, are skipped.
    if (!IsMoveToken(token)) continue;
    text += ResolveNotationMove(token, state);
    if (format == TextRecordFormat::kMorita) {
      // The time is stored under the counter after ResolveNotationMove has advanced it, so it
      // belongs to the move just read.
      if (const std::size_t at = FindTimeField(line); at != std::string_view::npos) {
        game.times[state.moveCounter] = ReadHoursMinutesSeconds(line.substr(at, 10));
      }
    }
    if (text.find("end") != std::string::npos || text.find("ERR") != std::string::npos) break;
  }
  return text;
}

std::string ReadNotationMoves(const std::vector<std::string>& lines, std::size_t startLine,
                              TextRecordFormat format, const Position& start, ConvertedGame& game) {
  NotationState state = StartNotation(start, game.header.handicap);
  std::string codes;
  char result = kNoResult;
  // A Morita start line that still points at a diagram means no moves follow. The loop is skipped,
  // and only the result and "##" are written.
  const bool diagramOnly = format == TextRecordFormat::kMorita && startLine < lines.size() &&
                           lines[startLine].starts_with("|");
  std::size_t i = diagramOnly ? lines.size() : startLine;
  while (i < lines.size()) {
    if (lines[i].starts_with("*")) {
      // ReadCommentLines must move i past the comment lines, because the loop continues without
      // stepping. The comment is filed under the number of moves read so far.
      const std::string comment = ReadCommentLines(lines, i, format == TextRecordFormat::kMorita);
      AddComment(game, state.moveCounter, comment);
      continue;
    }
    const std::string text = ReadNotationLine(lines[i++], format, state, game);
    if (const std::size_t end = text.find("end:"); end != std::string::npos) {
      codes += text.substr(0, end);
      // The byte after "end:" is the result; when "end:" closes the text, the result is kNoResult.
      result = end + 4 < text.size() ? text[end + 4] : kNoResult;
      break;
    }
    if (const std::size_t err = text.find("ERR:"); err != std::string::npos) {
      codes += text.substr(0, err);
      result = kErrorResult;
      // The codes before the failing token are kept and written. The message is the text after
      // "ERR:", up to 100 bytes.
      game.error = text.substr(err + 4, 100);
      break;
    }
    codes += text;
  }
  game.header.result = result;
  WriteCodes(codes, result, game);
  return game.error;
}

}  // namespace sorvi
