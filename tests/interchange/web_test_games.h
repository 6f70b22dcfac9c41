// Small games for the web output tests: an even game with a result, comments and every
// kind of move time, and a one-move handicap game without a result.
#pragma once

#include "interchange/web_game.h"

namespace sorvi::testing {

// ▲７六歩 △３四歩 ▲２二角成, 先手勝ち, in a plus database. Times: 75 minutes by the
// minute, 2 minutes by the minute, not recorded; the ending action 75 minutes.
WebGame EvenGameWithResult();

// △３四歩 of a 角落ち game, no result, plain database.
WebGame OneMoveHandicapGame();

}  // namespace sorvi::testing
