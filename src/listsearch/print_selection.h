// Which listed games have their records printed: the highlighted game in single mode,
// the marked ones in multi mode once the user agrees.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "database/database_state.h"
#include "listsearch/list_commands.h"
#include "model/user_messages.h"

namespace sorvi {

// List positions in list order; empty when there is nothing to print or the user
// declined (the message or question has been shown).
std::vector<std::size_t> GamesToPrint(const DatabaseState& state, SelectionMode mode,
                                      std::optional<std::size_t> highlighted,
                                      UserMessages& messages);

}  // namespace sorvi
