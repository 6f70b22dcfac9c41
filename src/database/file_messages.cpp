/*
 * Shows a record read or write failure as an error naming the file's path followed by a fixed
 * text.
 */
#include "database/file_messages.h"

namespace sorvi {

void ShowReadError(UserMessages& messages, const std::string& path) {
  messages.Show(MessageKind::kError, path + " 読込エラー！");
}

void ShowWriteError(UserMessages& messages, const std::string& path) {
  messages.Show(MessageKind::kError, path + " 書込エラー！");
}

}  // namespace sorvi
