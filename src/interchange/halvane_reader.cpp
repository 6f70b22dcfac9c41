/*
 * Turns one Halvane game's header and move records into a ConvertedGame of text move lines and
 * numbered comments, then plays and stores it in the open database. ReadHalvaneData drives the
 * import: it checks the files and loads the name and comment tables once. For each game k it reads
 * the k-th record of kifu.dat and kifu.kif, converts them with ConvertHalvaneGame and stores the
 * result with StoreHalvaneGame. Openings, tournaments and results depend on the collection's
 * edition, so the collection must be loaded before converting.
 */
#include "interchange/halvane_reader.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "database/database_files.h"
#include "interchange/game_builder.h"
#include "interchange/sjis_search.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// The tournament numbers 1..30 of the collection and this program's names for them.
constexpr std::array<const char*, 30> kHalvaneTournamentList = {
    "01,名人戦",       "02,順位戦",       "03,王将戦",
    "04,王位戦",       "05,竜王戦",       "06,棋聖戦",
    "07,棋王戦",       "08,王座戦",       "09,全日プロ",
    "10,ＮＨＫ杯",     "11,新人王戦",     "12,早指戦",
    "13,早指新鋭戦",   "14,日本シリーズ", "15,勝ち抜き戦",
    "16,銀河戦",       "17,女流名人戦",   "18,女流王将戦",
    "19,女流王位戦",   "20,倉敷藤花",     "21,レディースオープン",
    "22,鹿島杯",       "23,２３",         "24,達人戦",
    "25,その他の棋戦", "26,十段戦",       "27,名将戦",
    "28,連盟杯戦",     "29,天王戦",       "30,若獅子戦",
};

using Rule = std::pair<const char*, const char*>;  // (Halvane name part, our name)

constexpr Rule kEdition3Rules[] = {
    {"三間飛車", "三間飛車"}, {"中飛車", "中飛車"},   {"向飛車", "向飛車"},
    {"相振飛車", "相振飛車"}, {"金無双", "相振飛車"}, {"陽動振飛車", "その他の戦型"},
};
// 角換わり comes last so that 角換わり腰掛け銀 and 角換わり拒否型, which both contain it, are matched first.
constexpr Rule kEdition4Rules[] = {
    {"横歩取り", "横歩取り"},           {"相掛かり", "相掛かり"},
    {"ひねり飛車", "ひねり飛車"},       {"角換わり腰掛け銀", "角交換腰掛銀"},
    {"角換わり拒否型", "その他の戦型"}, {"角換わり", "角交換その他"},
};
// Used for edition 7 and for any edition number outside 1..6.
constexpr Rule kEdition7Rules[] = {
    {"三間飛車", "三間飛車"},
    {"中飛車", "中飛車"},
    {"向飛車", "向飛車"},
    {"相振り飛車", "相振飛車"},
    {"陽動振り飛車", "その他の戦型"},
    {"横歩取り", "横歩取り"},
    {"ひねり飛車", "ひねり飛車"},
    {"相掛かり", "相掛かり"},
    {"角換わり腰掛け銀", "角交換腰掛銀"},
    {"角換わり拒否型", "その他の戦型"},
    {"角換わり", "角交換その他"},
};

// The first rule whose part the name contains, in the order written.
template <std::size_t N>
std::string FirstContained(const Rule (&rules)[N], std::string_view name) {
  for (const Rule& r : rules) {
    if (SjisContains(name, r.first)) return r.second;
  }
  return {};
}

// A digit 1..9 of a square, or '0' when the square is not one.
std::string SquareDigits(int square) {
  // Square 76 (rank 7, file 6) gives "67", with the file digit first; a value outside 11..99 or
  // with file 0 gives "00".
  if (square < 11 || square > 99 || square % 10 == 0) return "00";
  return {static_cast<char>('0' + square % 10), static_cast<char>('0' + square / 10)};
}

// Number n is entry n - 1, so 0 and numbers past the list give an empty name.
std::string Name(const std::vector<std::string>& names, int number) {
  return number >= 1 && number <= static_cast<int>(names.size()) ? names[number - 1]
                                                                 : std::string();
}

std::string Comment(const HalvaneCollection& collection, std::uint32_t key) {
  if (key == 0) return {};
  const auto it = collection.comments.find(key);
  return it == collection.comments.end() ? std::string() : it->second;
}

std::string DateText(std::int32_t date) {
  // Only the range is checked: 19981218 gives 1998/12/18, while 0 or a negative date gives empty
  // text.
  if (date < 1 || date > 99991231) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", static_cast<int>(date / 10000),
                static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
  return text;
}

