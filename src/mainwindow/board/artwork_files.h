// Names of the bitmap files the board view loads from the program folder, the piece-set
// name rules, and the messages shown when a bitmap is missing.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/board/board_geometry.h"

namespace sorvi {

// Form/Color: 1 = high-colour board and stands, 0 = 256-colour.
enum class ColourSet { kTwoFiftySix = 0, kHighColour = 1 };

struct BoardBitmapNames {
  std::string board;     // Ban{c}{E,L,S}.BMP
  std::string stand;     // Dai{c}{E,L,S}.BMP
  std::string moveList;  // KifBox3L.BMP / KifBox3S.BMP
};
BoardBitmapNames BoardBitmapsFor(LayoutSize layout, ColourSet colour);

// PBtn / Panel: the "1" file in high-colour mode when it exists, else the "3" file.
std::string ButtonBitmapFor(LayoutSize layout, ColourSet colour,
                            const std::function<bool(const std::string&)>& fileExists);
std::string PanelBitmapFor(LayoutSize layout, ColourSet colour,
                           const std::function<bool(const std::string&)>& fileExists);

inline constexpr int kButtonFaceRows = 25;    // one row per button function code
inline constexpr int kButtonFaceColumns = 2;  // normal, pressed

// The piece file for another layout: the last letter before the extension becomes the
// layout letter. nullopt when the name has no letter there.
std::optional<std::string> PieceFileForLayout(std::string_view koma, LayoutSize layout);
// The layout the piece file's letter names, if it names one.
std::optional<LayoutSize> LayoutOfPieceFile(std::string_view koma);

// Finds a file in the program folder with its name compared without case.
std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& folder,
                                                     std::string_view name);

enum class ArtworkError { kNone, kPieceSetMissing, kBoardMissing, kPanelMissing };
// Shift-JIS message for the error; empty for kNone.
std::string ArtworkErrorMessage(ArtworkError error);
// A missing board or panel bitmap ends the program.
inline bool ArtworkErrorCloses(ArtworkError e) {
  return e == ArtworkError::kBoardMissing || e == ArtworkError::kPanelMissing;
}

}  // namespace sorvi
