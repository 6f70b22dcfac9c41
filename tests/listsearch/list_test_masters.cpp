/*
 * Builds the small master tables that the list tests share, from text lines in the formats
 * FillPlayerTable, FillTournamentTable and FillOpeningTable read. KsnameLine pads the kanji and
 * kana names to 20 bytes each after the number and category A. In the tournament lines the tests
 * read "++01 本戦" as detail 1 of the tournament above it.
 */
#include "database/master_tables.h"

#include <string>

namespace sorvi::testing {

std::string KsnameLine(const std::string& number, const std::string& kanji) {
  std::string k = kanji, kana = "ｶﾅ";
  k.resize(20, ' ');
  kana.resize(20, ' ');
  return number + " A " + k + kana;
}

MasterTables SmallMasters() {
  MasterTables m;
  FillPlayerTable({KsnameLine("  1", "青木一郎"), KsnameLine("  2", "森さくら"),
                   KsnameLine("  3", "a一二三四五六")},
                  PlayerOrder::kByName, m.players);
  FillTournamentTable({" 1 青葉杯", "++01 本戦"}, m.tournaments);
  FillOpeningTable({"  1 矢倉"}, m.openings);
  return m;
}

}  // namespace sorvi::testing
