/*
 * Builds the game information dialog's choice lists from the master tables and applies its OK to
 * index and extended records. Most lists open with one head item of code 0, worded differently for
 * a single game and for a batch. OK then resolves each player side to a number or a stored name.
 * It also hands the typed names and the tournament name on to the detailed dialog, and writes a
 * batch's nonzero words into each marked record.
 */
#include "listsearch/game_info.h"

#include "database/text_field.h"
#include "model/pieces.h"
#include "model/text_helpers.h"

namespace sorvi {

const char kNoChoice[] = "指定なし";
const char kNameTooLongMessage[] = "\r棋士名は全角７文字以内で入力して下さい。";
const char kBadGameDateMessage[] = "\r対局日が正しくありません！";
const char kBatchChangeQuestion[] = "棋譜情報を一括変更します。\r\rよろしいですか？";
const char kChooseBatchGamesMessage[] = "\r一括変更する棋譜を選択してください！";
const char kSaveGameInfoQuestion[] = "\r棋譜情報を保存してよろしいですか？";
const char kGameInfoSavedMessage[] = "\r棋譜情報を保存しました！";

namespace {

constexpr char kNoChange[] = "変更なし";
constexpr std::size_t kListedNameBytes = 14;

// A one-item list holding only the head, with code 0.
std::vector<SearchChoice> WithHead(bool batch) { return {{batch ? kNoChange : kNoChoice, 0}}; }

// The search dialog's lists of the same table, with the batch head in front.
std::vector<SearchChoice> Reheaded(std::vector<SearchChoice> choices, bool batch) {
  // Only the first item's text is replaced; its code is kept.
  if (!choices.empty()) choices.front().text = WithHead(batch).front().text;
  return choices;
}

}  // namespace

GameInfoChoices MakeGameInfoChoices(const MasterTables& masters, bool batch) {
  GameInfoChoices c;
  c.players = WithHead(batch);
  for (const std::string& line : masters.players.pickList) {
    const std::string kanji = PickLineKanji(line);
    // Each kanji name is cut to 14 bytes by CutLength, then trimmed.
    const std::string shown = Trim(std::string_view(kanji).substr(0, CutLength(kanji, kListedNameBytes)));
    c.players.push_back({shown, PickLineNumber(line)});
  }
  c.tournaments = Reheaded(TournamentChoices(masters.tournaments), batch);
  c.openings = Reheaded(OpeningChoices(masters.openings), batch);
  c.gameNumbers = WithHead(batch);
  for (int k = 1; k <= (batch ? 9 : 99); ++k) c.gameNumbers.push_back({std::to_string(k), k});
  // The search's list (指定なし, then result k as code k + 1) with the codes themselves.
  if (batch) c.results = WithHead(true);
  for (const SearchChoice& r : ResultChoices()) {
    const int code = r.code - 1;
    // Example: search code 1 becomes code 0. A single game keeps it, but a batch drops it because
    // batch codes must be at least 1, so a batch never writes result 0.
    if (code >= (batch ? 1 : 0)) c.results.push_back({r.text, code});
  }
  for (int index = 0; index < kHandicapCount; ++index) {
    c.handicaps.push_back({HandicapName(index), index});
  }
  return c;
}

std::vector<SearchChoice> GameInfoSubTournaments(const TournamentTable& tournaments, int code,
                                                 bool batch) {
  return Reheaded(SubTournamentChoices(tournaments, code), batch);
}

std::vector<std::string> GameInfoRowLabels(bool batch, int handicapIndex) {
  // A batch always uses 先手/後手 labels; a single game does so only for handicap index 0.
  const bool even = batch || handicapIndex == 0;
  std::vector<std::string> labels = {even ? "１．先手" : "１．下手", even ? "２．後手" : "２．上手",
                                     "３．棋戦名", "４．局", "５．戦型"};
  if (batch) {
    labels.push_back("６．勝敗");
  } else {
    labels.insert(labels.end(), {"６．対局日", "７．手合い", "８．勝敗"});
  }
  return labels;
}

bool TypedNameFits(std::string_view text) { return TrimView(text).size() <= kListedNameBytes; }

int ResolvePlayerField(const PlayerTable& players, int chosenNumber, std::string_view text,
                       std::array<char, 14>& nameField) {
  // A chosen list item wins over any typed text.
  if (chosenNumber != 0) return chosenNumber;
  const std::string_view typed = TrimView(text);
  if (typed == kNoChoice) {
    nameField.fill(0);
    return 0;
  }
  // Spaces are removed before the name lookup. A match returns its number and leaves nameField as
  // it was.
  if (const int number = PlayerNumberByName(players, RemoveSpaces(typed)); number != 0) {
    return number;
  }
  // The field is cleared first, so bytes after the stored text are NUL.
  nameField.fill(0);
  TextToField(typed, nameField);
  return 0;
}

void PrepareDetailHandOver(std::string_view senteText, std::string_view goteText,
                           const TournamentTable& tournaments, int tournamentCode,
                           PlusIndexRecord& plus) {
  auto handOver = [](std::string_view text, std::array<char, 14>& field) {
    const std::string_view typed = TrimView(text);
    // Blank or "指定なし" keeps whatever name the record already holds.
    if (typed.empty() || typed == kNoChoice) return;
    field.fill(0);
    TextToField(typed, field);
  };
  handOver(senteText, plus.senteName);
  handOver(goteText, plus.goteName);
  // The tournament name is copied only when a tournament is chosen and the detailed name, trimmed
  // of full-width spaces, is empty, so a typed detail is never overwritten.
  if (tournamentCode != 0 && TrimFullWidth(BufferToText(plus.tournamentDetail)).empty()) {
    plus.tournamentDetail.fill(0);
    TextToField(Trim(TournamentName(tournaments, tournamentCode)), plus.tournamentDetail);
  }
}

void ApplyBatchWords(const BatchChangeRecord& batch, IndexRecord& record) {
  auto change = [](std::uint16_t word, std::uint16_t& field) {
    // Zero means no change, so each game keeps its own value for that field.
    if (word != 0) field = word;
  };
  change(batch.sentePlayer, record.sentePlayer);
  change(batch.gotePlayer, record.gotePlayer);
  change(batch.tournament, record.tournament);
  change(batch.gameInMatch, record.gameInMatch);
  change(batch.opening, record.opening);
  change(batch.result, record.result);
  change(batch.subTournament, record.subTournament);
}

}  // namespace sorvi
