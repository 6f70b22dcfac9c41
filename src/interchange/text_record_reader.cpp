/*
 * Imports a text record file into the database. ReadTextRecordFile loads the lines, and
 * ReadTextRecordLines picks the format (KI2 by extension, otherwise by detection) and converts it.
 * KIF, Todai, KI2 and Morita files give one game; CSA and tagged files can give several. Every
 * game goes through StoreConvertedGame, which builds the game into the caller's TKifData, builds
 * its index records and stores it. Problems, stored counts, lost comments and replaced characters
 * gather in the FileImportResult.
 */
#include "interchange/text_record_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "interchange/csa_reader.h"
#include "interchange/format_detect.h"
#include "interchange/game_builder.h"
#include "interchange/kif_reader.h"
#include "interchange/notation_headers.h"
#include "interchange/notation_reader.h"
#include "interchange/tagged_reader.h"
#include "interchange/value_readers.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Only .ki2 and .ki2u, in any case, force KI2; every other file is detected from its lines.
bool HasKi2Extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == ".KI2" || ext == ".KI2U";
}

// Callers pass 0 for the game when a problem concerns the whole file, and 0 for the line except
// for tagged games.
void Note(FileImportResult& result, const std::string& path, int gameInFile, int line,
          const std::string& message) {
  result.problems.push_back({path, gameInFile, line, message});
}

// KI2 and Morita: headers, then the moves resolved against the handicap's start position.
ConvertedGame ConvertNotation(std::vector<std::string>& lines, TextRecordFormat format,
                              const std::string& now) {
  ConvertedGame converted;
  // The index the header reader returns is where ReadNotationMoves starts reading moves.
  const std::size_t start = format == TextRecordFormat::kKi2
                                ? ConvertKi2Header(lines, now, converted)
                                : ConvertMoritaHeader(lines, now, converted);
  Position position;
  // The position must match the handicap before any move is resolved, since each move is read
  // against it.
  position.SetUpStandard(converted.header.handicap);
  position.RebuildBoard();
  ReadNotationMoves(lines, start, format, position, converted);
  return converted;
}

int ReadTaggedLines(std::vector<std::string>&& lines, const std::string& path,
                    const ImportTarget& target, TKifData& game, UserMessages& messages,
                    FileImportResult& result, const std::string& now) {
  int stored = 0;
  int number = 0;
  for (TaggedGameLines& block : SplitTaggedGames(std::move(lines))) {
    ++number;
    const ConvertedGame converted = ParseTaggedGame(std::move(block.lines), now);
    // Problems added from here on belong to this game, so on failure they get its "#:" line,
    // 1-based.
    const std::size_t before = result.problems.size();
    if (StoreConvertedGame(converted, path, number, target, game, messages, result)) {
      ++stored;
      continue;
    }
    for (std::size_t k = before; k < result.problems.size(); ++k) {
      result.problems[k].line = static_cast<int>(block.firstLine) + 1;
    }
    // The message is numbered one past the games stored so far and names both players.
    messages.Show(MessageKind::kInformation, "棋譜変換エラー！No." + std::to_string(stored + 1) +
                                                 "\r\r" + converted.header.sente + " x " +
                                                 converted.header.gote);
  }
  return stored;
}

// A CSA file may hold several games; each is stored or reported on its own.
int StoreCsaGames(const std::vector<std::string>& lines, const std::string& path,
                  const ImportTarget& target, TKifData& game, UserMessages& messages,
                  FileImportResult& result, const std::string& now) {
  int stored = 0;
  int number = 0;
  for (const ConvertedGame& converted : ConvertCsa(lines, now)) {
    ++number;
    if (StoreConvertedGame(converted, path, number, target, game, messages, result)) ++stored;
  }
  if (number == 0) Note(result, path, 0, 0, "CSA形式の棋譜がありません。");
  return stored;
}

}  // namespace

