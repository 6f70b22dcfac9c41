// Player numbers across a whole database: counting the games of a player and the
// "棋士番号一括変換" conversion, which rewrites numbers in the .idx in place (the player
// table itself is not touched).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/user_messages.h"

namespace sorvi {

// Games whose sente or gote number is `number`; nullopt when the .idx cannot be read.
std::optional<std::int64_t> CountGamesOfPlayer(const std::string& idxPath, int number);

struct PlayerNumberChange {
  std::int64_t changed = 0;  // records rewritten (a game with both sides matching counts once)
  bool ok = true;            // false: the .idx could not be read or written to the end
};

// Every record whose sente or gote number is `oldNumber` gets `newNumber` there.
PlayerNumberChange ReplacePlayerNumber(const std::string& idxPath, int oldNumber, int newNumber);

enum class ConversionField { kNone, kOldNumber, kNewNumber };
enum class ConversionOutcome { kRejectedInput, kNewNumberInUse, kFailed, kDone };

struct ConversionResult {
  ConversionOutcome outcome = ConversionOutcome::kRejectedInput;
  ConversionField focus = ConversionField::kNone;  // the field to return to after a rejection
  std::int64_t changed = 0;                        // when > 0 the caller reopens the database
};

// The dialog's OK: checks the two typed numbers, optionally refuses when the new number
// is already in use, converts, and reports the outcome to the user.
ConversionResult ConvertPlayerNumbers(const std::string& idxPath, std::string_view oldText,
                                      std::string_view newText, bool checkNewNumber,
                                      UserMessages& messages);

}  // namespace sorvi
