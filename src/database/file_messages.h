// The messages every record read and write failure shows: the file's path and a fixed
// text.
#pragma once

#include <string>
#include <string_view>

#include "model/user_messages.h"

namespace sorvi {

inline constexpr std::string_view kReadErrorSuffix = " 読込エラー！";
inline constexpr std::string_view kWriteErrorSuffix = " 書込エラー！";

inline void ShowReadError(UserMessages& messages, const std::string& path) {
  messages.Show(MessageKind::kError, path + std::string(kReadErrorSuffix));
}

inline void ShowWriteError(UserMessages& messages, const std::string& path) {
  messages.Show(MessageKind::kError, path + std::string(kWriteErrorSuffix));
}

}  // namespace sorvi
