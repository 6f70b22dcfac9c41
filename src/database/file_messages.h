// The messages every record read and write failure shows: the file's path and a fixed
// text.
#pragma once

#include <string>

#include "model/user_messages.h"

namespace sorvi {

void ShowReadError(UserMessages& messages, const std::string& path);
void ShowWriteError(UserMessages& messages, const std::string& path);

}  // namespace sorvi
