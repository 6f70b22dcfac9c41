/*
 * Holds the search rules over the game list: parsing the date fields into a numeric date range,
 * testing each entry against the dialog's conditions and players, stepping year and month
 * spinners, and the result-count message. CheckDateInputs must succeed before EntryMatches can use
 * its range. A condition code of 0 means no condition.
 */
#include "listsearch/search_conditions.h"

#include <charconv>

namespace sorvi {

// Only spaces are trimmed; the rest must parse whole, so "12a" fails, and from_chars also accepts
// a leading '-'.
std::optional<int> DateFieldNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text is caught here, after the parse, and gives nullopt.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {

bool PlayersMatch(const GameListEntry& e, const SearchConditions& c) {
  int p1 = c.player1, p2 = c.player2;
  // With no player chosen, every game passes.
  if (p1 == 0 && p2 == 0) return true;
  PlayerMode mode = c.playerMode;
  // Gote-sente becomes sente-gote with the two players swapped, so only one ordered case remains.
  if (mode == PlayerMode::kGoteSente) {
    std::swap(p1, p2);
    mode = PlayerMode::kSenteGote;
  }
  if (mode == PlayerMode::kSenteGote) {
    return (p1 == 0 || e.sentePlayer == p1) && (p2 == 0 || e.gotePlayer == p2);
  }
  // Either-side mode: a lone chosen player is moved into p1.
  if (p1 == 0) std::swap(p1, p2);
  if (p2 == 0) return e.sentePlayer == p1 || e.gotePlayer == p1;
  return (e.sentePlayer == p1 && e.gotePlayer == p2) || (e.sentePlayer == p2 && e.gotePlayer == p1);
}

}  // namespace

std::optional<DateInputError> CheckDateInputs(const DateInputs& in, DateRange& range) {
  const std::optional<int> fromMonth = DateFieldNumber(in.fromMonth);
  const std::optional<int> toMonth = DateFieldNumber(in.toMonth);
  const char* const badMonth = "\r月の入力が間違っています！ 正しく入力して下さい。";
  // Month 0 is accepted and gives the widest range within the year.
  if (!fromMonth || *fromMonth < 0 || *fromMonth > 12) {
    return DateInputError{badMonth, DateField::kFromMonth};
  }
  if (!toMonth || *toMonth < 0 || *toMonth > 12)
    return DateInputError{badMonth, DateField::kToMonth};
  const std::optional<int> fromYear = DateFieldNumber(in.fromYear);
  const std::optional<int> toYear = DateFieldNumber(in.toYear);
  const char* const badYear = "\r年の入力が間違っています！ 正しく入力して下さい。";
  if (!fromYear) return DateInputError{badYear, DateField::kFromYear};
  if (!toYear) return DateInputError{badYear, DateField::kToYear};
  // Dates are yyyymmdd numbers: 1990/0 to 1995/12 gives 19900000..19951299, and the +99 admits
  // every day of the last month.
  const DateRange r{std::int64_t{*fromYear} * 10000 + *fromMonth * 100,
                    std::int64_t{*toYear} * 10000 + *toMonth * 100 + 99};
  // A reversed range puts the focus on the from-year field.
  if (r.to < r.from) {
    return DateInputError{"\r対局日の設定範囲が間違っています。", DateField::kFromYear};
  }
  range = r;
  return std::nullopt;
}

bool EntryMatches(const GameListEntry& e, const SearchConditions& c, const DateRange& dates) {
  // Condition codes are one above the stored values, since code 0 means no condition.
  if (c.handicapIndex != 0 && e.handicap != c.handicapIndex - 1) return false;
  if (c.tournament != 0 && e.tournament != c.tournament) return false;
  if (c.subTournament != 0 && e.subTournament != c.subTournament) return false;
  if (c.opening != 0 && e.opening != c.opening) return false;
  // Result code 0 is item 1, so result + 1 must equal the chosen item.
  if (c.resultIndex != 0 && e.result + 1 != c.resultIndex) return false;
  const std::int64_t date = std::int64_t{e.year} * 10000 + e.month * 100 + e.day;
  if (date < dates.from || date > dates.to) return false;
  return PlayersMatch(e, c);
}

int StepSearchYear(int year, int step) {
  const int next = year + step;
  // Stepping below year 1 wraps to 2000 and past 9999 to 1900.
  if (next < 1) return 2000;
  if (next > 9999) return 1900;
  return next;
}

int StepSearchMonth(int month, int step) {
  const int next = month + step;
  // Months wrap around: below 1 gives 12, past 12 gives 1.
  if (next < 1) return 12;
  if (next > 12) return 1;
  return next;
}

std::string SearchResultMessage(int hits) {
  return "\r検索結果は " + std::to_string(hits) + "件です";
}

}  // namespace sorvi
