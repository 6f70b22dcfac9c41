/*
 * Renders the game list as the text of Ichiran.txt, with 14-byte player columns and the handicap
 * always in the info column, and writes it to the program folder. IchiranLines builds the lines;
 * WriteIchiran joins them with CR LF and replaces the file.
 */
#include "listsearch/ichiran_text.h"

#include <filesystem>
#include <span>

#include "database/database_files.h"
#include "listsearch/list_line_format.h"
#include "listsearch/list_row_source.h"
#include "model/sjis.h"

namespace sorvi {

const char kIchiranWrittenText[] = "\rIchiran.txtを出力しました。";

std::vector<std::string> IchiranLines(const DatabaseState& state, const MasterTables& masters,
                                      const ListColumnModes& modes) {
  ListColumnModes fileModes = modes;
  // Forcing kHandicap keeps a position search's found moves out of the file, whatever the screen
  // shows.
  fileModes.info = InfoMode::kHandicap;
  std::vector<std::string> lines;
  lines.reserve(state.gameList.size() + 1);
  // The wide title lines up with rows built at kFilePlayerWidth.
  lines.push_back("     No." + WideListTitleLine("手合い"));
  ListRowSource source(state, masters);
  for (std::size_t i = 0; i < state.gameList.size(); ++i) {
    const std::string row = source.Row(state.gameList[i], fileModes, kFilePlayerWidth);
    // Numbers are 1-based and right-aligned in seven columns after one space.
    lines.push_back(NumberedListLine(" ", 7, i + 1, row));
  }
  return lines;
}

bool WriteIchiran(const DatabaseState& state, const MasterTables& masters,
                  const ListColumnModes& modes, const std::string& programFolder,
                  UserMessages& messages) {
  if (state.gameList.empty()) return false;
  std::string text;
  for (const std::string& line : IchiranLines(state, masters, modes)) text += line + "\r\n";
  const std::string path = (std::filesystem::path(programFolder) / kIchiranFileName).string();
  // Only the path is converted for the error message; the text's bytes are written as they are.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!ReplaceFileContents(path, std::span<const std::uint8_t>(bytes, text.size()))) {
    messages.Show(MessageKind::kError, Utf8ToSjisLossy(path) + " 書込エラー！");
    return false;
  }
  messages.Show(MessageKind::kInformation, kIchiranWrittenText);
  return true;
}

}  // namespace sorvi
