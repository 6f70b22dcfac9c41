/*
 * Builds the game text of the status bar and each move-list row as drawn. GameInfoText runs the
 * stored date through GameDateText. GameDateText rewrites the date in era form only when era dates
 * are chosen and the text has the 14-byte stored shape.
 */
#include "mainwindow/replay/status_texts.h"

#include <charconv>
#include <cstdio>

#include "model/era_date.h"
#include "model/kif_data.h"

namespace sorvi {

namespace {

constexpr std::size_t kDateTextBytes = 14;  // "YYYY年MM月DD日"
constexpr std::size_t kRowWidth = 15;
constexpr int kUnknownMinutesFrom = kUnknownTime;

// Reads `width` digits at byte `at`. The result is -1 when the text is too short, and also when
// the bytes do not start with a digit, because from_chars then leaves `value` unchanged.
int Number(const std::string& text, std::size_t at, std::size_t width) {
  int value = -1;
  if (at + width <= text.size()) std::from_chars(text.data() + at, text.data() + at + width, value);
  return value;
}

}  // namespace

std::string GameDateText(const std::string& dateText, const DateStyle& style) {
  // The 14 bytes are four year digits, two-byte 年, two month digits, 月, two day digits and 日. So
  // the month is at byte 6 and the day at byte 10.
  if (style.western || dateText.size() != kDateTextBytes) return dateText;
  const int year = Number(dateText, 0, 4);
  const int month = Number(dateText, 6, 2);
  const int day = Number(dateText, 10, 2);
  const std::optional<EraYear> era = EraOfStoredDate(year, month, day, style.warekiDisp);
  if (!era) return dateText;
  // The era name and year, then the 年, month, 月, day and 日 of the stored text.
  return EraNameAndYear(*era) + dateText.substr(4);
}

std::string GameInfoText(const ShownGame& game, const DateStyle& style) {
  std::string text =
      GameDateText(game.dateText, style) + "　" + game.tournament + " " + game.tournamentDetail;
  if (game.gameNumber != "00") text += "　第" + game.gameNumber + "局";
  return text + "　" + game.openingName;
}

std::string MoveListRowText(const std::string& text, bool timeDisp, bool plusDatabase,
                            std::uint16_t seconds) {
  if (!timeDisp) return text;
  std::string row = text;
  if (row.size() < kRowWidth) row.resize(kRowWidth, ' ');
  // Only known times of a minute or more get minutes appended. For example, 125 seconds appends "
  // 2" to the row padded to 15 bytes. A text of 16 bytes or more uses "%d", so no spaces go before
  // the digits.
  if (plusDatabase && seconds >= 60 && seconds < kUnknownMinutesFrom) {
    char minutes[16];
    std::snprintf(minutes, sizeof minutes, text.size() >= kRowWidth + 1 ? "%d" : "%3d",
                  seconds / 60);
    row += minutes;
  }
  return row;
}

}  // namespace sorvi