template <std::size_t N>
bool ReadRecord(RecordFile& file, std::uint64_t k, std::array<std::uint8_t, N>& bytes) {
  // Record k starts at byte (k - 1) * N, so k must be at least 1. The result is true only when
  // ReadAt reports all N bytes, so a short final record fails.
  return file.ReadAt((k - 1) * N, bytes) == N;
}

}  // namespace

std::string HalvaneMoveCode(int origin, int destination) {
  std::string code;
  // Origin above 10 is a board square. Origins 1..8 are dropped pieces, written as '0' then 9 -
  // origin, so origin 1 gives "08" and 8 gives "01"; any other origin gives "00".
  if (origin > 10) {
    code = SquareDigits(origin);
  } else {
    code = {'0', origin >= 1 && origin <= 8 ? static_cast<char>('0' + 9 - origin) : '0'};
  }
  // The sign only marks promotion: origin 77 with destination -23 gives "7732+", and piece 8
  // dropped on 55 gives "0155 ".
  code += SquareDigits(std::abs(destination));
  code += destination < 0 ? '+' : ' ';
  return code;
}

std::string MapHalvaneOpening(int edition, std::string_view name) {
  if (name.empty()) return {};
  switch (edition) {
    case 1:
      // Editions 1, 2, 5 and 6 compare whole names only; any name other than the listed exceptions
      // gets that edition's single fallback name.
      return name == "その他" ? "向飛車" : "四間飛車";
    case 2:
      return name == "その他" || name == "右玉" ? "その他の戦型" : "矢倉";
    case 3:
      return FirstContained(kEdition3Rules, name);
    case 4:
      return FirstContained(kEdition4Rules, name);
    case 5:
      return "四間飛車";
    case 6:
      return name == "右玉" ? "その他の戦型" : "矢倉";
    default:
      return FirstContained(kEdition7Rules, name);
  }
}

std::string HalvaneTournamentName(int edition, int number) {
  // In editions 2 and 3, numbers 16 and 17 move up by one, so edition 2's number 16 reads entry
  // 17, 女流名人戦.
  if ((edition == 2 || edition == 3) && (number == 16 || number == 17)) ++number;
  if (number < 1 || number > static_cast<int>(kHalvaneTournamentList.size())) return {};
  // Each entry starts with two digits and a comma, and substr(3) keeps only the name.
  return std::string(kHalvaneTournamentList[number - 1]).substr(3);
}

ConvertedGame ConvertHalvaneGame(const HalvaneCollection& collection,
                                 const HalvaneHeaderRecord& header,
                                 const HalvaneMoveRecord& moves) {
  ConvertedGame game;
  ReaderHeader& h = game.header;
  h.sente = Name(collection.players, header.sentePlayer);
  h.gote = Name(collection.players, header.gotePlayer);
  h.opening = MapHalvaneOpening(collection.edition, Name(collection.openings, header.opening));
  h.tournament = HalvaneTournamentName(collection.edition, header.tournament);
  h.start = DateText(header.date);
  // The result digit is kept only from edition 3 on and only for 1..4; anything else becomes '0'.
  h.result = collection.edition >= 3 && header.result >= 1 && header.result <= 4
                 ? static_cast<char>('0' + header.result)
                 : '0';
  int count = 0;
  for (const HalvaneMoveEntry& e : moves) {
    if (e.destination == 0) break;
    const std::string code = HalvaneMoveCode(e.origin, e.destination);
    // Only the first move line carries the "K:" prefix; later lines are indented by two spaces.
    game.lines.push_back((count == 0 ? "K:" : "  ") + code);
    ++count;
    const std::string text = Comment(collection, e.commentKey);
    // Comments are keyed by the move number after counting, so the first move's comment is at 1.
    if (!text.empty()) game.comments[count] = text;
  }
  const std::string end = Comment(collection, header.endCommentKey);
  // The end-of-game comment goes one past the last move: after 3 moves it is at 4, and with no
  // moves it is at 1.
  if (!end.empty()) game.comments[count + 1] = end;
  return game;
}

std::optional<ConvertedGame> ReadHalvaneGame(const HalvaneCollection& collection,
                                             const HalvanePaths& paths, std::uint64_t k) {
  // Both files are opened for this one game, whereas ReadHalvaneData opens them once for all
  // games.
  std::optional<RecordFile> dat = RecordFile::Open(paths.kifuDat, RecordFile::Access::kRead);
  std::optional<RecordFile> kif = RecordFile::Open(paths.kifuKif, RecordFile::Access::kRead);
  std::array<std::uint8_t, kHalvaneHeaderSize> header{};
  std::array<std::uint8_t, kHalvaneMoveRecordSize> moves{};
  if (k < 1 || !dat || !kif || !ReadRecord(*dat, k, header) || !ReadRecord(*kif, k, moves)) {
    return std::nullopt;
  }
  return ConvertHalvaneGame(collection, ParseHalvaneHeader(header), ParseHalvaneMoveRecord(moves));
}

