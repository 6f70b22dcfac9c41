// What every import fuzz target does after its reader: play the converted game on a
// game record and build its index records, as the import does before storing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/converted_game.h"
#include "interchange/game_builder.h"
#include "interchange/text_file.h"
#include "model/kif_data.h"

namespace sorvi::fuzz {

inline constexpr char kNow[] = "2024-01-01 00:00:00";

inline std::vector<std::string> InputLines(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return DecodeRecordText(bytes, false).lines;
}

inline void PlayConverted(const ConvertedGame& converted, char handicap) {
  static TKifData game;  // large; one for the whole run
  ResetGameForHandicap(game, handicap);
  if (!BuildGameFromConverted(converted, game)) return;
  LastKeptEntry(converted, game);
  IndexRecord index;
  PlusIndexRecord plus;
  BuildIndexRecords(converted.header, game, nullptr, index, plus, game.moveCount + 1);
}

}  // namespace sorvi::fuzz
