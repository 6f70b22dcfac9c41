// KOMATYPE.DAT: the piece sets offered by the piece-set dialog, one per line in fixed
// byte columns (1-based, Shift-JIS, trimmed):
//   1-20  name shown in the list
//   21-40 small-layout file, also the preview
//   41-60 standard-layout file
//   61-80 large-layout file; a set with this column filled can be shown in the large layout
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/board/board_geometry.h"

namespace sorvi {

inline constexpr char kPieceSetListFile[] = "KOMATYPE.DAT";

struct PieceSetEntry {
  std::string name;          // Shift-JIS
  std::string smallFile;     // columns 21-40
  std::string standardFile;  // columns 41-60
  std::string largeFile;     // columns 61-80, empty when the set has no large design

  // The file that shows this set in a layout: the set's column for it, else another
  // column with the layout letter put in.
  std::string FileFor(LayoutSize layout) const;
  std::string PreviewFile() const { return smallFile; }
};

using PieceSetList = std::vector<PieceSetEntry>;

PieceSetList ParsePieceSetList(std::string_view text);
// An empty list when the file is missing or unreadable.
PieceSetList ReadPieceSetList(const std::filesystem::path& programFolder);
// One line of the file; each column is cut or padded to 20 bytes.
std::string FormatPieceSetLine(const PieceSetEntry& entry);

// The line whose text contains the current piece file name (case ignored), else 0.
int InitialPieceSetSelection(const PieceSetList& list, std::string_view currentKoma);

// The large layout needs a set with a large design and a large board and stand pair.
bool LargeLayoutAvailable(const PieceSetList& list,
                          const std::function<bool(const std::string&)>& fileExists);

}  // namespace sorvi
