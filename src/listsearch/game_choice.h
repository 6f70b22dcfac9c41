// The games a list command works on: the highlighted game in single mode, the marked
// ones in multi mode once the user agrees.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "database/database_state.h"
#include "listsearch/list_commands.h"
#include "model/user_messages.h"

namespace sorvi {

// List positions in list order; empty when nothing is marked or the user declined (the
// message or question, worded with verb such as "印刷", has been shown).
std::vector<std::size_t> ChooseListedGames(const DatabaseState& state, SelectionMode mode,
                                           std::optional<std::size_t> highlighted,
                                           std::string_view verb, UserMessages& messages);

}  // namespace sorvi
