/*
 * Builds artwork file names from a layout letter and a colour digit, and finds those files in the
 * program folder. Board and stand names use the layout's own letter, while the move-list box,
 * buttons and panel use the shared S or L letter. Buttons and panel use the "1" file only when
 * high colour is chosen and the caller's fileExists finds it; otherwise they use the "3" file.
 */
#include "mainwindow/board/artwork_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace sorvi {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// High colour gives digit 1 and 256 colour gives 3; for example, standard layout in high colour
// gives Ban1L.BMP.
char ColourDigit(ColourSet colour) { return colour == ColourSet::kHighColour ? '1' : '3'; }

// The shared "L" files serve the large layout as well.
char SharedLetter(LayoutSize layout) { return layout == LayoutSize::kSmall ? 'S' : 'L'; }

std::string PreferHighColour(const std::string& stem, LayoutSize layout, ColourSet colour,
                             const std::function<bool(const std::string&)>& fileExists) {
  const std::string letter(1, SharedLetter(layout));
  const std::string high = stem + "1" + letter + ".bmp";
  if (colour == ColourSet::kHighColour && fileExists(high)) return high;
  // For example, PBtn in the small layout with 256 colour gives PBtn3S.bmp.
  return stem + "3" + letter + ".bmp";
}

}  // namespace

BoardBitmapNames BoardBitmapsFor(LayoutSize layout, ColourSet colour) {
  const std::string c(1, ColourDigit(colour));
  const std::string l(1, LayoutLetter(layout));
  return {"Ban" + c + l + ".BMP", "Dai" + c + l + ".BMP",
          std::string("KifBox3") + SharedLetter(layout) + ".BMP"};
}

std::string ButtonBitmapFor(LayoutSize layout, ColourSet colour,
                            const std::function<bool(const std::string&)>& fileExists) {
  return PreferHighColour("PBtn", layout, colour, fileExists);
}

std::string PanelBitmapFor(LayoutSize layout, ColourSet colour,
                           const std::function<bool(const std::string&)>& fileExists) {
  return PreferHighColour("Panel", layout, colour, fileExists);
}

std::optional<std::string> PieceFileForLayout(std::string_view koma, LayoutSize layout) {
  const std::size_t dot = koma.rfind('.');
  // The letter sits just before the last dot, or at the end of a name with no dot: "PieceL.bmp"
  // becomes "PieceS.bmp" for the small layout.
  const std::size_t letterAt = dot == std::string_view::npos ? koma.size() : dot;
  // An empty name, or one starting with its last dot, has no letter to replace.
  if (letterAt == 0) return std::nullopt;
  std::string renamed(koma);
  renamed[letterAt - 1] = LayoutLetter(layout);
  return renamed;
}

std::optional<LayoutSize> LayoutOfPieceFile(std::string_view koma) {
  const std::size_t dot = koma.rfind('.');
  const std::size_t letterAt = dot == std::string_view::npos ? koma.size() : dot;
  if (letterAt == 0) return std::nullopt;
  // The letter is compared without case, so "e" also names the large layout; any other letter
  // gives nullopt.
  switch (std::toupper(static_cast<unsigned char>(koma[letterAt - 1]))) {
    case 'E':
      return LayoutSize::kLarge;
    case 'L':
      return LayoutSize::kStandard;
    case 'S':
      return LayoutSize::kSmall;
    default:
      return std::nullopt;
  }
}

std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& folder,
                                                     std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path direct = folder / std::string(name);
  // The error_code overloads report filesystem failures instead of throwing; a failure counts as
  // not found.
  if (std::filesystem::is_regular_file(direct, ec)) return direct;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // The first case-blind match in directory order wins; a match that is not a regular file is
    // passed over.
    if (SameNoCase(it->path().filename().string(), name) && it->is_regular_file(ec)) {
      return it->path();
    }
  }
  return std::nullopt;
}

std::string ArtworkErrorMessage(ArtworkError error) {
  switch (error) {
    case ArtworkError::kNone:
      return {};
    case ArtworkError::kPieceSetMissing:
      return "\r駒表示用ビットマップがありません。";
    case ArtworkError::kBoardMissing:
      return "将棋盤のビットマップファイルが見つかりません";
    case ArtworkError::kPanelMissing:
      return "\r操作パネル用のビットマップがありません。";
  }
  return {};
}

}  // namespace sorvi
