// One diagram of a diagram book (.kkm): a 512-byte slot, four to a 2048-byte page, no
// file header. Layout (offsets in the slot; texts Shift-JIS, NUL-terminated and padded):
//
//   offset  width  field
//        0      2  diagram number, little-endian: 4 × page + slot + 1; 0 = empty slot
//        2     36  title (at most 35 bytes)
//       38     16  sente label (at most 15 bytes)
//       54     16  gote label (at most 15 bytes, without a trailing "*")
//       70    196  comment: its lines each followed by CR LF, at most 150 bytes
//      266    246  41 piece entries of 6 bytes (entry 0 holds no piece): active, kind,
//                  location, rank (or hand kind), image index, spare
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/position.h"

namespace sorvi {

inline constexpr std::size_t kKkmSlotSize = 512;
inline constexpr int kKkmSlotsPerPage = 4;
inline constexpr std::size_t kKkmPageSize = kKkmSlotSize * kKkmSlotsPerPage;

inline constexpr std::size_t kKkmNumberWidth = 2;
inline constexpr std::size_t kKkmTitleWidth = 36;
inline constexpr std::size_t kKkmLabelWidth = 16;
inline constexpr std::size_t kKkmCommentWidth = 196;
inline constexpr std::size_t kKkmPieceEntrySize = 6;
inline constexpr std::size_t kKkmPieceEntries = kPieceCount + 1;
inline constexpr std::size_t kKkmPiecesWidth = kKkmPieceEntrySize * kKkmPieceEntries;
static_assert(kKkmNumberWidth + kKkmTitleWidth + 2 * kKkmLabelWidth + kKkmCommentWidth +
                  kKkmPiecesWidth ==
              kKkmSlotSize);
static_assert(kKkmPageSize == 2048);

inline constexpr std::size_t kMaxKkmTitleBytes = kKkmTitleWidth - 1;
inline constexpr std::size_t kMaxKkmLabelBytes = kKkmLabelWidth - 1;
inline constexpr std::size_t kMaxKkmCommentBytes = 150;

using KkmPieces = std::array<PieceEntry, kKkmPieceEntries>;
using KkmSlotBytes = std::array<std::uint8_t, kKkmSlotSize>;
using KkmPageBytes = std::array<std::uint8_t, kKkmPageSize>;

struct KkmSlot {
  std::uint16_t number = 0;  // 0 = empty
  std::string title;
  std::string senteLabel;
  std::string goteLabel;
  std::string comment;  // lines each followed by CR LF
  KkmPieces pieces{};

  bool Empty() const { return number == 0; }
  // The pieces as a position (board and hands derived).
  Position ToPosition() const;
};

// The texts are cut to their widths without splitting a double-byte character; a
// trailing "*" of the gote label is dropped. The drawing positions are not stored.
KkmSlotBytes EncodeKkmSlot(const KkmSlot& slot);

// A slot whose piece table could not be a position (a kind, location or rank out of
// range, an active flag other than 0 or 1, two pieces on one square) reads as empty, so
// that a damaged book never puts an impossible piece on the board.
KkmSlot DecodeKkmSlot(std::span<const std::uint8_t, kKkmSlotSize> bytes);
bool IsValidKkmPieces(const KkmPieces& pieces);

// Slot s (0..3) of a page.
KkmSlot SlotOfPage(const KkmPageBytes& page, int s);
void PutSlotIntoPage(KkmPageBytes& page, int s, const KkmSlot& slot);

// The text cut to at most `bytes` bytes, never ending in half a double-byte character.
std::string CutSjis(std::string_view text, std::size_t bytes);

// The comment's lines (split at CR LF; a last line without one counts too) and back.
std::vector<std::string> KkmCommentLines(std::string_view comment);
std::string KkmCommentText(const std::vector<std::string>& lines);

}  // namespace sorvi