bool StoreConvertedGame(const ConvertedGame& converted, const std::string& path, int gameInFile,
                        const ImportTarget& target, TKifData& game, UserMessages& messages,
                        FileImportResult& result) {
  // A conversion error ends this game before the record is touched.
  if (!converted.error.empty()) {
    Note(result, path, gameInFile, 0, converted.error);
    return false;
  }
  // The shared record is reset for this game's handicap before it is built.
  ResetGameForHandicap(game, converted.header.handicap);
  int failedMove = 0;
  int codesRead = 0;
  if (!BuildGameFromConverted(converted, game, &failedMove, &codesRead)) {
    Note(result, path, gameInFile, 0,
         failedMove == 0 ? std::string("指し手の符号が正しくありません。")
                         : std::to_string(failedMove) + "手目の指し手が再生できません。");
    return false;
  }
  IndexRecord index;
  PlusIndexRecord plus;
  BuildIndexRecords(converted.header, game, target.tables, index, plus, codesRead);
  // index.result is a number, and adding it to '0' gives its digit, so 3 becomes '3'.
  game.result = static_cast<char>('0' + index.result);
  // Comments of moves dropped at the record's limit go with them.
  std::map<int, std::string> comments;
  const int last = LastKeptEntry(codesRead, game);
  for (const auto& [entry, text] : converted.comments) {
    if (entry <= last) comments.emplace(entry, text);
  }
  const StoreOutcome outcome = StoreImportedGame(target, game, comments, index, plus, messages);
  // Lost comments are counted even when storing then fails.
  result.commentsLost += outcome.commentsLost;
  if (!outcome.stored) {
    Note(result, path, gameInFile, 0, "データベースに保存できませんでした。");
    return false;
  }
  return true;
}

int ReadTextRecordLines(std::vector<std::string> lines, bool isKi2, const std::string& path,
                        const ImportTarget& target, TKifData& game, UserMessages& messages,
                        FileImportResult& result, const std::string& now) {
  const TextRecordFormat format = isKi2 ? TextRecordFormat::kKi2 : DetectTextFormat(lines);
  ConvertedGame converted;
  switch (format) {
    case TextRecordFormat::kKif:
    case TextRecordFormat::kTodai:
      converted = ConvertKif(lines, now);
      break;
    case TextRecordFormat::kKi2:
    case TextRecordFormat::kMorita:
      converted = ConvertNotation(lines, format, now);
      break;
    case TextRecordFormat::kCsa: {
      // The CSA and tagged readers store their own games, and their counts are added here; the
      // single-game formats fall through to be stored below as game 1.
      const int n = StoreCsaGames(lines, path, target, game, messages, result, now);
      result.gamesStored += n;
      return n;
    }
    case TextRecordFormat::kTagged: {
      const int n = ReadTaggedLines(std::move(lines), path, target, game, messages, result, now);
      result.gamesStored += n;
      return n;
    }
    default:
      Note(result, path, 0, 0, "棋譜の形式が認識できません。");
      return 0;
  }
  if (!StoreConvertedGame(converted, path, 1, target, game, messages, result)) return 0;
  ++result.gamesStored;
  return 1;
}

int ReadTextRecordFile(const std::string& path, const ImportTarget& target, TKifData& game,
                       UserMessages& messages, FileImportResult& result, const std::string& now) {
  std::optional<TextLines> text = LoadTextLines(path);
  if (!text) {
    Note(result, path, 0, 0, "ファイルが読めません。");
    return 0;
  }
  // Replaced characters are counted as soon as the file is read, whether or not any game is
  // stored.
  result.replacedChars += text->replacedChars;
  // An empty now is replaced once here by the current date and time, so every game of the file
  // gets the same value.
  return ReadTextRecordLines(std::move(text->lines), HasKi2Extension(path), path, target, game,
                             messages, result, now.empty() ? CurrentDateTimeText() : now);
}

}  // namespace sorvi