bool StoreHalvaneGame(const ConvertedGame& converted, const std::string& path, int gameNumber,
                      const ImportTarget& target, TKifData& game, UserMessages& messages,
                      FileImportResult& result) {
  ResetGameForHandicap(game, '0');
  int failedMove = 0;
  // failedMove receives the number of the move that could not be played, and it is used in the
  // problem text.
  if (!BuildGameFromConverted(converted, game, &failedMove)) {
    result.problems.push_back(
        {path, gameNumber, 0, std::to_string(failedMove) + "手目の指し手が再生できません。"});
    return false;
  }
  IndexRecord index;
  PlusIndexRecord plus;
  BuildIndexRecords(converted.header, game, target.tables, index, plus);
  const char r = converted.header.result;
  // BuildIndexRecords runs first; then the header's result digit overrides the index result and is
  // copied into the plus record and the game record, so all three agree.
  index.result = r >= '1' && r <= '4' ? static_cast<std::uint16_t>(r - '0') : 0;
  plus.result = static_cast<std::uint8_t>(index.result);
  game.result = static_cast<char>('0' + index.result);
  const StoreOutcome outcome =
      StoreImportedGame(target, game, converted.comments, index, plus, messages);
  result.commentsLost += outcome.commentsLost;
  if (!outcome.stored) {
    result.problems.push_back({path, gameNumber, 0, "データベースに保存できませんでした。"});
    return false;
  }
  return true;
}

int ReadHalvaneData(const std::string& kifuKifPath, const ImportTarget& target, TKifData& game,
                    UserMessages& messages, Progress& progress, FileImportResult& result) {
  const std::optional<HalvanePaths> paths = FindHalvaneFiles(kifuKifPath);
  std::optional<RecordFile> dat, kif;
  if (paths) {
    dat = RecordFile::Open(paths->kifuDat, RecordFile::Access::kRead);
    kif = RecordFile::Open(paths->kifuKif, RecordFile::Access::kRead);
  }
  // When the files are missing, both optionals stay empty, so this single check covers a missing
  // collection and a file that will not open.
  if (!dat || !kif) {
    result.problems.push_back({kifuKifPath, 0, 0, "ファイルが読めません。"});
    return 0;
  }
  game.ClearMoves();
  const HalvaneCollection collection = LoadHalvaneCollection(*paths);
  const std::uint64_t count = dat->RecordCount(kHalvaneHeaderSize);
  // An empty kifu.dat is noted as a problem, the loop then runs no times, and 0 is returned.
  if (count == 0) result.problems.push_back({kifuKifPath, 0, 0, "棋譜がありません。"});
  const std::string name = Utf8ToSjisLossy(std::filesystem::path(kifuKifPath).filename().string());
  int stored = 0;
  // Cancellation is checked before each game, and games stored so far stay stored and counted.
  for (std::uint64_t k = 1; k <= count && !progress.Cancelled(); ++k) {
    char label[32];
    std::snprintf(label, sizeof label, "%5llu: ", static_cast<unsigned long long>(k));
    progress.Report(label + name, static_cast<long>(k));
    std::array<std::uint8_t, kHalvaneHeaderSize> header{};
    std::array<std::uint8_t, kHalvaneMoveRecordSize> moves{};
    const int number = static_cast<int>(k);
    // A record that cannot be read whole ends the loop, not just this game.
    if (!ReadRecord(*dat, k, header) || !ReadRecord(*kif, k, moves)) {
      result.problems.push_back({kifuKifPath, number, 0, "ファイルが読めません。"});
      break;
    }
    const ConvertedGame converted =
        ConvertHalvaneGame(collection, ParseHalvaneHeader(header), ParseHalvaneMoveRecord(moves));
    if (StoreHalvaneGame(converted, kifuKifPath, number, target, game, messages, result)) {
      ++stored;
      continue;
    }
    // The number shown is stored + 1, not k. If games 1 and 2 are stored and game 3 fails, it
    // shows No.3; if game 1 fails it shows No.1, and a failing game 2 also shows No.1.
    messages.Show(MessageKind::kInformation, "棋譜変換エラー！No." + std::to_string(stored + 1) +
                                                 "\r\r" + converted.header.sente + " x " +
                                                 converted.header.gote);
  }
  result.gamesStored += stored;
  return stored;
}

}  // namespace sorvi
